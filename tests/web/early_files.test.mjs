// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the page before its program is ready: one dropped or
// picked at once after the page opened waits for the program and then runs,
// as the native program's plain mode runs it; one that the browser cannot
// read is said to be so, in the page's words. The page's compile of its
// program is held until the file has been handed over, so that it comes
// first on any machine.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browserForTests, inPage, openPage, readPlan, runNative } from './harness.mjs';

const asStream = (lines) => lines.map((line) => `${line}\n`).join('');
const typical = readPlan('typical.txt');
const short = 'pa0xyz\n\n\n\n145.000\n';

// Each case: the files handed over before the program is ready, in order,
// and why it matters; the last of them is the one that runs.
const EarlyCases = [
  { files: [{ name: 'typical.txt', text: typical, how: 'drop' }], why: 'a plan dropped at once after the page opened' },
  { files: [{ name: 'typical.txt', text: typical, how: 'pick' }], why: 'a plan picked at once after the page opened' },
  {
    files: [{ name: 'short.txt', text: short, how: 'drop' }, { name: 'typical.txt', text: typical, how: 'pick' }],
    why: 'of two files handed over before, the later one',
  },
];

// Each case: the browser's language and the bar's words for a file it could
// not read.
const UnreadableCases = [
  { locale: 'en-GB', says: (name) => `The browser could not read the file ${name} (a folder, or a file moved or changed since it was picked): nothing was done with it.` },
  { locale: 'nl-NL', says: (name) => `De browser kon het bestand ${name} niet lezen (een map, of een bestand dat intussen verplaatst of gewijzigd is): er is niets mee gedaan.` },
];

describe('a file handed to the page before its program is ready', () => {
  const browser = browserForTests();

  for (const c of EarlyCases) {
    it(`${c.why}: runs once the program is ready, as the native program's plain mode`, async () => {
      await inPage(browser, { compileHeld: true }, async (session) => {
        assert.equal(await session.evaluate(() => kavoltPage.boundary), null, 'the program is not ready yet');
        for (const file of c.files) {
          if (file.how === 'drop') await session.dropPlan(file.name, file.text);
          else await session.pickPlan(file.name, file.text);
        }
        const last = c.files.at(-1);
        assert.equal(await session.status(), `Working on ${last.name}…`, 'the bar says that the file is taken');
        await session.releaseCompile();

        const run = await session.waitForRunAfter(0);
        assert.equal(run.id, 1, 'the file\'s run is the first, no run at the keyboard before it');
        assert.equal(run.kind, 'plan');
        const native = runNative(last.text);
        assert.equal(run.status, native.status);
        assert.equal(asStream(run.messages), native.messages, 'the messages');
        assert.equal(asStream(run.transcript), native.transcript, 'the transcript');
        const names = Object.keys(native.images);
        const downloads = await session.waitForDownloads(names.length);
        assert.deepEqual(downloads.map((download) => download.name), names, 'the files written');
        for (const download of downloads) {
          assert.ok((await download.bytes()).equals(native.images[download.name]), `${download.name} byte for byte`);
        }
        assert.equal(await session.textContent('#transcript-heading'), `The plan file ${last.name}`);
      });
    });
  }

  // A file picked is read from the disk when the page asks for its bytes:
  // removed in between, the browser cannot read it, as it cannot read a
  // folder dragged onto the page.
  for (const c of UnreadableCases) {
    it(`${c.locale}: one removed from the disk since it was picked is said to be unreadable, and the page starts at the keyboard`, async () => {
      const folder = mkdtempSync(join(tmpdir(), 'kavolt-gone-'));
      const session = await openPage(browser, { compileHeld: true, locale: c.locale });
      try {
        const path = join(folder, 'gone.txt');
        writeFileSync(path, typical);
        await session.pickFileOnDisk(path);
        rmSync(path);
        await session.releaseCompile();
        await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a run at the keyboard');
        const run = await session.run();
        assert.equal(run.kind, 'keyboard');
        assert.equal(await session.status(), c.says('gone.txt'));
        assert.deepEqual(await session.downloads(), [], 'nothing offered');
        await session.type('pa1');
        await session.waitForRow(5, (text) => text.slice(53, 56) === 'pa1', 'typing in that run');
      } finally {
        await session.close();
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
