// SPDX-License-Identifier: GPL-3.0-or-later
// The program's messages on the page in the page's language: the catalog
// built into the program is the native one, so a Dutch browser shows the
// words the native program says in a Dutch locale, under Dutch headings,
// and any other browser the English of the C locale.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { browserForTests, inPage, nativeBinary, runFileAtPage } from './harness.mjs';

// The native program in a locale, with the catalogs of its own build tree.
function nativeMessages(locale, args, files) {
  const work = mkdtempSync(join(tmpdir(), 'kavolt-native-'));
  try {
    for (const [name, content] of Object.entries(files)) writeFileSync(join(work, name), Buffer.from(content, 'latin1'));
    const result = spawnSync(nativeBinary, args, {
      cwd: work,
      env: { ...process.env, LC_ALL: locale, LANGUAGE: '', KAVOLT_LOCALEDIR: join(dirname(nativeBinary), 'locale') },
      timeout: 60000,
    });
    if (result.error) throw result.error;
    return result.stderr.toString('utf8');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The native program's messages of a plan run on standard input, in a locale.
function nativeRun(locale, plan) {
  const work = mkdtempSync(join(tmpdir(), 'kavolt-native-'));
  try {
    const result = spawnSync(nativeBinary, [], {
      cwd: work, input: Buffer.from(plan, 'latin1'),
      env: { ...process.env, LC_ALL: locale, LANGUAGE: '', KAVOLT_LOCALEDIR: join(dirname(nativeBinary), 'locale') },
      timeout: 60000,
    });
    if (result.error) throw result.error;
    return result.stderr.toString('utf8');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

const Header = 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,' +
               'CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n';
const Row = ',FM,12.50,,50W,,,,,\r\n';
// A row off the raster and one that cannot transmit: refused, with the file's closing line.
const refusedList = `${Header}1,a,145.606000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone${Row}` +
                    `2,b,145.600000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone${Row}`;

// Each case: the browser's language, the native locale that speaks it, a
// word of the page's own heading and status that must then stand around it.
const Cases = [
  { locale: 'nl-NL', native: 'nl_NL.UTF-8', status: 'De CHIRP-lijst is geweigerd: er is geen image gemaakt.',
    says: 'is geen kanaal van deze radio', why: 'Dutch messages in a Dutch browser' },
  { locale: 'nl-BE', native: 'nl_NL.UTF-8', status: 'De CHIRP-lijst is geweigerd: er is geen image gemaakt.',
    says: 'is geen kanaal van deze radio', why: 'in any Dutch' },
  { locale: 'en-GB', native: 'C', status: 'The CHIRP list was refused: no image was made.',
    says: 'is not a channel of this radio', why: 'English in any other browser' },
];

// A plan file whose first entry is off the raster: the run warns, then ends
// with its closing report, the file written last.
const offRasterPlan = `pa0xxx\n\n\n\n145.606\n145.600\n${'\n'.repeat(38)}`;

// Each case: the browser's language, the native locale that speaks it, the
// page's heading of warnings.
const WarningCases = [
  { locale: 'nl-NL', native: 'nl_NL.UTF-8', heading: 'Waarschuwingen', says: 'is geen kanaal van deze radio' },
  { locale: 'en-GB', native: 'C', heading: 'Warnings', says: 'is no channel of this radio' },
];

// Lists of one row and of two, all outside the locations taken: refused,
// their counts said in the form of their number, by the catalog built into
// the page as by the native program's.
const outsideRow = (location) => `${location},a,145.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone${Row}`;
const CountCases = [
  { locale: 'nl-NL', native: 'nl_NL.UTF-8', list: `${Header}${outsideRow(30)}`,
    says: '1 bruikbare rij met een locatie buiten', why: 'one row, in Dutch' },
  { locale: 'nl-NL', native: 'nl_NL.UTF-8', list: `${Header}${outsideRow(30)}${outsideRow(31)}`,
    says: '2 bruikbare rijen met een locatie buiten', why: 'two rows, in Dutch' },
  { locale: 'en-GB', native: 'C', list: `${Header}${outsideRow(30)}`,
    says: '1 usable row with a location outside', why: 'one row, in English' },
  { locale: 'en-GB', native: 'C', list: `${Header}${outsideRow(30)}${outsideRow(31)}`,
    says: '2 usable rows with a location outside', why: 'two rows, in English' },
];

describe('the program\'s messages in the page\'s language', () => {
  const browser = browserForTests();

  for (const c of WarningCases) {
    it(`${c.locale}: a plan run's warnings and closing report under the page's heading, as the native run says them`,
      async () => {
        await inPage(browser, { locale: c.locale }, async (session) => {
          const made = await runFileAtPage(session, 'plan.txt', offRasterPlan, 'pick');
          assert.equal(made.run.status, 0);
          const shown = await session.evaluate(() => document.body.innerText);
          assert.ok(shown.includes(c.heading), shown);
          const native = nativeRun(c.native, offRasterPlan);
          assert.ok(native.includes(c.says), native);
          for (const line of native.trimEnd().split('\n')) {
            assert.ok(shown.includes(line), `the page shows the native line\n${line}\nin\n${shown}`);
          }
        });
      });
  }

  for (const c of CountCases) {
    it(`${c.locale}: ${c.why}, each count in its form as the native program says it`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        await session.fill('#csv-call', 'pa3abc');
        const refused = await runFileAtPage(session, 'list.csv', c.list, 'pick');
        assert.equal(refused.run.status, 1);
        const shown = await session.textContent('#messages');
        const native = nativeMessages(c.native, ['--plan', 'list.csv', '--call', 'pa3abc'], { 'list.csv': c.list });
        assert.ok(native.includes(c.says), native);
        // The program says each line as the native one; the page shows it
        // with its own fields where a line names an option.
        const said = refused.run.messages.join('\n');
        for (const line of native.trimEnd().split('\n')) {
          assert.ok(said.includes(line), `the program says the native line\n${line}\nin\n${said}`);
        }
        assert.ok(shown.includes(c.says), `the page shows "${c.says}" in\n${shown}`);
      });
    });
  }

  for (const c of Cases) {
    it(`${c.locale}: ${c.why}, word for word as the native program says them in ${c.native}`, async () => {
      await inPage(browser, { locale: c.locale }, async (session) => {
        await session.fill('#csv-call', 'pa3abc');
        const refused = await runFileAtPage(session, 'list.csv', refusedList, 'pick');
        assert.equal(refused.run.status, 1);
        assert.equal(await session.status(), c.status);
        const shown = await session.textContent('#messages');
        const native = nativeMessages(c.native, ['--plan', 'list.csv', '--call', 'pa3abc'], { 'list.csv': refusedList });
        assert.ok(native.includes(c.says), native);
        for (const line of native.trimEnd().split('\n')) {
          assert.ok(shown.includes(line), `the page shows the native line\n${line}\nin\n${shown}`);
        }
      });
    });
  }
});
