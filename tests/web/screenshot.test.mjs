// What a person sees of the first guidance page: a screenshot of the page,
// kept as a test artefact, read back pixel by pixel and held against the
// look the page must have: 80 x 25 whole cells filling the window, yellow
// text on PC blue down to row 25, ink exactly in the cells that hold a
// character.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { artefactPath, browserName, launchBrowser, openPage } from './harness.mjs';
import { decodePng } from './png.mjs';

const Columns = 80;
const Rows = 25;
const Blue = [0x00, 0x00, 0xaa];
const Yellow = [0xff, 0xff, 0x55];

// How far a pixel lies from the blend of blue and yellow that anti-aliased
// yellow text on blue gives: 0 on it, large for any other colour.
function offBlend([red, green, blue]) {
  const share = red / 255;
  const expected = Blue.map((channel, at) => channel + share * (Yellow[at] - channel));
  return Math.max(Math.abs(green - expected[1]), Math.abs(blue - expected[2]));
}

describe('the first guidance page as it looks', () => {
  let browser;
  let session;
  let shot;       // the decoded screenshot
  let box;        // where the grid lies in it
  let cell;       // one cell's size in pixels
  let rows;       // the page's model of the grid, row by row

  before(async () => {
    browser = await launchBrowser();
    session = await openPage(browser, { viewport: { width: 1280, height: 800 } });
    await session.typeLine('pa0xxx');
    await session.waitForRow(24, (text) => text.startsWith('A11 wordt gebruikt'), 'page 1');
    const png = await session.screenshot();
    writeFileSync(artefactPath(`first_guidance_page.${browserName}.png`), png);
    shot = decodePng(png);
    box = await session.boundingBox('#grid');
    cell = await session.evaluate(() => ({ width: kavoltPage.grid.cellWidth, height: kavoltPage.grid.cellHeight }));
    rows = (await session.screenText()).split('\n').map((row) => row.padEnd(Columns));
  });
  after(async () => {
    await session?.close();
    await browser?.close();
  });

  const pixel = (x, y) => {
    const at = (y * shot.width + x) * 4;
    return [shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]];
  };
  // Every pixel of cell (row, column), 1-based, less `inset` pixels at each edge.
  function* cellPixels(row, column, inset = 0) {
    const left = box.x + (column - 1) * cell.width;
    const top = box.y + (row - 1) * cell.height;
    for (let y = top + inset; y < top + cell.height - inset; ++y)
      for (let x = left + inset; x < left + cell.width - inset; ++x) yield pixel(x, y);
  }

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
