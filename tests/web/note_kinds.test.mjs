// SPDX-License-Identifier: GPL-3.0-or-later
// Each message shown as the kind the program gave it, never by its words:
// the file a run wrote stands apart and is never a warning, in English as
// in Dutch, after a plan file and after "Make the image" alike; and a run
// broken off with Ctrl+C is said to be broken off, not to have failed.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, readPlan, runFileAtPage, runNative } from './harness.mjs';

const typical = readPlan('typical.txt');
const typicalImage = runNative(typical).images['PA0XXX.BIN'];

// The lines under the run's panel: { text, kind } for its messages and for
// the file it wrote.
const shownLines = (session, selector) => session.evaluate((s) =>
  [...document.querySelectorAll(`${s} p`)].map((line) => ({ text: line.textContent.trimEnd(), kind: line.className })), selector);

// Each case: how the image comes, the page's language, what the heading
// over the warnings and the written line say there.
const WrittenCases = [
  { how: 'plan', locale: 'nl-NL', warnings: 'Waarschuwingen', written: /^kavolt: .*PA0XXX\.BIN.*checksum C609/,
    why: 'a plan file, in Dutch' },
  { how: 'table', locale: 'en-GB', warnings: 'Warnings', written: /^kavolt: wrote PA0XXX\.BIN: checksum C609/,
    why: '"Make the image" of an image read back, in English' },
];

describe('the kinds of the messages', () => {
  const browser = browserForTests();

  for (const c of WrittenCases) {
    it(`${c.why}: the file written stands apart, its warnings as warnings`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        if (c.how === 'plan') await runFileAtPage(session, 'typical.txt', typical, 'pick');
        else {
          await runFileAtPage(session, 'PA0XXX.BIN', typicalImage, 'pick');
          await session.waitFor(() => !document.getElementById('channel-table').hidden, null, 'the channel table');
          const before = (await session.run()).id;
          await session.click('#make-image');
          await session.waitForRunAfter(before);
        }
        const written = await shownLines(session, '#written');
        assert.equal(written.length, 1, JSON.stringify(written));
        assert.match(written[0].text, c.written);
        assert.equal(written[0].kind, 'report');
        const messages = await shownLines(session, '#messages');
        assert.ok(messages.length > 0, 'the empty channels are warned of');
        assert.deepEqual(messages.filter((line) => line.kind !== 'warning'), [], 'each message a warning');
        assert.ok(!messages.some((line) => c.written.test(line.text)), 'the file written is no warning');
        assert.equal(await session.textContent('#messages-heading'), c.warnings);
      });
    });
  }

  it('a typed run broken off with Ctrl+C is broken off, in Dutch', async () => {
    await inPage(browser, { locale: 'nl-NL' }, async (session) => {
      await session.typePlan('pa0\x03');
      const run = await session.pressUntilRunEnd();
      assert.equal(run.status, 1);
      assert.equal(await session.status(), 'Het programma is afgebroken (Ctrl+C): er is geen image gemaakt.');
    });
  });
});
