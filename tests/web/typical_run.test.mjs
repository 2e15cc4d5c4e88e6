// SPDX-License-Identifier: GPL-3.0-or-later
// The typical run typed at the page: every screen as the native program
// shows it, the image offered under its name and equal to the native
// program's to the byte, and the page's end of a run.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import {
  foreignRequests, openPage, pageForTests, pagePath, readPlan, runNative, transcriptScreens,
} from './harness.mjs';

const plan = readPlan('typical.txt');
const planLines = plan.split('\n').slice(0, 44);

// A few cells of each screen whose colours a person would see wrong.
const ColourChecks = [
  { screen: 0, row: 1, column: 1, foreground: 7, background: 0, why: 'the introduction is light grey on black' },
  { screen: 0, row: 5, column: 54, foreground: 7, background: 0, why: 'the typed call sign takes the colours in force' },
  { screen: 0, row: 25, column: 80, foreground: 7, background: 0, why: 'the start clears all 25 rows in 7 on 0' },
  { screen: 1, row: 1, column: 11, foreground: 14, background: 1, why: 'page 1 sets yellow on blue' },
  { screen: 1, row: 25, column: 1, foreground: 14, background: 1, why: 'its clear turns row 25 blue too' },
  { screen: 2, row: 12, column: 40, foreground: 14, background: 1, why: 'page 2 keeps page 1\'s colours' },
  { screen: 3, row: 24, column: 80, foreground: 14, background: 1, why: 'page 3 keeps them as well' },
  { screen: 4, row: 2, column: 5, foreground: 14, background: 1, why: 'the entry screen sets 14 on 1 again' },
  { screen: 4, row: 3, column: 22, foreground: 14, background: 1, why: 'a typed frequency' },
  { screen: 4, row: 22, column: 46, foreground: 14, background: 1, why: 'the last, empty, receive entry' },
];

describe('the typical run typed at the page', () => {
  const { browser, session } = pageForTests();
  const screens = [];
  const native = runNative(plan);

  // The program with its Dutch catalog, its drawings and its channel cards,
  // in base64, and the page around it: one file a phone opens at once.
  it('is a single file under 1.5 MiB', () => {
    assert.ok(statSync(pagePath).size < 1.5 * 1024 * 1024, `${statSync(pagePath).size} bytes`);
  });

  it('shows every screen as the native program does', async () => {
    const colours = async (index) => {
      for (const check of ColourChecks.filter((c) => c.screen === index)) {
        const { foreground, background } = await session.colours(check.row, check.column);
        assert.deepEqual({ foreground, background }, { foreground: check.foreground, background: check.background },
          `screen ${index}, row ${check.row}, column ${check.column}: ${check.why}`);
      }
    };
    const take = async () => {
      screens.push(await session.screenText());
      await colours(screens.length - 1);
    };

    await session.type(planLines[0]);
    await session.waitForCursor(5, 54 + planLines[0].length);
    await take();
    await session.press('Enter');
    await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'page 1');
    await take();
    await session.press('Enter');
    await session.waitForRow(23, (text) => text.startsWith(' overgeschakeld zodat'), 'page 2');
    await take();
    await session.press('Enter');
    await session.waitForRow(23, (text) => text.startsWith(' want dat soldeert'), 'page 3');
    await take();
    await session.press('Enter');
    await session.waitForCursor(3, 22);
    for (const line of planLines.slice(4, 43)) await session.typeLine(line);
    await session.waitForCursor(22, 46);
    await take();

    const expected = transcriptScreens(native.transcript);
    assert.equal(expected.length, 5, 'the native program shows five screens');
    expected.forEach((screen, index) => assert.equal(screens[index], screen, `screen ${index}`));
  });

  it('offers the image under its name, equal to the native program\'s', async () => {
    await session.press('Enter');
    const run = await session.waitForRunEnd();
    assert.equal(run.status, 0);
    const [download] = await session.waitForDownloads(1);
    assert.equal(download.name, 'PA0XXX.BIN');
    const files = await session.downloadedFiles();
    assert.deepEqual(Object.keys(files), ['PA0XXX.BIN']);
    assert.ok(native.images['PA0XXX.BIN'], 'the native program wrote PA0XXX.BIN');
    assert.ok(files['PA0XXX.BIN'].equals(native.images['PA0XXX.BIN']), 'the same 4096 bytes');
    // The overview's own figures, so that both cannot be wrong alike.
    const image = files['PA0XXX.BIN'];
    assert.equal(image.length, 4096);
    assert.deepEqual([image[1152], image[128], image[4095]], [56, 132, 255]);
    assert.equal(image.subarray(4089, 4095).toString('latin1'), 'PA0XXX');
  });

  it('ends with the cleared screen, says so, keeps the link and starts again', async () => {
    assert.equal(await session.screenText(), '\n'.repeat(24), 'the end clears the screen');
    assert.deepEqual(await session.colours(1, 1), { foreground: 7, background: 0, blink: false });
    assert.match(await session.status(), /^Done: PA0XXX\.BIN is ready\./);
    assert.equal((await session.cursor()).visible, false, 'no cursor: the run waits for nothing');
    assert.equal(await session.evaluate(() => document.activeElement.id), 'again', '"Start again" has the focus');
    assert.equal(await session.attribute('#images a', 'download'), 'PA0XXX.BIN');

    await session.click('#again');
    await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a new run');
    assert.equal(await session.count('#images a'), 1, 'the link of the first run stays');
    assert.ok(!(await session.isVisible('#again')), 'no "start again" while a run goes on');
    // Keys go to the new run, not to the button that started it.
    await session.type('pa1');
    await session.waitForRow(5, (text) => text.slice(53, 56) === 'pa1', 'typing in the new run');
  });

  it('fetched nothing and raised no error', async () => {
    assert.deepEqual(foreignRequests(session), []);
    assert.deepEqual(await session.refusedFetches(), []);
    assert.deepEqual(session.errors, []);
  });

  // The check above sees a fetch, whether the page's policy refuses it or
  // the (offline) network fails it.
  it('would see a fetch from the page', async () => {
    const probe = await openPage(browser);
    await probe.evaluate(() => fetch('https://example.org/kavolt.wasm').catch(() => {}));
    await probe.evaluate(() => new Promise((done) => setTimeout(done, 50)));
    assert.deepEqual(await probe.refusedFetches(), ['https://example.org/kavolt.wasm']);
    await assert.rejects(probe.close(), /tried to fetch https:\/\/example\.org\/kavolt\.wasm/);
  });
});
