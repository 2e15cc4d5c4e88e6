// SPDX-License-Identifier: GPL-3.0-or-later
// Runs that end without an image: Ctrl+C at a prompt, the fatal errors of
// the conversion and of the file layer (here the page's in-memory file
// system), each with its report and its "Hit any key", and the refusal page
// with its ten seconds.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, openPage, runFileAtPage, runNative, transcriptScreens } from './harness.mjs';

const Pages = '\n\n\n';
const emptyEntries = (count) => '\n'.repeat(count);

// Each case: the keys (byte 3 is Ctrl+C) typed at the page, and the line of
// the report. Where the native program's plain mode takes the same keys as a
// plan file, its last screen is the page's too (its report waits for no key
// from the plan); a plan refuses a Ctrl+C, so a Break is checked here by its
// report alone, as the terminal tests check it natively.
const FailureCases = [
  { keys: 'pa0\x03', report: /^Voer uw Call.*pa0\*Break\*$/, plan: false, why: 'Ctrl+C at the call-sign prompt' },
  { keys: `pa0xxx\n${Pages}145.0\x03`, report: /^    kanaal  1 Zenden 145\.0\*Break\*$/, plan: false, why: 'Ctrl+C on the entry screen' },
  { keys: `pa0xxx\n${Pages}1E36\n${emptyEntries(39)}`, report: /^Overflow in module KAVOLT   at address [0-9A-F]{4}:[0-9A-F]{4}$/, plan: true, why: 'a frequency too large for the binary32 store' },
  { keys: `pa0xxx\n${Pages}${emptyEntries(39)}145.5%\n`, report: /^Type mismatch in module KAVOLT   at address/, plan: true, why: 'a type mark that does not fit, in the last entry' },
  { keys: `pa.xxx\n${Pages}${emptyEntries(40)}`, report: /^Bad file name in module KAVOLT   at address/, plan: true, why: 'a call sign the file layer refuses' },
  { keys: `ab/cde\n${Pages}${emptyEntries(40)}`, report: /^Path not found in module KAVOLT   at address/, plan: true, why: 'a call sign that names a folder that is not there' },
];

describe('runs that end without an image', () => {
  const browser = browserForTests();

  for (const c of FailureCases) {
    it(`${c.why}: the report${c.plan ? ' as the native program shows it' : ''}, and no download`, async () => {
      await inPage(browser, {}, async (session) => {
        await session.typePlan(c.keys);
        await session.waitFor(() => kavoltPage.grid.text().includes('\nHit any key to return to system'), null,
          '"Hit any key to return to system"');
        const lines = (await session.screenText()).split('\n');
        assert.ok(lines.some((line) => c.report.test(line)), `a line matching ${c.report}:\n${lines.join('\n')}`);

        const run = await session.pressUntilRunEnd();
        assert.equal(run.status, 1, 'a failed run');
        if (c.plan) {
          const native = runNative(c.keys);
          assert.equal(native.status, 1);
          assert.equal(await session.screenText(), transcriptScreens(native.transcript).at(-1),
            'the last screen, report included, as the native program leaves it');
          assert.deepEqual(Object.keys(native.images), [], 'the native program wrote nothing either');
        }
        assert.deepEqual(await session.downloads(), [], 'nothing offered');
        // Ctrl+C is the person's own choice, not a fault.
        assert.equal(await session.status(), c.plan ? 'The run ended with a fault: no image was made.'
                                                    : 'The run was broken off (Ctrl+C): no image was made.');
        assert.ok(await session.isVisible('#again'));
      });
    });
  }
});

describe('the refusal page', () => {
  const browser = browserForTests();

  // The page's clock is held, so that ten seconds pass when the test says;
  // it is held half a second ahead, well within the ten the tests count.
  async function refused() {
    const session = await openPage(browser, { clock: true });
    await session.typeLine('n0call');
    await session.waitForRow(10, (text) => text.includes('Voor  mensen  als U'), 'the refusal page');
    await session.holdClock();
    return session;
  }

  it('shows its lines in yellow on red, rings, and ends after ten seconds', async () => {
    const session = await refused();
    try {
      assert.equal((await session.rowText(10)).trimEnd(), '                  Voor  mensen  als U schrijf ik geen software.');
      assert.equal((await session.rowText(12)).trimEnd(), '                  van dit programma te maken.');
      assert.equal((await session.rowText(14)).trimEnd(), '                  KAVOLT');
      for (const [row, column] of [[10, 19], [1, 1], [25, 80]])
        assert.deepEqual(await session.colours(row, column), { foreground: 14, background: 4, blink: false },
          `row ${row}, column ${column}: the whole screen is red`);
      assert.equal(await session.bellRings(), 1, 'one beep as the page comes');

      await session.runClockFor(8500);
      assert.equal((await session.run()).ended, false, 'still waiting after 9 seconds');
      assert.ok((await session.rowText(10)).includes('Voor  mensen'));
      await session.runClockFor(1500);
      const run = await session.waitForRunEnd();
      assert.equal(run.status, 3, 'the refusal\'s own exit status, as the native program\'s');
      assert.equal(await session.bellRings(), 2, 'and one as it goes');
      assert.equal(await session.screenText(), '\n'.repeat(24), 'the end clears the screen');
      assert.deepEqual(await session.colours(1, 1), { foreground: 7, background: 0, blink: false });
      assert.deepEqual(await session.downloads(), []);
      assert.equal(await session.status(), 'The run was refused: no image was made.');
    } finally {
      await session.close();
    }
  });

  it('ends at once when a key is pressed within the ten seconds', async () => {
    const session = await refused();
    try {
      await session.runClockFor(2500);
      assert.equal((await session.run()).ended, false, 'still waiting after 3 seconds');
      await session.press('x');
      const run = await session.waitForRunEnd();
      assert.equal(run.status, 3);
      assert.deepEqual(await session.downloads(), []);
    } finally {
      await session.close();
    }
  });

  // Its ten seconds still run out after the page has moved on: the run
  // they end has been replaced and must leave the grid and the bell alone.
  it('leaves the new run alone once a dropped plan and "Start again" have replaced it', async () => {
    const session = await refused();
    try {
      // A typed run is left only when the person says so.
      session.answerDialogs(true);
      await runFileAtPage(session, 'short.txt', 'pa0xxx\n\n\n\n145.000\n', 'drop');
      assert.deepEqual(session.takeDialogs().map((dialog) => dialog.type), ['confirm']);
      await session.click('#again');
      await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of the new run');
      const screen = await session.screenText();
      const rings = await session.bellRings();
      await session.runClockFor(11000);
      assert.equal(await session.screenText(), screen, 'the new run\'s prompt, not the refusal\'s cleared screen');
      assert.deepEqual(await session.colours(5, 1), { foreground: 7, background: 0, blink: false });
      assert.equal(await session.bellRings(), rings, 'no beep from the replaced run');
      assert.equal((await session.run()).ended, false, 'the new run goes on');
      await session.type('pa1');
      await session.waitForRow(5, (text) => text.slice(53, 56) === 'pa1', 'typing in the new run');
    } finally {
      await session.close();
    }
  });
});
