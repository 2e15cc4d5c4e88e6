// SPDX-License-Identifier: GPL-3.0-or-later
// What a person meets once a run has ended: "Start again" at hand, taken
// with the keyboard as with a click, and the finished run taking no key.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, browserName, inPage, readPlan, runFileAtPage } from './harness.mjs';

const typical = readPlan('typical.txt');
const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN';

// Each case: how the run ends before "Start again" is pressed, and why.
// Firefox hands the window's focus to a download it takes (document.hasFocus()
// is false after it, as its downloads panel would have it), so the keys of
// a run that offered an image go there, not to the page.
const EndCases = [
  { keys: 'pa0\x03', why: 'a run typed at the screen and broken off with Ctrl+C' },
  { keys: typical, downloads: true, why: 'a typed run that made its image' },
  { file: 'short.txt', text: 'pa0xxx\n\n\n\n145.000\n', why: 'a plan file\'s run' },
];

describe('the end of a run', () => {
  const browser = browserForTests();

  for (const c of EndCases) {
    const skip = c.downloads && browserName === 'firefox' && 'Firefox gives the window\'s focus to its download';
    it(`${c.why}: Enter on "Start again" starts a run at the keyboard, and the last key did not`, { skip }, async () => {
      await inPage(browser, {}, async (session) => {
        if (c.file) {
          await runFileAtPage(session, c.file, c.text, 'pick');
          await session.evaluate(() => document.getElementById('again').focus());
        } else {
          await session.typePlan(c.keys);
          await session.pressUntilRunEnd();
        }
        const ended = await session.waitForRunEnd();
        await session.waitFor(() => document.activeElement.id === 'again', null, '"Start again" with the focus');
        // The key that ended a typed run is no press of the button.
        await new Promise((done) => setTimeout(done, 200));
        assert.equal((await session.run()).id, ended.id, 'still the run that ended');
        await session.press('Enter');
        await session.waitForRow(5, (text) => text.trimEnd() === Prompt, 'the prompt of a new run');
        const run = await session.run();
        assert.equal(run.id, ended.id + 1);
        assert.equal(run.kind, 'keyboard');
        await session.type('pa1');
        await session.waitForRow(5, (text) => text.trimEnd() === `${Prompt} pa1`, 'typing in the new run');
      });
    });
  }
});
