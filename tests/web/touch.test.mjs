// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone (touch, 390 x 844 CSS pixels at three device pixels
// each; browsers.mjs says how each browser becomes one): a tap on the screen gives the unseen
// field the focus, which brings up the phone's keyboard; its text arrives
// as inserted text without key events, and the keys it lacks come from the
// row under the screen. A whole run typed so gives the native image.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, readPlan, runNative, transcriptScreens } from './harness.mjs';

const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN ';
const Phone = { viewport: { width: 390, height: 844 }, phone: true };
const key = (name) => `#touch-keys button[data-key="${name}"]`;
const CtrlC = '#touch-keys button[data-ctrl]';

// The call sign typed with every editing key of the row: each step, what
// row 5 then shows after the prompt, and why.
const CallSignSteps = [
  { text: 'xyz', taps: [key('Escape')], line: '', why: 'Esc erases the line' },
  { text: 'a0xxx', taps: [key('Home'), key('Insert')], line: 'a0xxx', why: 'Home, and Ins to insert' },
  { text: 'p', taps: [key('End')], line: 'pa0xxx', why: 'inserted at the start; End' },
  { text: 'q', taps: [key('Backspace')], line: 'pa0xxx', why: 'Backspace takes the q back' },
  { text: '', taps: [key('ArrowLeft'), key('Delete')], line: 'pa0xx', why: 'Left, and Del deletes at the cursor' },
  { text: 'x', taps: [key('ArrowLeft'), key('ArrowRight')], line: 'pa0xxx', why: 'Left and Right' },
];

describe('the page on a phone', () => {
  const browser = browserForTests();

  it('shows the grid as wide as the phone allows, in whole device pixels, and the row of keys', async () => {
    await inPage(browser, Phone, async (session) => {
      const { deviceWidth, cssWidth, visibleKeys } = await session.evaluate(() => ({
        deviceWidth: document.getElementById('grid').width,
        cssWidth: document.getElementById('grid').getBoundingClientRect().width,
        visibleKeys: getComputedStyle(document.getElementById('touch-keys')).display !== 'none',
      }));
      // 390 CSS pixels are 1170 device pixels: 14 to a cell, 1120 for 80.
      assert.equal(deviceWidth, 80 * 14, 'cells of 14 device pixels');
      assert.ok(Math.abs(cssWidth - 1120 / 3) < 0.01, `${cssWidth} CSS pixels wide`);
      assert.ok(visibleKeys, 'the row of keys a phone keyboard lacks');
      assert.match(await session.textContent('#drop-hint'), /picked/, 'a phone picks files; it has nothing to drop');
      assert.equal(await session.attribute('#keys', 'inputmode'), 'text');
      assert.equal(await session.attribute('#keys', 'autocapitalize'), 'characters');
    });
  });

  it('says to turn the phone sideways, where the cells then are larger', async () => {
    await inPage(browser, Phone, async (session) => {
      // In CSS pixels, the letters' size on the glass.
      const cell = () => session.evaluate(() => document.getElementById('grid').getBoundingClientRect().width / 80);
      const upright = await cell();
      assert.ok(await session.isVisible('#turn-hint'), 'the hint, upright');
      await session.setViewport({ width: 844, height: 390 });
      await session.waitFor((width) => document.getElementById('grid').getBoundingClientRect().width / 80 !== width,
        upright, 'the new layout');
      const sideways = await cell();
      assert.ok(sideways > upright, `cells ${sideways} pixels wide sideways, ${upright} upright`);
      assert.ok(!(await session.isVisible('#turn-hint')), 'no hint once sideways');
    });
  });

  it('takes a whole run typed through the phone\'s keyboard and the row of keys: the native image', async () => {
    const plan = readPlan('typical.txt');
    const lines = plan.split('\n').slice(0, 44);
    const native = runNative(plan);
    await inPage(browser, Phone, async (session) => {
      await session.tap('#terminal');
      assert.equal(await session.evaluate(() => document.activeElement.id), 'keys', 'the tap focuses the field');

      for (const step of CallSignSteps) {
        if (step.text) await session.insertText(step.text);
        for (const tap of step.taps) await session.tap(tap);
        await session.waitForRow(5, (text) => text.trimEnd() === (Prompt + step.line).trimEnd(), step.why);
      }
      assert.equal(await session.inputValue('#keys'), '', 'the field hands on what it got and keeps nothing');
      await session.tap(key('Enter'));
      await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'page 1');
      for (let page = 0; page < 3; ++page) await session.tap(key('Enter'));
      await session.waitForCursor(3, 22);
      for (const line of lines.slice(4)) {
        if (line) await session.insertText(line);
        await session.tap(key('Enter'));
      }
      const run = await session.waitForRunEnd();
      assert.equal(run.status, 0);
      const [image] = await session.waitForDownloads(1);
      assert.equal(image.name, 'PA0XXX.BIN');
      assert.ok((await image.bytes()).equals(native.images['PA0XXX.BIN']), 'the native program\'s 4096 bytes');

      assert.equal((await session.cursor()).visible, false, 'no cursor once the run has ended');
      assert.equal(await session.evaluate(() => getComputedStyle(document.getElementById('touch-keys')).display), 'none',
        'the row of keys goes with the run');
      assert.equal(await session.evaluate(() => document.activeElement.id), 'again', '"Start again" at hand');
    });
  });

  // Each case: how the page is opened, how the screen is touched, the
  // bar's words where a key goes on and where a line is typed.
  const GoOnCases = [
    { options: Phone, touch: (session) => session.tap('#terminal'), goOn: /^Tap the screen, or press any key, to go on\.$/,
      typing: /^Tap the screen to type\./, why: 'a tap on a phone' },
    { options: {}, touch: (session) => session.click('#terminal'), goOn: /^Type your answers at the screen\./,
      typing: /^Type your answers at the screen\./, why: 'a click on a desktop, whose bar needs no change' },
  ];
  for (const c of GoOnCases) {
    it(`${c.why} turns each guidance page, as a key does, and the bar says so; on the entry screen it types nothing`, async () => {
      const screens = transcriptScreens(runNative(readPlan('typical.txt')).transcript);
      await inPage(browser, c.options, async (session) => {
        await c.touch(session);
        assert.match(await session.status(), c.typing, 'the call sign is typed');
        await session.insertText('pa0xxx');
        await session.press('Enter');
        for (const page of [1, 2, 3]) {
          await session.waitFor((screen) => kavoltPage.grid.text() === screen, screens[page], `guidance page ${page}`);
          assert.match(await session.status(), c.goOn, `page ${page}: the bar says how to go on`);
          await c.touch(session);
        }
        await session.waitForCursor(3, 22);
        assert.match(await session.status(), c.typing, 'the entries are typed');
        const entryScreen = await session.screenText();
        await c.touch(session);
        await new Promise((done) => setTimeout(done, 200));
        assert.equal(await session.screenText(), entryScreen, 'a touch on the entry screen is no Enter');
        assert.deepEqual(await session.cursor(), { row: 3, column: 22, visible: true });
      });
    });
  }

  // A phone keyboard's own backspace often names no key: what it deletes
  // comes as an input that says so.
  it('takes the phone keyboard\'s backspace that names no key as Backspace: the character before the cursor goes', async () => {
    await inPage(browser, Phone, async (session) => {
      await session.tap('#terminal');
      await session.insertText('pa0xy');
      await session.tap(key('ArrowLeft'));
      await session.waitForCursor(5, Prompt.length + 5);
      await session.touchBackspace();
      await session.waitForRow(5, (text) => text.trimEnd() === `${Prompt}pa0y`, 'the x before the cursor deleted');
      assert.deepEqual(await session.cursor(), { row: 5, column: Prompt.length + 4, visible: true });
    });
  });

  it('breaks the run off with the row\'s Ctrl+C', async () => {
    await inPage(browser, Phone, async (session) => {
      await session.tap('#terminal');
      await session.insertText('pa0');
      await session.tap(CtrlC);
      await session.waitForRow(5, (text) => text.trimEnd() === `${Prompt}pa0*Break*`, 'the Break');
    });
  });
});
