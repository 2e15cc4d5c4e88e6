// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures for the workbench on the page, drawn by the program's own
// code: the wiring drawing beside the grid where the window has room, one
// button away where it has not; and after a run, the channel card, which
// print shows alone. Screenshots of each are kept and read back.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { constants, inflateSync } from 'node:zlib';
import {
  artefactPath, browserCan, browserForTests, browserName, inPage, readPlan, runFileAtPage, runNative, runNativeCommand,
} from './harness.mjs';
import { decodePng } from './png.mjs';

const PcBlue = [0x00, 0x00, 0xaa];

// A screenshot kept as the artefact `name`, and a reader of its pixels.
async function shoot(session, name) {
  const png = await session.screenshot();
  writeFileSync(artefactPath(`${name}.${browserName}.png`), png);
  const shot = decodePng(png);
  const scale = shot.width / (await session.evaluate(() => window.innerWidth));
  // How many pixels of the box (CSS pixels) are of a colour `accepts` takes.
  const countIn = (box, accepts) => {
    let count = 0;
    for (let y = Math.ceil(box.y * scale); y < Math.floor((box.y + box.height) * scale); ++y) {
      for (let x = Math.ceil(box.x * scale); x < Math.floor((box.x + box.width) * scale); ++x) {
        const at = (y * shot.width + x) * 4;
        if (accepts([shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]])) ++count;
      }
    }
    return count;
  };
  return { shot, scale, countIn };
}

// A PDF's text with its compressed streams (objects among them) inflated.
function pdfText(pdf) {
  let text = pdf.toString('latin1');
  for (const [, data] of text.matchAll(/stream\r?\n([\s\S]*?)endstream/g)) {
    try {
      text += inflateSync(Buffer.from(data, 'latin1'), { finishFlush: constants.Z_SYNC_FLUSH }).toString('latin1');
    } catch {
      // not a deflated stream
    }
  }
  return text;
}

const dark = ([red, green, blue]) => red + green + blue < 200;
const pcBlue = (pixel) => pixel.every((channel, at) => Math.abs(channel - PcBlue[at]) < 8);
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe('the wiring drawing on the page', () => {
  const browser = browserForTests();
  const wiring = runNativeCommand(['--wiring']).out;

  it('stands beside the whole grid where the window has room, as --wiring draws it', async () => {
    await inPage(browser, { viewport: { width: 1920, height: 1000 } }, async (session) => {
      await session.waitFor(() => document.getElementById('drawing-image').naturalWidth > 0 &&
                                  document.getElementById('drawing-image').getBoundingClientRect().width > 0, null,
                            'the drawing');
      // The grid takes the room left to it when the browser next lays out
      // (its resize observer), which WebKit may do a frame later.
      await session.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.equal(await session.evaluate(() => kavoltPage.pictures.drawing), wiring);
      const grid = await session.boundingBox('#grid');
      const drawing = await session.boundingBox('#drawing-image');
      assert.ok(!overlap(grid, drawing), `the grid ${JSON.stringify(grid)} and the drawing ${JSON.stringify(drawing)}`);
      assert.ok(drawing.width >= 380, `a drawing ${drawing.width} pixels wide`);
      // The grid still has its 80 x 25 cells: the first page of the run
      // is whole.
      assert.match(await session.rowText(5), /Voer uw Call in/);
      const { countIn } = await shoot(session, 'drawing-beside');
      const area = drawing.width * drawing.height;
      assert.ok(countIn(drawing, dark) > area / 200, 'lines and text in the drawing');
    });
  });

  it('is one button away on a phone, over the grid, and goes again', { skip: !browserCan.phone && 'no phone here' }, async () => {
    await inPage(browser, { viewport: { width: 412, height: 860 }, phone: true }, async (session) => {
      await session.waitFor(() => document.getElementById('drawing-image').naturalWidth > 0, null, 'the drawing');
      assert.equal(await session.isVisible('#drawing'), false);
      assert.equal(await session.isVisible('#drawing-open'), true);
      await session.tap('#drawing-open');
      await session.waitFor(() => document.getElementById('drawing').getBoundingClientRect().width > 0, null,
                            'the drawing open');
      const terminal = await session.boundingBox('#terminal');
      const drawing = await session.boundingBox('#drawing');
      assert.ok(drawing.width >= terminal.width - 1 && drawing.height >= terminal.height - 1, 'over the whole grid');
      const image = await session.boundingBox('#drawing-image');
      const { countIn } = await shoot(session, 'drawing-on-phone');
      const seen = { ...image, height: Math.min(image.height, drawing.height) };
      assert.ok(countIn(seen, dark) > (seen.width * seen.height) / 300, 'lines and text in the drawing');
      await session.tap('#drawing-close');
      await session.waitFor(() => document.getElementById('drawing').getBoundingClientRect().width === 0, null,
                            'the drawing closed');
      assert.equal(await session.isVisible('#grid'), true);
    });
  });
});

describe('the channel card on the page', () => {
  const browser = browserForTests();
  const plan = readPlan('forty_channels.txt');
  const image = runNative(plan).images;
  const [imageName] = Object.keys(image);
  // The page below speaks Dutch, and so does its card, as --card in a Dutch locale.
  const card = runNativeCommand(['--card', imageName], image, '', 'nl_NL.UTF-8').out;

  it('is offered after a run, as --card draws it, and printing shows it alone', async () => {
    await inPage(browser, { viewport: { width: 1280, height: 800 }, locale: 'nl-NL' }, async (session) => {
      assert.equal(await session.isVisible('#card-print'), false, 'no card before a run');
      await runFileAtPage(session, 'forty.txt', plan, 'pick');
      await session.waitFor(() => kavoltPage.pictures.card !== '', null, 'the card');
      assert.equal(await session.evaluate(() => kavoltPage.pictures.card), card);
      assert.equal(await session.textContent('#card-print'), 'Kanaalkaart afdrukken');
      // The button prints; the browser's own print dialog is left out here.
      await session.evaluate(() => { window.print = () => { window.printedCard = true; }; });
      await session.click('#card-print');
      assert.equal(await session.evaluate(() => window.printedCard), true);

      // Printed: one page of A6 (105 x 148 mm is 297.6 x 419.5 points),
      // where the browser's driver prints.
      if (!browserCan.print) return;
      const pdf = pdfText(await session.printed());
      assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g)?.length, 1, 'one page');
      const [, width, height] = pdf.match(/\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)/) ?? [];
      assert.ok(Math.abs(width - 297.6) < 2 && Math.abs(height - 419.5) < 2, `a page of ${width} x ${height} points`);

      // As the printer sees it, where the browser's driver shows that.
      if (!(await session.emulatePrint(true))) return;
      try {
        await session.waitFor(() => document.getElementById('card-image').naturalWidth > 0, null, 'the card image');
        assert.equal(await session.isVisible('#grid'), false, 'the grid is not printed');
        assert.equal(await session.isVisible('#bar'), false, 'nor the bar');
        const box = await session.boundingBox('#card-image');
        // 105 x 148 mm at 96 CSS pixels to the inch.
        assert.ok(Math.abs(box.width - 396.9) < 2 && Math.abs(box.height - 559.4) < 2, JSON.stringify(box));
        const { countIn, shot, scale } = await shoot(session, 'card-printed');
        assert.ok(countIn(box, dark) > (box.width * box.height) / 100, 'the card\'s text');
        const whole = { x: 0, y: 0, width: shot.width / scale, height: shot.height / scale };
        assert.equal(countIn(whole, pcBlue), 0, 'nothing of the grid\'s blue screen');
      } finally {
        await session.emulatePrint(false);
      }
    });
  });

  // A CHIRP list's card, as --card of the list draws it: the names and the
  // tones its repeaters want, which the image made of it does not hold.
  it('of a CHIRP list names its memories and their tones, as --card of the list does', async () => {
    const list = 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\r\n' +
      '1,PI3UTR,145.600000,-,0.600000,Tone,88.5,88.5\r\n3,PI2NOS,145.775000,-,0.600000,TSQL,77.0,77.0\r\n';
    const listCard = runNativeCommand(['--card', 'list.csv', '--call', 'pa3abc', '--pack'], { 'list.csv': list }).out;
    assert.match(listCard, /PI3UTR/);
    assert.match(listCard, /CTCSS 77.0 Hz, not sent by this radio/);
    await inPage(browser, {}, async (session) => {
      await session.fill('#csv-call', 'pa3abc');
      await session.click('#csv-pack');
      await runFileAtPage(session, 'list.csv', list, 'drop');
      await session.waitFor(() => kavoltPage.pictures.card !== '', null, 'the card');
      assert.equal(await session.evaluate(() => kavoltPage.pictures.card), listCard);
    });
  });

  it('is not offered for an image that is refused', async () => {
    await inPage(browser, {}, async (session) => {
      const { run } = await runFileAtPage(session, 'cut.bin', Buffer.alloc(4000, 0xff), 'drop');
      assert.notEqual(run.status, 0);
      assert.equal(await session.isVisible('#card-print'), false);
      assert.equal(await session.evaluate(() => kavoltPage.pictures.card), '');
      // Printed without a card, the page prints as it is: its bar is there.
      if (await session.emulatePrint(true)) {
        try {
          assert.equal(await session.isVisible('#bar'), true);
          assert.equal(await session.isVisible('#card-image'), false);
        } finally {
          await session.emulatePrint(false);
        }
      }
    });
  });
});
