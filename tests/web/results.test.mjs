// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves on the page: each image an entry of its own (where it
// came from, its link, the checksums that --read prints of it), a newer
// image of the same name in the place of the older one, so that no two
// links read alike; and the screen, cleared at the run's end, giving its
// room to them, the hint to turn a phone gone with the typing.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import {
  browserForTests, inPage, readPlan, runFileAtPage, runNative, runNativeCommand,
} from './harness.mjs';

const Phone = { viewport: { width: 390, height: 844 }, phone: true };
const typical = readPlan('typical.txt');
const typicalImage = runNative(typical).images['PA0XXX.BIN'];
const otherPlan = typical.replace('145.000', '145.025');
const otherImage = runNative(otherPlan).images['PA0XXX.BIN'];
const checksums = (name, bytes) =>
  runNativeCommand([`--read=${name}`], { [name]: bytes }).out.match(/^Image: (checksum .*)$/m)[1];

// The entries of the page's list of images: { name, source, link, sums }.
const entries = (session) => session.evaluate(() => [...document.querySelectorAll('#images li')].map((entry) => ({
  name: entry.dataset.name,
  source: entry.querySelector('.source').textContent,
  link: entry.querySelector('a').textContent,
  sums: entry.querySelector('.sums').textContent,
})));

describe('what a run leaves on the page', () => {
  const browser = browserForTests();

  it('gives each image an entry: where it came from, its link and its checksums; a newer one of the same name replaces it', async () => {
    await inPage(browser, {}, async (session) => {
      await session.typePlan(typical);
      await session.waitForRunEnd();
      assert.deepEqual(await entries(session), [{
        name: 'PA0XXX.BIN', source: 'From the run typed at the screen:', link: 'PA0XXX.BIN (4096 bytes)',
        sums: checksums('PA0XXX.BIN', typicalImage),
      }]);

      // The same call sign from a plan file: one entry, the newer image's.
      const { images } = await runFileAtPage(session, 'other.txt', otherPlan, 'pick');
      assert.ok(images['PA0XXX.BIN'].equals(otherImage));
      assert.deepEqual(await entries(session), [{
        name: 'PA0XXX.BIN', source: 'From the plan file other.txt:', link: 'PA0XXX.BIN (4096 bytes)',
        sums: checksums('PA0XXX.BIN', otherImage),
      }], 'the older image\'s link is gone');
      const before = (await session.downloads()).length;
      await session.click('#images a');
      const linked = (await session.waitForDownloads(before + 1))[before];
      assert.ok((await linked.bytes()).equals(otherImage), 'the link holds the newer image');

      // Another name: an entry of its own, after it.
      await runFileAtPage(session, 'pa3abc.txt', typical.replace(/^pa0xxx/i, 'pa3abc'), 'drop');
      assert.deepEqual((await entries(session)).map((entry) => entry.name), ['PA0XXX.BIN', 'PA3ABC.BIN']);
    });
  });

  // Each case: how the run ends, and why.
  const EndCases = [
    { typed: true, why: 'a typed run' },
    { typed: false, why: 'a plan file\'s run' },
  ];
  for (const c of EndCases) {
    it(`${c.why} on a phone: the cleared screen gives its room to the results, and the hint to turn the phone goes`, async () => {
      await inPage(browser, Phone, async (session) => {
        if (c.typed) {
          await session.tap('#terminal');
          assert.ok(await session.isVisible('#turn-hint'), 'the hint while typing is asked for');
          for (const line of typical.split('\n').slice(0, 44)) {
            if (line) await session.insertText(line);
            await session.tap('#touch-keys button[data-key="Enter"]');
          }
          await session.waitForRunEnd();
        } else {
          await runFileAtPage(session, 'typical.txt', typical, 'pick');
        }
        assert.ok(!(await session.isVisible('#grid')), 'no empty screen');
        assert.ok(!(await session.isVisible('#turn-hint')), 'nothing is typed any more');
        assert.ok(await session.isVisible('#images li'), 'the image\'s entry');
        const entry = await session.boundingBox('#images li');
        assert.ok(entry.y < 844 && entry.y + entry.height <= 844, `the entry on the screen: ${JSON.stringify(entry)}`);
        await session.tap('#again');
        await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'), 'the prompt of a new run');
        assert.ok(await session.isVisible('#grid'), 'the screen is back for the new run');
        assert.ok(await session.isVisible('#turn-hint'), 'and the hint with it');
      });
    });
  }
});
