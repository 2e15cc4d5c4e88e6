// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's fields and choices as a person sees them, in a screenshot read
// back pixel by pixel: light text on the page's dark ground in every
// browser, whatever the browser's own look for a control would be (WebKit
// draws a choice white unless told that the page is dark, under text the
// page sets yellow).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { artefactPath, browserName, pageForTests } from './harness.mjs';
import { decodePng } from './png.mjs';

// Each control: what it is, and why it is looked at.
const Controls = [
  { selector: '#image-format', why: 'the choice of the image\'s form, which a browser may draw in its own colours' },
  { selector: '#csv-call', why: 'a text field' },
  { selector: '#csv-first', why: 'a text field with a placeholder' },
  { selector: '#plan-choice', why: 'the file picker\'s label, drawn as a button' },
];

const light = ([red, green, blue]) => red + green + blue > 600;
const dark = ([red, green, blue]) => red + green + blue < 200;

describe('the bar\'s controls', () => {
  const { session } = pageForTests({ viewport: { width: 1280, height: 800 } });

  for (const c of Controls) {
    it(`${c.selector} (${c.why}) is dark, with light text`, async () => {
      const png = await session.screenshot();
      writeFileSync(artefactPath(`bar-controls.${browserName}.png`), png);
      const shot = decodePng(png);
      const scale = shot.width / (await session.evaluate(() => window.innerWidth));
      const box = await session.boundingBox(c.selector);
      const counts = { light: 0, dark: 0, all: 0 };
      // Inside its border.
      for (let y = Math.ceil((box.y + 3) * scale); y < Math.floor((box.y + box.height - 3) * scale); ++y) {
        for (let x = Math.ceil((box.x + 3) * scale); x < Math.floor((box.x + box.width - 3) * scale); ++x) {
          const at = (y * shot.width + x) * 4;
          const pixel = [shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]];
          counts.all += 1;
          if (light(pixel)) counts.light += 1;
          if (dark(pixel)) counts.dark += 1;
        }
      }
      assert.ok(counts.all > 0, JSON.stringify(box));
      assert.ok(counts.dark > counts.all / 2, `mostly dark ground: ${JSON.stringify(counts)}`);
      assert.ok(counts.light < counts.all / 5, `no light ground: ${JSON.stringify(counts)}`);
    });
  }
});
