// SPDX-License-Identifier: GPL-3.0-or-later
// The grid for a screen reader: the lines of the current screen in the
// browser's accessibility tree, and what changed announced politely (the
// line being typed, its prompt and field; a new screen whole), mirrored at
// most once a frame, from the first prompt over the guidance pages and the
// entry screen to a plan file's many screens.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, readPlan, runFileAtPage } from './harness.mjs';

const nextFrame = (session) =>
  session.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
const blanksOnce = (text) => text.replace(/\s+/g, ' ').trim();

// The screen's text in the accessibility tree (where the browser's driver
// gives the tree or finds its paragraphs; the mirror's own text where
// neither), and the announced line.
async function mirrored(session) {
  await nextFrame(session);
  const tree = await session.accessibleText();
  const mirror = await session.evaluate(() => ({
    screen: [...document.querySelectorAll('#screen-text p')].map((line) => line.textContent).join('\n'),
    line: document.getElementById('screen-line').textContent,
    live: document.getElementById('screen-line').getAttribute('aria-live'),
  }));
  return { tree: blanksOnce(tree ?? mirror.screen), ...mirror };
}

// Each state a person reaches at the keyboard: the keys that lead there,
// the screen's line it must hold, and what is announced.
const States = [
  { keys: null, holds: 'Voer uw Call in als b.v pa0xxx svp. Dus zonder .BIN', says: /Voer uw Call in/, why: 'the first prompt' },
  { keys: 'pa0', holds: 'Dus zonder .BIN pa0', says: /^Voer uw Call in als b\.v pa0xxx  svp\. Dus zonder \.BIN pa0$/,
    why: 'the call sign being typed: its line alone' },
  { keys: 'xxx\n', holds: 'A11 wordt gebruikt voor 20 kanaalschakelaar.', says: /Grote voet[\s\S]*A11 wordt gebruikt/,
    why: 'the first guidance page, whole' },
  { keys: '\n\n\n', holds: 'Bij Simplex voor zenden en ontvangen de zelfde frequentie invoeren.',
    says: /Bij Simplex[\s\S]*kanaal {2}1 Zenden/, why: 'the entry screen, whole' },
  { keys: '145.6', holds: 'kanaal 1 Zenden 145.6', says: /^ {4}kanaal {2}1 Zenden 145\.6$/,
    why: 'the field being typed: its line alone' },
];

describe('the screen for a screen reader', () => {
  const browser = browserForTests();

  it('has each screen\'s lines in the accessibility tree and announces what changed, politely', async () => {
    await inPage(browser, { locale: 'nl-NL' }, async (session) => {
      for (const state of States) {
        if (state.keys) await session.typePlan(state.keys);
        await session.waitFor((holds) => document.getElementById('screen-text').textContent.replace(/\s+/g, ' ').includes(holds),
          state.holds, state.why);
        const { tree, screen, line, live } = await mirrored(session);
        assert.equal(live, 'polite', 'announced politely');
        assert.ok(tree.includes(state.holds), `${state.why}: the tree holds "${state.holds}":\n${tree}`);
        assert.equal(screen, await session.screenText(), `${state.why}: the mirror is the grid's screen`);
        assert.match(line, state.says, `${state.why}: announced`);
      }
    });
  });

  it('mirrors a plan file\'s run at most once a frame, ending with its last screen', async () => {
    await inPage(browser, {}, async (session) => {
      await session.evaluate(() => {
        window.mirrorFrames = { frame: 0, updates: new Map() };
        const count = () => {
          mirrorFrames.frame += 1;
          requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        new MutationObserver(() => {
          const { updates, frame } = mirrorFrames;
          updates.set(frame, (updates.get(frame) ?? 0) + 1);
        }).observe(document.getElementById('screen-line'), { childList: true, characterData: true, subtree: true });
      });
      await runFileAtPage(session, 'typical.txt', readPlan('typical.txt'), 'pick');
      const { screen } = await mirrored(session);
      assert.equal(screen, await session.screenText(), 'the last screen, as the grid has it');
      const most = await session.evaluate(() => Math.max(0, ...mirrorFrames.updates.values()));
      assert.ok(most <= 1, `${most} announcements in one frame`);
    });
  });
});
