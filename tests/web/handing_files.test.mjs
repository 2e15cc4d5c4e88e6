// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the page while a run is typed, or several at once: a
// typed run that has had keys is left only when the person says so in the
// browser's own dialog, and goes on where it was otherwise; of several
// files dropped the page takes the first and says so.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, inPage, readPlan, runNative } from './harness.mjs';

const Prompt = 'Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN';
const typical = readPlan('typical.txt');
const short = 'pa3abc\n\n\n\n145.000\n';

// Each case: how the file comes, the answer to the dialog, and why.
const MidRunCases = [
  { how: 'pick', accept: false, why: 'a file picked, and the run kept' },
  { how: 'drop', accept: false, why: 'a file dropped, and the run kept' },
  { how: 'pick', accept: true, why: 'a file picked, and the run left for it' },
];

describe('files handed to the page during a typed run, or several at once', () => {
  const browser = browserForTests();

  for (const c of MidRunCases) {
    it(`${c.why}: the browser asks first`, async () => {
      await inPage(browser, {}, async (session) => {
        await session.type('pa0');
        await session.waitForRow(5, (text) => text.trimEnd() === `${Prompt} pa0`, 'the typed call sign');
        session.answerDialogs(c.accept);
        if (c.how === 'pick') await session.pickPlan('short.txt', short);
        else await session.dropPlan('short.txt', short);
        const deadline = Date.now() + 20000;
        while (session.dialogs.length === 0 && Date.now() < deadline) await new Promise((done) => setTimeout(done, 5));
        const [dialog, ...more] = session.takeDialogs();
        assert.equal(dialog?.type, 'confirm', 'the browser\'s confirm');
        assert.equal(dialog.message, 'Leave the run you are typing, and take the file short.txt instead?');
        assert.deepEqual(more, []);
        if (c.accept) {
          const run = await session.waitForRunAfter(1);
          assert.equal(run.kind, 'plan');
          assert.equal(await session.textContent('#transcript-heading'), 'The plan file short.txt');
          return;
        }
        assert.equal(await session.status(), 'The file short.txt was not taken: the run you are typing goes on.');
        const run = await session.run();
        assert.deepEqual([run.id, run.kind, run.ended], [1, 'keyboard', false], 'the same run');
        await session.type('x');
        await session.waitForRow(5, (text) => text.trimEnd() === `${Prompt} pa0x`, 'typing where it was');
      });
    });
  }

  it('takes a file at once where nothing has been typed yet', async () => {
    await inPage(browser, {}, async (session) => {
      await session.pickPlan('short.txt', short);
      const run = await session.waitForRunAfter(1);
      assert.equal(run.kind, 'plan');
      assert.deepEqual(session.dialogs, [], 'no question');
    });
  });

  it('takes the first of several files dropped at once, and says which', async () => {
    const native = runNative(typical);
    await inPage(browser, {}, async (session) => {
      await session.dropFiles([
        { name: 'typical.txt', content: typical }, { name: 'short.txt', content: short },
        { name: 'other.txt', content: short },
      ]);
      const run = await session.waitForRunAfter(1);
      assert.equal(run.kind, 'plan');
      assert.equal(await session.textContent('#transcript-heading'), 'The plan file typical.txt');
      assert.match(await session.status(), /^Of the 3 files dropped the page takes one, the first: typical\.txt\. Done: PA0XXX\.BIN is ready\./);
      const [download, ...others] = await session.waitForDownloads(1);
      assert.ok((await download.bytes()).equals(native.images['PA0XXX.BIN']));
      assert.deepEqual(others, []);
    });
  });
});
