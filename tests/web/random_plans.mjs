// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random plan files for the browser tests: a call sign, the three
// page keys and 40 frequency entries, drawn so that every kind of entry
// the conversion treats differently turns up in a hundred plans.

// mulberry32: small, fast and the same in every Node version.
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = state;
    mixed = Math.imul(mixed ^ (mixed >>> 15), mixed | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

const pick = (random, items) => items[Math.floor(random() * items.length)];
const whole = (random, low, high) => low + Math.floor(random() * (high - low + 1));

// Texts that are not plain frequencies but that the conversion still turns
// into a byte: letters, signs, blanks inside, type marks that fit, exponents,
// hexadecimal and octal forms, entries longer than the field.
const OddTexts = [
  'abc', '-5', '-20', '-9.9', '-10.7', '1 4 5.5', '145%', '145!', '145#', '1E3', '4E35', '4.253E35',
  '&H91', '&O221', '&91', '.5', '145.', '+145.5', '  145.5', '145.5  ', '1e-30', '1d2', '145.01250',
  '145.5375999', '9999999999', 'x145', '145x', '1.45E+2', '.', '-', 'E5', '&', '@#$', '145.5.5',
];

// A multiple of the 2.5 kHz raster in the 2 m band, written with three or
// four decimals as a person would.
function onRaster(random) {
  const steps = whole(random, 0, (148 - 144) * 400);
  const kilohertz = 144000 + steps * 2.5;
  const text = (kilohertz / 1000).toFixed(4);
  return text.endsWith('0') && random() < 0.6 ? text.slice(0, -1) : text;
}

// Any frequency with one to four decimals, most of them off the raster,
// some outside the band where the number text has fewer or more digits.
function offRaster(random) {
  const range = pick(random, [[144, 148], [144, 148], [100, 145], [1000, 1300], [0, 20], [12000, 13000]]);
  const value = range[0] + random() * (range[1] - range[0]);
  return value.toFixed(whole(random, 1, 4));
}

function entry(random) {
  const kind = random();
  if (kind < 0.3) return onRaster(random);
  if (kind < 0.6) return offRaster(random);
  if (kind < 0.75) return '';
  return pick(random, OddTexts);
}

// Letters and digits of one to eight characters, in either case: longer
// call signs are cut to six, shorter ones padded with blanks.
function callSign(random) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
  let text = '';
  for (let count = whole(random, 1, 8); count > 0; --count) text += pick(random, [...alphabet]);
  return text;
}

// The plan file of seed `seed`: its lines, each ended by a line feed.
export function randomPlan(seed) {
  const random = seededRandom(seed);
  const lines = [callSign(random), '', '', ''];
  // A simplex channel now and then: the same text twice.
  for (let channel = 0; channel < 20; ++channel) {
    const transmit = entry(random);
    lines.push(transmit, random() < 0.2 ? transmit : entry(random));
  }
  return lines.map((line) => `${line}\n`).join('');
}
