// SPDX-License-Identifier: GPL-3.0-or-later
// Every state of the page at every size a person uses it at: a phone held
// upright and sideways, a laptop, a desktop. In each state the grid (while
// a run is typed), the wiring drawing, the run's results, the channel table
// and the card's button are in view or one button away. One journey a size,
// from the first prompt over a typed run, files of each kind, the refusal
// page and Ctrl+C; a screenshot of each state is kept.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import {
  artefactPath, browserCan, browserForTests, browserName, inPage, readPlan, runFileAtPage, runNative, runNativeCommand,
} from './harness.mjs';

const Sizes = [
  { name: 'phone-upright', viewport: { width: 390, height: 844 }, phone: true },
  { name: 'phone-sideways', viewport: { width: 844, height: 390 }, phone: true },
  { name: 'laptop', viewport: { width: 1366, height: 768 } },
  { name: 'desktop', viewport: { width: 1920, height: 1080 } },
];

const typical = readPlan('typical.txt');
const typicalImage = runNative(typical).images['PA0XXX.BIN'];
const typicalCsv = runNativeCommand(['--csv', 'PA0XXX.BIN'], { 'PA0XXX.BIN': typicalImage }).out;
const [callSign, , , , ...entries] = typical.split('\n');

// Where `selector` stands once it is scrolled to: 'hidden', 'no room' (less
// than `least` pixels high), 'covered by ...', or true: in view, with what
// lies at its top left being itself.
function reachable(session, selector, least, scroll) {
  return session.evaluate(([s, minimum, scrolled]) => {
    const node = document.querySelector(s);
    if (!node || node.closest('[hidden]') || getComputedStyle(node).display === 'none') return 'hidden';
    if (scrolled) node.scrollIntoView({ block: 'start' });
    else window.scrollTo(0, 0);
    const box = node.getBoundingClientRect();
    if (box.width < 1 || box.height < minimum) return `no room: ${Math.round(box.width)} x ${Math.round(box.height)}`;
    const x = box.left + Math.min(box.width / 2, 8);
    const y = box.top + Math.min(box.height / 2, 8);
    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return `out of view at ${Math.round(x)}, ${Math.round(y)}`;
    const hit = document.elementFromPoint(x, y);
    return node.contains(hit) || hit === node ? true : `covered by ${hit?.id || hit?.tagName}`;
  }, [selector, least, scroll]);
}

// The wiring drawing: beside the grid with room to read it, or the bar's
// button in view, which shows it over (at least) most of the window, and
// closes again.
async function drawingAtHand(session, where) {
  const beside = await session.evaluate(() => {
    const box = document.getElementById('drawing-image').getBoundingClientRect();
    return box.width >= 380 && box.height >= 200 && box.top < innerHeight && box.left < innerWidth;
  });
  if (beside) return;
  assert.equal(await reachable(session, '#drawing-open', 10, false), true, `${where}: the drawing's button`);
  // A click while a loaded machine still lays out a run's results can land
  // beside the button as it moves; a person clicks again, and so does this.
  for (let tries = 0; tries < 5; ++tries) {
    await session.click('#drawing-open');
    const until = Date.now() + 2000;
    let opened;
    while (!(opened = await session.evaluate(() => document.body.classList.contains('drawing-open'))) &&
           Date.now() < until) {
      await new Promise((done) => setTimeout(done, 20));
    }
    if (opened) break;
  }
  await session.waitFor(() => {
    // The window less its scroll bar, where the page has one.
    const { clientWidth, clientHeight } = document.documentElement;
    const box = document.getElementById('drawing').getBoundingClientRect();
    const image = document.getElementById('drawing-image');
    return box.width >= clientWidth * 0.9 && box.height >= clientHeight / 2 && image.naturalWidth > 0 &&
           image.getBoundingClientRect().width >= clientWidth * 0.8;
  }, null, `${where}: the drawing over the window`);
  assert.equal(await reachable(session, '#drawing-close', 10, false), true, `${where}: its close button`);
  await session.click('#drawing-close');
  await session.waitFor(() => !document.body.classList.contains('drawing-open'), null, `${where}: the drawing closed`);
}

// What each state has to show (besides the drawing): the grid while a run
// is typed; after a run its panel, the images made, the channel table, the
// card's button.
async function checkState(session, size, state, shows) {
  const where = `${size.name}, ${state}`;
  await session.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await session.evaluate(() => window.scrollTo(0, 0));
  writeFileSync(artefactPath(`state-${size.name}-${state}.${browserName}.png`), await session.screenshot());
  if (shows.grid) {
    const inView = await session.evaluate(() => {
      const box = document.getElementById('grid').getBoundingClientRect();
      return box.width > 300 && box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.5 &&
             box.bottom <= innerHeight + 0.5;
    });
    assert.ok(inView, `${where}: the whole grid in view`);
  }
  for (const [selector, least] of [['#transcript-panel', 30], ['#results', 30], ['#channel-table', 400]]) {
    if (!shows[selector]) continue;
    assert.equal(await reachable(session, selector, least, true), true, `${where}: ${selector}`);
  }
  if (shows.card) assert.equal(await reachable(session, '#card-print', 10, false), true, `${where}: the card's button`);
  // The bar's buttons and the file's choice whole in view, not cut at the
  // window's edge (a sideways phone's bar is one line that scrolls).
  const cut = await session.evaluate(() => ['#drawing-open', '#plan-choice', '#card-print'].filter((s) => {
    const node = document.querySelector(s);
    if (!node || node.closest('[hidden]') || getComputedStyle(node).display === 'none') return false;
    const box = node.getBoundingClientRect();
    return box.left < 0 || box.right > innerWidth + 0.5;
  }));
  assert.deepEqual(cut, [], `${where}: cut at the window's edge`);
  await drawingAtHand(session, where);
}

describe('every state of the page at every size', () => {
  const browser = browserForTests();

  for (const size of Sizes) {
    // WebKit's MiniBrowser keeps its window wider than a phone held upright.
    const skip = !browserCan.phone && size.viewport.width < 450 && 'no window that narrow here';
    it(`${size.name} (${size.viewport.width} x ${size.viewport.height})`, { skip }, async () => {
      // Where no phone can be emulated (WebKit), a window of the phone's size.
      const phone = size.phone && browserCan.phone;
      await inPage(browser, { viewport: size.viewport, phone, locale: 'nl-NL' }, async (session) => {
        const ran = { '#transcript-panel': true, '#results': true, '#channel-table': true, card: true };
        await checkState(session, size, 'start', { grid: true });
        await session.typeLine(callSign);
        await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'the first guidance page');
        await checkState(session, size, 'guidance', { grid: true });
        for (let page = 0; page < 3; ++page) await session.press('Enter');
        await session.waitFor(() => kavoltPage.grid.text().includes('kanaal  1 Zenden'), null, 'the entry screen');
        await checkState(session, size, 'entry-screen', { grid: true });
        await session.typePlan(entries.join('\n'));
        assert.equal((await session.waitForRunEnd()).status, 0);
        await checkState(session, size, 'typed-run', ran);

        await runFileAtPage(session, 'typical.txt', typical, 'pick');
        await checkState(session, size, 'plan-file', ran);
        await runFileAtPage(session, 'PA0XXX.BIN', typicalImage, 'pick');
        await checkState(session, size, 'image-read-back', ran);
        await session.fill('#csv-call', 'pa0xxx');
        await runFileAtPage(session, 'PA0XXX.csv', typicalCsv, 'pick');
        await checkState(session, size, 'chirp-list', ran);

        // The refusal page, ended by a key; then a run broken off.
        const refusedAfter = (await session.run()).id;
        await session.click('#again');
        await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a new run');
        await session.typeLine('n0call');
        await session.waitForRow(10, (text) => text.includes('Voor  mensen  als U'), 'the refusal page');
        await session.press('x');
        assert.equal((await session.waitForRunAfter(refusedAfter)).status, 3);
        await checkState(session, size, 'refusal', { '#results': true });
        const brokenAfter = (await session.run()).id;
        await session.click('#again');
        await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a new run');
        await session.typePlan('pa0\x03');
        await session.pressUntilRunEnd();
        assert.equal((await session.waitForRunAfter(brokenAfter)).status, 1);
        await checkState(session, size, 'ctrl-c', { '#results': true });
      });
    });
  }
});
