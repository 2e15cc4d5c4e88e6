// SPDX-License-Identifier: GPL-3.0-or-later
// What a person reads on the page around the program: its own words in the
// browser's language (the program's screens stay as they are), messages
// that wrap at every size, a channel table that scrolls on its own where it
// is wider than the screen, and where files can be handed to it.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, readPlan, runFileAtPage, runNative } from './harness.mjs';

const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN';

// Each case: the browser's language, the words the page must then use.
const LanguageCases = [
  { locale: 'en-GB', lang: 'en', status: /^Type your answers at the screen\./, again: 'Start again',
    hint: /can be dropped on this page, or picked/, why: 'English for any language but Dutch' },
  { locale: 'nl-NL', lang: 'nl', status: /^Typ uw antwoorden op het scherm\./, again: 'Opnieuw beginnen',
    hint: /naar deze pagina slepen of hier kiezen/, why: 'Dutch for a Dutch browser' },
  { locale: 'nl-BE', lang: 'nl', status: /^Typ uw antwoorden/, again: 'Opnieuw beginnen',
    hint: /slepen/, why: 'Flemish Dutch too' },
];

// A refusal whose message is far longer than a small window is wide.
const longName = `${'the-club-repeaters-and-simplex-channels-exported-from-chirp-'.repeat(3)}2026.csv`;
const Header = 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,' +
               'CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n';
const offRaster = `${Header}1,name,145.606000,,0.000000,Tone,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n`;

const Sizes = [
  { width: 1280, height: 800 },
  { width: 800, height: 600 },
  { width: 390, height: 844 },
];

// How far an element reaches past its own box and past the window.
const overflow = (selector) => {
  const node = document.querySelector(selector);
  return {
    inside: node.scrollWidth - node.clientWidth,
    right: node.getBoundingClientRect().right - document.documentElement.clientWidth,
    page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  };
};

describe('the page\'s own words', () => {
  const browser = browserForTests();

  for (const c of LanguageCases) {
    it(`${c.locale}: ${c.why}; the program's screen stays as it is`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        assert.equal(await session.evaluate(() => document.documentElement.lang), c.lang);
        assert.match(await session.status(), c.status);
        assert.match(await session.textContent('#drop-hint'), c.hint);
        assert.equal(await session.textContent('#again'), c.again);
        assert.equal((await session.rowText(5)).trimEnd(), Prompt);
      });
    });
  }
});

// A list whose only row lies beyond channel 20: warnings, and the refusal
// they lead to.
const farOnly = `${Header}25,name,145.400000,,0.000000,Tone,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n`;

describe('the program\'s warnings as warnings in every language', () => {
  const browser = browserForTests();

  for (const locale of ['en-GB', 'nl-NL']) {
    it(`${locale}: a refused list's warnings stand as warnings, its refusal as what went wrong`, async () => {
      await inPage(browser, { locale }, async (session) => {
        await session.fill('#csv-call', 'pa3abc');
        const { run } = await runFileAtPage(session, 'far.csv', farOnly, 'pick');
        assert.equal(run.status, 1);
        const kinds = await session.evaluate(() => [...document.querySelectorAll('#messages p')].map((line) => line.className));
        assert.deepEqual(kinds, [...run.messages.slice(0, -1).map(() => 'warning'), 'fault'], run.messages.join('\n'));
      });
    });
  }
});

describe('messages and tables at every size', () => {
  const browser = browserForTests();

  for (const viewport of Sizes) {
    it(`${viewport.width} x ${viewport.height}: a refusal wraps, the channel table scrolls on its own`, async () => {
      await inPage(browser, { viewport }, async (session) => {
        await session.fill('#csv-call', 'pa3abc');
        const refused = await runFileAtPage(session, longName, offRaster, 'pick');
        assert.equal(refused.run.status, 1);
        assert.ok((await session.textContent('#messages')).includes(longName), 'the whole message is there');
        const message = await session.evaluate(overflow, '#messages');
        assert.ok(message.inside <= 0 && message.right <= 0 && message.page <= 0,
          `the message stays within the window: ${JSON.stringify(message)}`);
        assert.equal(await session.status(), 'The CHIRP list was refused: no image was made.');

        const image = runNative(readPlan('typical.txt')).images['PA0XXX.BIN'];
        await runFileAtPage(session, 'PA0XXX.BIN', image, 'pick');
        const table = await session.evaluate(overflow, '#transcript');
        assert.ok(table.right <= 0 && table.page <= 0, `the page itself does not scroll sideways: ${JSON.stringify(table)}`);
        // On the phone the table is wider than the screen.
        if (viewport.width < 400) assert.ok(table.inside > 0, 'the table is wider than the phone');
        if (table.inside > 0) {
          assert.equal(await session.evaluate(() => getComputedStyle(document.getElementById('transcript')).overflowX), 'auto',
            'a table wider than the screen scrolls on its own');
        }
      });
    });
  }

  for (const viewport of Sizes) {
    it(`${viewport.width} x ${viewport.height}: a typed run's closing line and its image's entry wrap`, async () => {
      await inPage(browser, { viewport }, async (session) => {
        await session.typePlan(readPlan('typical.txt'));
        await session.waitForRunEnd();
        assert.match(await session.textContent('#written'), /^kavolt: wrote PA0XXX\.BIN: checksum [0-9A-F]{4}, CRC-32 [0-9A-F]{8}\n$/);
        for (const selector of ['#written', '#messages', '#images', '#status']) {
          const box = await session.evaluate(overflow, selector);
          assert.ok(box.inside <= 0 && box.right <= 0 && box.page <= 0, `${selector} within the window: ${JSON.stringify(box)}`);
        }
      });
    });
  }

  it('says that files can be dropped or picked', async () => {
    await inPage(browser, {}, async (session) => {
      assert.ok(await session.isVisible('#drop-hint'));
      assert.match(await session.textContent('#drop-hint'), /Plan files, images and CHIRP lists can be dropped .* or picked/);
    });
  });
});
