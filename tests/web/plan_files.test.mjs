// SPDX-License-Identifier: GPL-3.0-or-later
// Plan files handed to the page, by its file picker or dropped on it: run
// as the native program's plain mode runs them, with the same transcript,
// the same messages and the same image; and a hundred seeded random plans,
// every one giving the native program's image.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { pageForTests, readPlan, runFileAtPage as runPlanAtPage, runNative } from './harness.mjs';
import { randomPlan } from './random_plans.mjs';

const Pages = '\n\n\n';
const emptyEntries = (count) => '\n'.repeat(count);

// The page's record of a plan run, as the native program's streams show it.
const asStream = (lines) => lines.map((line) => `${line}\n`).join('');

function assertSameAsNative(page, native, why) {
  assert.equal(page.run.status, native.status, `${why}: the exit status`);
  assert.equal(asStream(page.run.messages), native.messages, `${why}: the messages`);
  assert.equal(asStream(page.run.transcript), native.transcript, `${why}: the transcript`);
  assert.deepEqual(Object.keys(page.images).sort(), Object.keys(native.images).sort(), `${why}: the files written`);
  for (const [name, bytes] of Object.entries(native.images)) {
    assert.ok(page.images[name].equals(bytes), `${why}: ${name} byte for byte`);
  }
}

// Each case: a plan file, how it reaches the page, and why it matters.
const PlanCases = [
  { name: 'typical.txt', text: readPlan('typical.txt'), how: 'pick', why: 'the typical run, picked' },
  { name: 'forty_channels.txt', text: readPlan('forty_channels.txt'), how: 'drop', why: 'all forty entries filled, dropped' },
  { name: 'overflow.txt', text: `pa0xxx\n${Pages}1E36\n${emptyEntries(39)}`, how: 'pick', why: 'a run ending in "Overflow" offers nothing',
    says: 'The run ended with a fault: no image was made.' },
  { name: 'short.txt', text: `pa0xxx\n${Pages}145.000\n`, how: 'drop', why: 'a plan that ends before the last entry',
    says: 'The plan was refused: no image was made.' },
  { name: 'refused.txt', text: 'n0call\n', how: 'pick', why: 'the refusal page, without its ten seconds at a plan\'s end',
    says: 'The run was refused: no image was made.' },
  { name: 'redo.txt', text: `pa0,xxx\npa0xxx\n${Pages}${emptyEntries(40)}`, how: 'drop', why: 'a line with a comma, refused before the dialogue takes it' },
];

describe('plan files at the page', () => {
  const { session } = pageForTests();

  for (const c of PlanCases) {
    it(`${c.why}: as the native program's plain mode`, async () => {
      const page = await runPlanAtPage(session, c.name, c.text, c.how);
      assertSameAsNative(page, runNative(c.text), c.why);
      assert.equal(await session.textContent('#transcript-heading'), `The plan file ${c.name}`);
      assert.equal(await session.textContent('#transcript'), asStream(page.run.transcript), 'the transcript is shown');
      assert.ok(await session.isVisible('#transcript-panel'), 'where it can be seen');
      assert.ok(await session.isVisible('#again'), 'and a new run can be started');
      // A fault of the run, a plan its rules refused and the barred call sign end alike; the bar tells them apart.
      if (c.says) assert.equal(await session.status(), c.says);
    });
  }

  it('keeps the links of every image offered', async () => {
    const names = await session.evaluate(() => [...document.querySelectorAll('#images a')].map((link) => link.download));
    assert.deepEqual(names, ['PA0XXX.BIN', 'PA0XYZ.BIN']);
  });

  // Its screens come many to a frame, and only the last is ever seen.
  it('draws a plan file\'s run when the browser shows a frame, not each screen it passes', async () => {
    await session.evaluate(() => {
      const grid = kavoltPage.grid;
      const [present, draw, drawCell, layout] =
        [grid.present.bind(grid), grid.draw.bind(grid), grid.drawCell.bind(grid), grid.layout.bind(grid)];
      window.drawing = { presents: 0, draws: 0, frames: 0, cells: 0, laidOut: false };
      grid.present = (...screen) => { drawing.presents += 1; present(...screen); };
      // A new layout (the screen shown again for the run) draws it whole, once.
      grid.layout = (...space) => { drawing.laidOut = true; layout(...space); drawing.laidOut = false; };
      grid.drawCell = (...cell) => { drawing.cells += 1; drawCell(...cell); };
      grid.draw = () => {
        const before = drawing.cells;
        draw();
        if (drawing.cells > before && !drawing.laidOut) drawing.draws += 1;
      };
      const frame = () => { drawing.frames += 1; requestAnimationFrame(frame); };
      requestAnimationFrame(frame);
    });
    await runPlanAtPage(session, 'typical.txt', readPlan('typical.txt'), 'pick');
    const { presents, draws, frames } = await session.evaluate(() => window.drawing);
    assert.ok(presents >= 40, `${presents} screens presented`);
    // The screen cleared for the run and its last screen, and at most one a frame between.
    assert.ok(draws <= frames + 2, `${draws} draws in ${frames} frames for ${presents} screens`);
  });

  // A layout asked for while the run goes on (a size read from the page)
  // makes the browser lay the page out there and then, in the run's time.
  it('asks the browser for no layout from the pick of a plan file to the word that it is done', async () => {
    await session.evaluate(() => {
      window.layoutsAsked = [];
      window.layoutReaders = {};
      for (const name of ['getBoundingClientRect', 'getClientRects']) {
        const asked = Element.prototype[name];
        window.layoutReaders[name] = asked;
        Element.prototype[name] = function askedFor(...args) {
          window.layoutsAsked.push(`${name} of #${this.id}`);
          return asked.apply(this, args);
        };
      }
    });
    try {
      await runPlanAtPage(session, 'typical.txt', readPlan('typical.txt'), 'pick');
      assert.deepEqual(await session.evaluate(() => window.layoutsAsked), []);
    } finally {
      await session.evaluate(() => { Object.assign(Element.prototype, window.layoutReaders); });
    }
  });

  it('a hundred seeded random plans give the native program\'s images', async () => {
    let images = 0;
    for (let seed = 1; seed <= 100; ++seed) {
      const text = randomPlan(seed);
      const page = await runPlanAtPage(session, `random-${seed}.txt`, text, seed % 2 ? 'pick' : 'drop');
      const native = runNative(text);
      assertSameAsNative(page, native, `seed ${seed}\n${text}`);
      images += Object.keys(native.images).length;
    }
    // Most plans must make an image, or the comparison proves little.
    assert.ok(images >= 90, `only ${images} of 100 plans made an image`);
  });
});
