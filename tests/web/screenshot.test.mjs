// SPDX-License-Identifier: GPL-3.0-or-later
// What a person sees: screenshots of the page, kept as test artefacts, read
// back pixel by pixel. The first guidance page is held against the look the
// page must have: 80 x 25 whole cells filling the window, yellow text on PC
// blue down to row 25, ink exactly in the cells that hold a character. The
// call-sign prompt and the refusal page are held against the page's model,
// cell by cell: its colours as the PC's, its characters as the font draws
// them, and the cursor as the PC's underline.
import { before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { artefactPath, browserForTests, browserName, inPage, pageForTests } from './harness.mjs';
import { decodePng } from './png.mjs';

const Columns = 80;
const Rows = 25;
const Blue = [0x00, 0x00, 0xaa];
const Yellow = [0xff, 0xff, 0x55];
// The PC's text colours that these screens use, by number.
const PcColours = { 0: [0, 0, 0], 1: Blue, 4: [0xaa, 0, 0], 7: [0xaa, 0xaa, 0xaa], 14: Yellow };

// A screenshot of the page (kept as the artefact `name`), with the grid's
// place and cell size: the pixels of a cell, row and column from 1, less
// `inset` pixels at each edge.
async function shootGrid(session, name) {
  // The layout that the bar's last change of words asks for comes a frame later.
  await session.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const png = await session.screenshot();
  writeFileSync(artefactPath(`${name}.${browserName}.png`), png);
  const shot = decodePng(png);
  const box = await session.boundingBox('#grid');
  const cell = await session.evaluate(() => ({ width: kavoltPage.grid.cellWidth, height: kavoltPage.grid.cellHeight }));
  const pixel = (x, y) => {
    const at = (y * shot.width + x) * 4;
    return [shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]];
  };
  function* cellPixels(row, column, inset = 0) {
    const left = box.x + (column - 1) * cell.width;
    const top = box.y + (row - 1) * cell.height;
    for (let y = top + inset; y < top + cell.height - inset; ++y)
      for (let x = left + inset; x < left + cell.width - inset; ++x) yield pixel(x, y);
  }
  return { box, cell, cellPixels, cellRows: (row, column) => {
    const all = [...cellPixels(row, column)];
    return Array.from({ length: cell.height }, (_, y) => all.slice(y * cell.width, (y + 1) * cell.width));
  } };
}

// How far a pixel lies from the blend of blue and yellow that anti-aliased
// yellow text on blue gives: 0 on it, large for any other colour.
function offBlend([red, green, blue]) {
  const share = red / 255;
  const expected = Blue.map((channel, at) => channel + share * (Yellow[at] - channel));
  return Math.max(Math.abs(green - expected[1]), Math.abs(blue - expected[2]));
}

describe('the first guidance page as it looks', () => {
  const { session } = pageForTests({ viewport: { width: 1280, height: 800 } });
  let shot;       // the screenshot, shootGrid's
  let box;        // where the grid lies in it
  let cell;       // one cell's size in pixels
  let rows;       // the page's model of the grid, row by row
  let cellPixels; // shot.cellPixels

  before(async () => {
    await session.typeLine('pa0xxx');
    await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'page 1');
    shot = await shootGrid(session, 'first_guidance_page');
    ({ box, cell, cellPixels } = shot);
    rows = (await session.screenText()).split('\n').map((row) => row.padEnd(Columns));
  });


  it('is a grid of 80 x 25 whole cells, twice as high as wide, as large as the window allows', async () => {
    assert.ok(Number.isInteger(cell.width) && cell.height === 2 * cell.width, `cells of ${cell.width} x ${cell.height}`);
    assert.equal(box.width, Columns * cell.width, 'the grid is 80 cells wide');
    assert.equal(box.height, Rows * cell.height, 'and 25 cells high');
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `at ${box.x}, ${box.y}: off whole pixels every glyph blurs`);
    const space = await session.boundingBox('#terminal');
    assert.ok(box.width <= space.width && box.height <= space.height, 'it fits the window');
    const oneSizeUp = { width: Columns * (cell.width + 1), height: Rows * (cell.height + 2) };
    assert.ok(oneSizeUp.width > space.width || oneSizeUp.height > space.height, 'one size larger would not');
  });

  it('shows row 25 in PC blue, every pixel of it', () => {
    for (let column = 1; column <= Columns; ++column)
      for (const colour of cellPixels(Rows, column)) assert.deepEqual(colour, Blue, `row 25, column ${column}`);
  });

  it('shows only yellow on blue, the yellow of the PC', () => {
    let yellow = 0;
    for (let row = 1; row <= Rows; ++row)
      for (let column = 1; column <= Columns; ++column)
        for (const colour of cellPixels(row, column)) {
          assert.ok(offBlend(colour) <= 24, `row ${row}, column ${column}: ${colour} is no blend of yellow and blue`);
          if (colour.every((channel, at) => channel === Yellow[at])) ++yellow;
        }
    assert.ok(yellow > 1000, `only ${yellow} pixels of the PC's yellow`);
  });

  it('has ink in exactly the cells that hold a character', () => {
    const inked = (row, column, inset) => [...cellPixels(row, column, inset)].some(([red]) => red > 96);
    const wrong = [];
    for (let row = 1; row <= Rows; ++row)
      for (let column = 1; column <= Columns; ++column) {
        const character = rows[row - 1][column - 1];
        // A glyph's anti-aliased edge may touch its neighbour's outer pixels.
        const shown = character === ' ' ? inked(row, column, 2) : inked(row, column, 0);
        if (shown !== (character !== ' ')) wrong.push(`row ${row}, column ${column} (${JSON.stringify(character)})`);
      }
    assert.deepEqual(wrong, [], 'cells whose ink does not match the model');
  });

  it('keeps the whole-cell size as the window changes', async () => {
    for (const viewport of [{ width: 800, height: 600 }, { width: 1920, height: 1080 }, { width: 640, height: 1000 }]) {
      await session.setViewport(viewport);
      await session.waitFor((width) => document.getElementById('grid').getBoundingClientRect().width !== width, box.width, 'the grid resized');
      const sized = await session.boundingBox('#grid');
      const space = await session.boundingBox('#terminal');
      const width = sized.width / Columns;
      assert.ok(Number.isInteger(width) && sized.height === Rows * 2 * width, `${JSON.stringify(viewport)}: cells of ${width}`);
      assert.ok(sized.width <= space.width && sized.height <= space.height, `${JSON.stringify(viewport)}: it fits`);
      assert.ok(Columns * (width + 1) > space.width || Rows * (2 * width + 2) > space.height, `${JSON.stringify(viewport)}: as large as fits`);
      box = sized;
    }
  });
});

// The character `character` as the page's font draws it in a cell of its
// own, `foreground` on `background` (PC colours): its pixels, row by row.
function fontCell(session, character, foreground, background) {
  return session.evaluate(([character, foreground, background]) => {
    const grid = kavoltPage.grid;
    const canvas = document.createElement('canvas');
    canvas.width = grid.cellWidth;
    canvas.height = grid.cellHeight;
    const context = canvas.getContext('2d', { alpha: false });
    context.fillStyle = `rgb(${background})`;
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.font = grid.context.font;
    context.textAlign = 'center';
    context.textBaseline = 'alphabetic';
    context.fillStyle = `rgb(${foreground})`;
    context.fillText(character, canvas.width / 2, grid.baseline);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return Array.from({ length: canvas.height }, (_, y) =>
      Array.from({ length: canvas.width }, (_, x) => Array.from(data.subarray((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3))));
  }, [character, foreground, background]);
}

// Each case: keys typed at a fresh page with its clock held (so that the
// cursor does not blink away), the screen they lead to, the rows held
// against the model cell by cell, and where the cursor is drawn, if it is.
const DrawnCases = [
  { name: 'call_sign_prompt', keys: 'pa0xxx', until: [5, (text) => text.includes('pa0xxx')], rows: [1, 2, 5, 25],
    cursor: { row: 5, column: 60 }, why: 'light grey on black, the call sign as typed, the underline cursor after it' },
  { name: 'refusal_page', keys: 'n0call\n', until: [10, (text) => text.includes('Voor  mensen')], rows: [1, 10, 12, 14, 25],
    cursor: null, why: 'yellow on red from the first row to the last' },
];

describe('cells as drawn, held against the page\'s model', () => {
  const browser = browserForTests();

  for (const c of DrawnCases) {
    it(`${c.name.replaceAll('_', ' ')}: ${c.why}`, async () => {
      await inPage(browser, { viewport: { width: 1280, height: 800 }, clock: true }, async (session) => {
        await session.holdClock();
        await session.typePlan(c.keys);
        await session.waitForRow(...c.until);
        if (c.cursor) await session.waitForCursor(c.cursor.row, c.cursor.column);
        const shot = await shootGrid(session, c.name);
        const glyphs = new Map();
        for (const row of c.rows) {
          const text = await session.rowText(row);
          for (let column = 1; column <= Columns; ++column) {
            if (c.cursor && row === c.cursor.row && column === c.cursor.column) continue;
            const { foreground, background } = await session.colours(row, column);
            assert.ok(PcColours[foreground] && PcColours[background], `row ${row}, column ${column}: colours ${foreground} on ${background}`);
            const character = text[column - 1];
            const key = `${character} ${foreground} ${background}`;
            if (!glyphs.has(key)) glyphs.set(key, await fontCell(session, character, PcColours[foreground], PcColours[background]));
            assert.deepEqual(shot.cellRows(row, column), glyphs.get(key),
              `row ${row}, column ${column}: ${JSON.stringify(character)} in ${foreground} on ${background}, as the model has it`);
          }
        }
        if (c.cursor) {
          // The PC's underline cursor: the cell's two bottom lines of sixteen
          // (to the nearest whole pixel), in the colour of the text; the cell
          // above it blank.
          const { foreground, background } = await session.colours(c.cursor.row, c.cursor.column);
          const underline = Math.round((shot.cell.height * 2) / 16);
          shot.cellRows(c.cursor.row, c.cursor.column).forEach((line, y) => {
            const expected = y >= shot.cell.height - underline ? PcColours[foreground] : PcColours[background];
            line.forEach((colour, x) => assert.deepEqual(colour, expected, `the cursor's cell, pixel ${x}, ${y}`));
          });
        }
      });
    });
  }
});
