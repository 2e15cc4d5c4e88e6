// SPDX-License-Identifier: GPL-3.0-or-later
// What a person finds late or silent at the page's keyboard: text that a
// phone's keyboard composes reaches the run when it is committed, once and
// at once; the bell sounds where the browser starts its sound suspended;
// and a typed key's answer is on the canvas before the next frame, counted
// in frames through the page's clock rather than bounded in time.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage } from './harness.mjs';

const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN ';
const TypingColumn = Prompt.length + 1;

// Each case: the composition's steps (the text composed so far), a key
// typed after it, the line that row 5 then shows after the prompt, and why.
const CompositionCases = [
  { parts: ['p', 'pa', 'pa0', 'pa0x'], then: '', line: 'pa0x',
    why: 'a word composed letter by letter reaches the run once, when it is committed' },
  { parts: ['PA', 'PA0XXX'], then: 'y', line: 'PA0XXXy', why: 'a key typed after a composition comes after it' },
];

// Pixels of a cell (row and column from 1) on the grid's canvas that are
// not its background, in the cell's upper part: the glyph, not the cursor's
// underline at its foot.
function inkIn([row, column]) {
  const grid = kavoltPage.grid;
  const ratio = grid.canvas.width / (grid.cellWidth * kavoltPage.boundary.columns);
  const width = Math.round(grid.cellWidth * ratio);
  const height = Math.round(grid.cellHeight * ratio);
  const { data } = grid.context.getImageData((column - 1) * width, (row - 1) * height, width, Math.floor(height * 0.7));
  const background = [data[0], data[1], data[2]];
  let ink = 0;
  for (let at = 0; at < data.length; at += 4) {
    if (Math.abs(data[at] - background[0]) + Math.abs(data[at + 1] - background[1]) +
        Math.abs(data[at + 2] - background[2]) > 90) ++ink;
  }
  return ink;
}

describe('late or silent at the page\'s keyboard', () => {
  const browser = browserForTests();

  for (const c of CompositionCases) {
    it(`composed text: ${c.why}`, async () => {
      await inPage(browser, {}, async (session) => {
        await session.evaluate(() => document.getElementById('keys').focus());
        await session.compose(c.parts);
        // No other input has come: the committed text is the run's already.
        const committed = [...c.parts.at(-1)].length;
        assert.equal((await session.run()).keysTyped, committed, 'the committed text reached the run at once');
        if (c.then) await session.type(c.then);
        await session.waitForCursor(5, TypingColumn + c.line.length);
        assert.equal((await session.rowText(5)).trimEnd(), `${Prompt}${c.line}`);
        assert.equal((await session.run()).keysTyped, [...c.line].length, 'each character once');
      });
    });
  }

  // A browser may let a page sound only once the page asks it to go on
  // after a press: the bell's tone must find its sound running.
  it('sounds the bell where the browser starts its sound suspended: the tone plays in a running context', async () => {
    await inPage(browser, { soundSuspended: true }, async (session) => {
      await session.press('F1');
      await session.waitFor(() => kavoltPage.bell.tones === 1, null, 'the tone');
      assert.deepEqual(await session.evaluate(() => kavoltPage.bell.toneStates), ['running']);
    });
  });

  // The first screen of a frame is drawn at once, any later one of the same
  // frame in the next: counted in frames, the browser's own held.
  it('draws a key\'s answer before the next frame, and a second answer of the same frame in the next frame', async () => {
    await inPage(browser, { clock: true }, async (session) => {
      await session.holdClock();
      await session.holdFrames();
      await session.frame();
      const cell = (offset) => [5, TypingColumn + offset];

      await session.type('p');
      await session.waitFor(([r, c]) => kavoltPage.grid.rowText(r)[c - 1] === 'p', cell(0), 'the typed p in the model');
      assert.ok(await session.evaluate(inkIn, cell(0)) > 0, 'the p is drawn with no frame come');

      await session.frame();
      await session.keysInOneTask('a0');
      await session.waitFor(([r, c]) => kavoltPage.grid.rowText(r)[c - 1] === '0', cell(2), 'the typed 0 in the model');
      assert.ok(await session.evaluate(inkIn, cell(1)) > 0, 'the a, this frame\'s first answer, is drawn at once');
      assert.equal(await session.evaluate(inkIn, cell(2)), 0, 'the 0, its second, waits for the frame');
      await session.frame();
      assert.ok(await session.evaluate(inkIn, cell(2)) > 0, 'the 0 is drawn in the next frame, not later');
    });
  });
});
