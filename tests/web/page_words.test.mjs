// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own words: the bar's fields for a CHIRP list named as a
// person reads them, the touch keys named in the page's language, a
// message of the program that names an option naming the page's field for
// it instead, in English as in Dutch; and every message of a long list
// reachable, folded after its first lines.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, runFileAtPage } from './harness.mjs';

const Header = 'Location,Name,Frequency,Duplex,Offset\r\n';
const farOnly = `${Header}25,far,145.400000,,0.000000\r\n`;

// Each case: the page's language, its words, and a CHIRP list with the
// call sign it is given (none, or one), whose messages name options.
const Cases = [
  { locale: 'nl-NL', first: 'Locatie voor kanaal 1', pack: 'Bruikbare rijen op volgorde als kanaal 1 tot en met 20',
    keys: { Backspace: 'Wissen naar links', ArrowLeft: 'Pijl naar links', ArrowRight: 'Pijl naar rechts' },
    call: 'het veld "Roepnaam voor een CHIRP-lijst"', firstField: 'het veld "Locatie voor kanaal 1"' },
  { locale: 'en-GB', first: 'Location for channel 1', pack: 'Usable rows in turn as channels 1 to 20',
    keys: { Backspace: 'Backspace', ArrowLeft: 'Left arrow', ArrowRight: 'Right arrow' },
    call: 'the field "Call sign for a CHIRP list"', firstField: 'the field "Location for channel 1"' },
];

describe('the page\'s own words', () => {
  const browser = browserForTests();

  for (const c of Cases) {
    it(`${c.locale}: the fields, the touch keys, and the fields named where a message names an option`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        assert.equal(await session.textContent('#first-choice span'), c.first);
        assert.equal(await session.textContent('#pack-choice span'), c.pack);
        for (const [key, name] of Object.entries(c.keys)) {
          assert.equal(await session.attribute(`#touch-keys button[data-key="${key}"]`, 'aria-label'), name, key);
        }
        await runFileAtPage(session, 'far.csv', farOnly, 'pick');
        const noCall = await session.textContent('#messages');
        assert.ok(noCall.includes(c.call), noCall);
        await session.fill('#csv-call', 'pa3abc');
        await runFileAtPage(session, 'far.csv', farOnly, 'drop');
        const far = await session.textContent('#messages');
        assert.ok(far.includes(c.firstField), far);
        for (const said of [noCall, far]) assert.doesNotMatch(said, /--[a-z]/, 'no option on a page that has fields');
      });
    });
  }
});

// A list of 25 rows, none with a location that is a number: refused, one
// message a row (the native program names 20, and "and 5 more").
const offRaster = Header + Array.from({ length: 25 }, (_, at) => `L${at + 1},r${at + 1},145.600000,,0.000000\r\n`).join('');

describe('every message of a long list', () => {
  const browser = browserForTests();

  it('each of its rows named, folded after the first lines, "Alle N tonen" showing the rest', async () => {
    await inPage(browser, { locale: 'nl-NL' }, async (session) => {
      await session.fill('#csv-call', 'pa3abc');
      const { run } = await runFileAtPage(session, 'raster.csv', offRaster, 'pick');
      assert.equal(run.status, 1);
      const lines = await session.evaluate(() => [...document.querySelectorAll('#messages p')].map((line) => line.textContent));
      for (let line = 2; line <= 26; ++line) {
        assert.ok(lines.some((text) => text.includes(`raster.csv:${line}:`)), `row ${line} named:\n${lines.join('')}`);
      }
      assert.equal(lines.length, 26, 'a message for each row and the refusal, none folded into a count');
      assert.equal(await session.textContent('#messages summary'), `Alle ${lines.length} tonen`);
      const shownAtFirst = await session.evaluate(() =>
        [...document.querySelectorAll('#messages p')].filter((line) => line.checkVisibility()).length);
      assert.ok(shownAtFirst >= 5 && shownAtFirst < lines.length, `${shownAtFirst} shown at first`);
      await session.click('#messages summary');
      assert.ok(await session.evaluate(() => [...document.querySelectorAll('#messages p')].at(-1).checkVisibility()),
        'the last one, once asked for');
    });
  });
});
