// SPDX-License-Identifier: GPL-3.0-or-later
// What a run typed at the page says once it has written its image, as the
// native program says it once it gives the terminal back: each entry that is
// no channel of the radio, as a warning, and the file it wrote with its
// checksum and CRC-32, the same figures that `kavolt --read` of the native
// image prints.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, runNative, runNativeCommand } from './harness.mjs';

const Pages = '\n\n\n';
const emptyEntries = (count) => '\n'.repeat(count);

// Each case: the keys typed (a plan file's lines) and why it matters.
const TypedCases = [
  { keys: `pa0xxx\n${Pages}433.500\n${emptyEntries(39)}`, why: 'a typing slip in the first entry is stored as a byte the radio reads as another channel' },
  { keys: `pa0xyz\n${Pages}${emptyEntries(38)}145.600\n14.56\n`, why: 'a slip in the last entry, with a good entry before it' },
  { keys: `pa0xxx\n${Pages}145.000\n145.600\n${emptyEntries(38)}`, why: 'a run whose entries are all channels: only the empty channels named, and the file' },
];

// The native program's warnings for the same keys as a plan file, which
// name the plan line (a typed entry has no line to name), without the last
// line of its closing report, the file written, which the page shows apart.
const withoutPlanLine = (messages) =>
  messages.split('\n').filter((line) => line !== '' && !line.startsWith('kavolt: wrote '))
    .map((line) => line.replace(/^kavolt: plan line \d+: /, 'kavolt: '));

describe('the end of a typed run', () => {
  const browser = browserForTests();

  for (const c of TypedCases) {
    it(`${c.why}: its warnings and the file's checksums below the grid`, async () => {
      const native = runNative(c.keys);
      assert.equal(native.status, 0, 'the native program wrote its image');
      const [name] = Object.keys(native.images);
      await inPage(browser, {}, async (session) => {
        await session.typePlan(c.keys);
        const run = await session.waitForRunEnd();
        assert.equal(run.status, 0);
        const [download] = await session.waitForDownloads(1);
        assert.equal(download.name, name);
        assert.ok((await download.bytes()).equals(native.images[name]), 'the native program\'s image');

        const warnings = await session.evaluate(() =>
          [...document.querySelectorAll('#messages p')].map((line) => ({ text: line.textContent, kind: line.className })));
        const expected = withoutPlanLine(native.messages);
        assert.deepEqual(warnings, expected.map((text) => ({ text: `${text}\n`, kind: 'warning' })),
          'the native warnings, as warnings');
        assert.equal(await session.isVisible('#messages-heading'), expected.length > 0, 'a heading only over warnings');
        if (expected.length > 0) assert.equal(await session.textContent('#messages-heading'), 'Warnings');

        const read = runNativeCommand([`--read=${name}`], { [name]: native.images[name] });
        const [, checksums] = read.out.match(/^Image: (checksum [0-9A-F]{4}, CRC-32 [0-9A-F]{8})$/m);
        assert.equal(await session.textContent('#written'), `kavolt: wrote ${name}: ${checksums}\n`,
          'the file written, with the checksums that --read prints of the native image');
        assert.equal(await session.textContent('#written-label'), 'The file it wrote, with its checksums');
        assert.ok(await session.isVisible('#written'), 'where it can be seen');
        assert.match(await session.status(), new RegExp(`^Done: ${name.replace('.', '\\.')} is ready\\.`));
      });
    });
  }

  it('says nothing below the grid of a run that ended without an image', async () => {
    await inPage(browser, {}, async (session) => {
      await session.typePlan('pa0\x03');
      const run = await session.pressUntilRunEnd();
      assert.equal(run.status, 1);
      assert.ok(!(await session.isVisible('#transcript-panel')), 'no panel: there is nothing to say');
    });
  });
});
