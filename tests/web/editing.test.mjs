// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor at the page's keyboard: the editing keys as a person
// presses them in the browser, "Redo from start", and the keys it refuses
// with the bell.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage } from './harness.mjs';

const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN ';
const TypingColumn = Prompt.length + 1;

// Each case: what is pressed at the call-sign prompt (text is typed, a
// [name] is a key pressed, a {character} a key of another layout, a
// (text) keys that arrive in one task), the line that row 5 then shows
// after the prompt, and where the cursor stands in it (or its column).
const EditingCases = [
  { keys: ['xyz', '[Escape]', 'pa0xxx'], line: 'pa0xxx', at: 6, why: 'Esc erases the whole line' },
  { keys: ['a0xxx', '[Home]', 'p'], line: 'p0xxx', at: 1, why: 'Home goes to the start; typing overwrites' },
  { keys: ['a0xxx', '[Home]', '[Insert]', 'p'], line: 'pa0xxx', at: 1, why: 'Ins switches to inserting' },
  { keys: ['pa0xx', '[ArrowLeft]', '[ArrowLeft]', '[Insert]', 'Q'], line: 'pa0Qxx', at: 4, why: 'Left moves back one' },
  { keys: ['pa0xxxq', '[Backspace]'], line: 'pa0xxx', at: 6, why: 'Backspace deletes the character before' },
  { keys: ['pa0xxx', '[Home]', '[Backspace]'], line: 'a0xxx', at: 0, why: 'at the start it deletes the one at it' },
  { keys: ['pa0xxx', '[Home]', '[Delete]'], line: 'a0xxx', at: 0, why: 'Del deletes the character at the cursor' },
  { keys: ['pa0xxx', '[Home]', '[ArrowRight]', '[ArrowRight]', '[Control+End]'], line: 'pa', at: 2, why: 'Ctrl+End cuts the rest' },
  { keys: ['pa0', '[Home]', '[End]', 'x'], line: 'pa0x', at: 4, why: 'End goes back to the end' },
  { keys: ['pa', '[ArrowRight]', 'x'], line: 'pa x', at: 4, why: 'Right at the end types a blank' },
  { keys: ['{é}', '{ß}'], line: 'éß', at: 2, why: 'characters of the PC set show as its glyphs' },
  { keys: ['[Shift+KeyP]', '[Shift+KeyA]', '0', '[Shift+KeyX]', 'xx'], line: 'PA0Xxx', at: 6,
    why: 'Shift with a letter types its capital, as a person types one' },
  { keys: ['(pa0xxx)'], line: 'pa0xxx', at: 6, why: 'keys that arrive before the program takes any keep their order' },
  { keys: ['x'.repeat(27)], line: 'x'.repeat(27), column: 80,
    why: 'the character typed into column 80 leaves the cursor in column 80, not beyond the screen' },
];

async function press(session, keys) {
  for (const key of keys) {
    const pressed = /^\[(.+)\]$/.exec(key);
    const layoutKey = /^\{(.)\}$/u.exec(key);
    const together = /^\((.+)\)$/.exec(key);
    if (pressed) await session.press(pressed[1]);
    else if (layoutKey) await session.press(layoutKey[1]);
    else if (together) await session.keysInOneTask(together[1]);
    else await session.type(key);
  }
}

describe('the line editor at the page', () => {
  const browser = browserForTests();

  for (const c of EditingCases) {
    it(`${c.keys.join(' ')}: ${c.why}`, async () => {
      await inPage(browser, {}, async (session) => {
        await press(session, c.keys);
        await session.waitForCursor(5, c.column ?? TypingColumn + c.at);
        assert.equal((await session.rowText(5)).trimEnd(), (Prompt + c.line).trimEnd());
      });
    });
  }

  it('takes the edited line as the call sign', async () => {
    await inPage(browser, {}, async (session) => {
      await press(session, ['xyz', '[Escape]', 'a0xxx', '[Home]', '[Insert]', 'p']);
      await session.typeLine('');
      for (let page = 0; page < 3; ++page) await session.press('Enter');
      await session.waitForCursor(3, 22);
      for (let entry = 0; entry < 40; ++entry) await session.press('Enter');
      const run = await session.waitForRunEnd();
      assert.equal(run.status, 0);
      await session.waitForDownloads(1);
      assert.deepEqual(Object.keys(await session.downloadedFiles()), ['PA0XXX.BIN']);
    });
  });

  it('asks again with "Redo from start" after a line with a comma', async () => {
    await inPage(browser, {}, async (session) => {
      await session.typeLine('ab,cd');
      await session.waitForCursor(8, TypingColumn);
      assert.equal((await session.rowText(5)).trimEnd(), `${Prompt}ab,cd`);
      assert.equal((await session.rowText(6)).trimEnd(), '');
      assert.equal((await session.rowText(7)).trimEnd(), 'Redo from start');
      assert.equal((await session.rowText(8)).trimEnd(), Prompt.trimEnd());
      await session.typeLine('pa0xxx');
      await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'page 1 after the second answer');
    });
  });

  // Each refused key rings the bell once and leaves the line as it was.
  const RefusedCases = [
    { keys: ['[ArrowUp]'], why: 'Up has no place in a one-line editor' },
    { keys: ['[F1]'], why: 'a function key' },
    { keys: ['{€}'], why: 'a character the PC set lacks' },
    { keys: ['[Control+Semicolon]'], why: 'a Ctrl combination without a control code' },
  ];
  for (const c of RefusedCases) {
    it(`refuses ${c.keys.join(' ')} with the bell: ${c.why}`, async () => {
      await inPage(browser, {}, async (session) => {
        await session.type('pa');
        await session.waitForCursor(5, TypingColumn + 2);
        const before = await session.bellRings();
        await press(session, c.keys);
        await session.type('0');
        await session.waitForCursor(5, TypingColumn + 3);
        assert.equal(await session.bellRings(), before + 1);
        assert.equal((await session.rowText(5)).trimEnd(), `${Prompt}pa0`);
      });
    });
  }

  it('sounds the bell for the very first key, refused before any other woke the sound', async () => {
    await inPage(browser, {}, async (session) => {
      await session.press('F1');
      await session.waitFor(() => kavoltPage.bell.tones === 1, null, 'the tone');
      assert.equal(await session.bellRings(), 1);
    });
  });

  // A bell sounds a quarter of a second; rings that come faster merge.
  it('rings once for all the refused characters of a long text pasted at once, as a terminal\'s bell does', async () => {
    await inPage(browser, {}, async (session) => {
      await session.press('F1');
      await session.waitFor(() => kavoltPage.bell.tones === 1, null, 'the first tone, which wakes the sound');
      await session.evaluate(() => {
        const bell = kavoltPage.bell;
        const ring = bell.ring.bind(bell);
        bell.ringTimes = [];
        bell.ring = () => {
          bell.ringTimes.push(performance.now());
          ring();
        };
      });
      await new Promise((done) => setTimeout(done, 300));
      const tonesBefore = await session.evaluate(() => kavoltPage.bell.tones);
      await session.insertText('x'.repeat(10000));
      // 53 + 255 characters run on to row 8, column 69; the other 9745 are refused.
      await session.waitFor(() => kavoltPage.bell.ringTimes.length === 9745, null, 'a ring for each refused character');
      const { times, tones } = await session.evaluate(() => ({ times: kavoltPage.bell.ringTimes, tones: kavoltPage.bell.tones }));
      const quarters = Math.floor((times.at(-1) - times[0]) / 250) + 1;
      assert.ok(tones - tonesBefore >= 1 && tones - tonesBefore <= quarters,
        `${tones - tonesBefore} tones for 9745 rings over ${times.at(-1) - times[0]} ms`);
    });
  });

  it('refuses the 256th character of a line with the bell', async () => {
    await inPage(browser, {}, async (session) => {
      await session.type('x'.repeat(255));
      // 53 + 255 characters run on to row 8, column 69.
      await session.waitForCursor(8, 69);
      const before = await session.bellRings();
      await session.type('y');
      await session.waitFor((rings) => kavoltPage.bell.rings > rings, before, 'the bell');
      assert.equal((await session.rowText(8)).trimEnd(), 'x'.repeat(68));
      assert.deepEqual(await session.cursor(), { row: 8, column: 69, visible: true });
    });
  });
});
