// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table after an image: its 40 fields named with the entry
// screen's words and filled as --plan writes the image; an edit, and "Make
// the image" makes the image of the edited plan as the native program's
// plain mode makes it, with its warnings.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import {
  browserForTests, inPage, readPlan, runFileAtPage, runNative, runNativeCommand,
} from './harness.mjs';

const typical = readPlan('typical.txt');
const typicalImage = runNative(typical).images['PA0XXX.BIN'];
const planOf = (image) => runNativeCommand(['--plan', 'PA0XXX.BIN'], { 'PA0XXX.BIN': image }).out;
const field = (channel, direction) => `#channel-table input[aria-label="kanaal ${channel} ${direction}"]`;

// The fields' names and values, in the order of a plan's entry lines.
const fields = (session) => session.evaluate(() =>
  [...document.querySelectorAll('#channel-table input')].map((input) => [input.getAttribute('aria-label'), input.value]));
const asPlanEntries = (plan) => {
  const lines = plan.split('\n').slice(4, 44);
  return lines.map((value, at) => [`kanaal ${Math.floor(at / 2) + 1} ${at % 2 ? 'Ontvangen' : 'Zenden'}`, value]);
};

// Each case: how the image comes, the page's language, the button's words.
const Cases = [
  { how: 'read', locale: 'en-GB', button: 'Make the image', why: 'an image read back, in English' },
  { how: 'typed', locale: 'nl-NL', button: 'Image maken', why: 'a typed run\'s image, in Dutch' },
];

describe('the channel table', () => {
  const browser = browserForTests();

  for (const c of Cases) {
    it(`${c.why}: its channels to edit, and "${c.button}" makes the edited image through a plan run`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        if (c.how === 'read') await runFileAtPage(session, 'PA0XXX.BIN', typicalImage, 'pick');
        else {
          await session.typePlan(typical);
          await session.waitForRunEnd();
        }
        await session.waitFor(() => !document.getElementById('channel-table').hidden, null, 'the channel table');
        assert.deepEqual(await fields(session), asPlanEntries(planOf(typicalImage)), 'as --plan writes the image');
        assert.equal(await session.textContent('#make-image'), c.button);

        await session.fill(field(2, 'Zenden'), '145.500');
        await session.fill(field(2, 'Ontvangen'), '433.500');
        const edited = planOf(typicalImage).split('\n');
        edited[6] = '145.500';
        edited[7] = '433.500';
        const native = runNative(edited.join('\n'));
        const before = (await session.run()).id;
        const downloads = (await session.downloads()).length;
        await session.click('#make-image');
        const run = await session.waitForRunAfter(before);
        assert.equal(run.kind, 'plan');
        assert.equal(run.status, native.status);
        // (In English the native run's own words; a Dutch page says them in Dutch.)
        if (c.locale.startsWith('en')) {
          assert.equal(run.messages.map((line) => `${line}\n`).join(''), native.messages, 'its warnings, as the native run\'s');
        }
        assert.equal(run.messages.length, native.messages.split('\n').length - 1, 'as many warnings as the native run');
        const [image] = (await session.waitForDownloads(downloads + 1)).slice(downloads);
        assert.equal(image.name, 'PA0XXX.BIN');
        assert.ok((await image.bytes()).equals(native.images['PA0XXX.BIN']), 'the native image of the edited plan');
        // The table again, now of the new image.
        await session.waitFor(() => !document.getElementById('channel-table').hidden, null, 'the new image\'s table');
        assert.deepEqual(await fields(session), asPlanEntries(planOf(native.images['PA0XXX.BIN'])));
      });
    });
  }
});

// Each case: what is typed in channel 3's transmit field (another field is
// edited beside it), and what the table does with it.
const EditCases = [
  { typed: '145,225', made: '145.225', why: 'a decimal comma, as a phone\'s decimal keypad gives it, is the point' },
  { typed: '145\u012e500', why: 'a character outside Latin-1 (U+012E, whose low byte is a point) is refused, not read as 145.500' },
  { typed: '\u0131\u0134\u0135.000', why: 'characters whose low bytes are digits are refused, not read as 145.000' },
  { typed: '145.000\u010a145.000', why: 'a character whose low byte is a line end is refused at its field' },
  { typed: '"145.000"x', why: 'a value the plan\'s own check refuses is marked at its field' },
];

describe('the channel table keeps what is typed', () => {
  const browser = browserForTests();
  const planLines = planOf(typicalImage).split('\n');

  for (const c of EditCases) {
    it(`${c.why}`, async () => {
      await inPage(browser, { locale: 'nl-NL' }, async (session) => {
        await runFileAtPage(session, 'PA0XXX.BIN', typicalImage, 'pick');
        await session.waitFor(() => !document.getElementById('channel-table').hidden, null, 'the channel table');
        await session.fill(field(2, 'Ontvangen'), '433.500');
        await session.fill(field(3, 'Zenden'), c.typed);
        const before = (await session.run()).id;
        const downloads = (await session.downloads()).length;
        await session.click('#make-image');
        const run = await session.waitForRunAfter(before);
        if (c.made) {
          const edited = planLines.slice();
          edited[7] = '433.500';
          edited[8] = c.made;
          const native = runNative(edited.join('\n'));
          assert.equal(run.status, 0, run.messages.join('\n'));
          const [image] = (await session.waitForDownloads(downloads + 1)).slice(downloads);
          assert.ok((await image.bytes()).equals(native.images['PA0XXX.BIN']), 'the image of the value with a point');
          return;
        }
        assert.notEqual(run.status, 0, 'no image');
        assert.equal((await session.downloads()).length, downloads, 'nothing offered');
        assert.equal(await session.isVisible('#channel-table'), true, 'the table stays');
        assert.equal(await session.inputValue(field(3, 'Zenden')), c.typed, 'as it was typed');
        assert.equal(await session.inputValue(field(2, 'Ontvangen')), '433.500', 'and every other edit with it');
        assert.equal(await session.attribute(field(3, 'Zenden'), 'aria-invalid'), 'true', 'the field marked');
        const notes = await session.evaluate(() =>
          [...document.querySelectorAll('#channel-table .field-note')].map((row) => row.textContent));
        assert.equal(notes.length, 1, JSON.stringify(notes));
        assert.match(notes[0], /^kanaal 3 Zenden: /, 'in the table\'s words');
        assert.doesNotMatch(notes[0], /plan ?regel|plan line/i, 'no plan line the person never saw');
        const describedBy = await session.attribute(field(3, 'Zenden'), 'aria-describedby');
        assert.equal(await session.textContent(`#${describedBy}`), notes[0], 'the field described by its message');
        assert.match(await session.textContent('#messages'), /kanaal 3 Zenden: /, 'the panel says it alike');
        assert.match(await session.status(), /^De tabel is geweigerd/);

        // Mended, the same table makes its image.
        await session.fill(field(3, 'Zenden'), '145.225');
        const again = (await session.run()).id;
        await session.click('#make-image');
        assert.equal((await session.waitForRunAfter(again)).status, 0);
        await session.waitForDownloads(downloads + 1);
      });
    });
  }
});
