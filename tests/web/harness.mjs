// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests' harness: the page kavolt.html opened from disk in the
// browser of this run (browsers.mjs), its grid read back from the page's
// model, its downloads caught; and the native program run in plain mode on
// the same keys, for the images and screens the page must match.
import { spawnSync } from 'node:child_process';
import { after, before } from 'node:test';
import { mkdtempSync, readdirSync, readFileSync, rmSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { browserCan, browserName, launchBrowser } from './browsers.mjs';
import { installPageClock } from './page_clock.mjs';

export { browserCan, browserName, launchBrowser };
const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pagePath = process.env.KAVOLT_PAGE ?? join(sourceDir, 'build-web/kavolt.html');
export const nativeBinary = process.env.KAVOLT_NATIVE_BINARY ?? join(sourceDir, 'build/kavolt');
export const artefactDir = process.env.KAVOLT_ARTEFACTS ?? join(sourceDir, 'build-web/artefacts');
export const pageUrl = pathToFileURL(pagePath).href;
export const plansDir = join(sourceDir, 'tests/plans');

// Long enough for a loaded machine with two cores; a wait that runs out is
// a fault of the page, never a measure of its speed.
const WaitMs = 20000;
const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// The browser for the tests of the describe() block this is called in:
// launched before them, closed after them. Handed to openPage and inPage as
// the browser itself.
export function browserForTests() {
  let launched = null;
  before(async () => { launched = await launchBrowser(); });
  after(async () => { await launched?.close(); });
  return {
    get name() { return launched.name; },
    newTab: (options) => launched.newTab(options),
  };
}

// One page that the tests of the describe() block this is called in share,
// opened with `options` (as openPage takes them) once the browser is there,
// and closed after them, before the browser. `session` stands for that page
// from the first test on.
export function pageForTests(options = {}) {
  let launched = null;
  let opened = null;
  before(async () => {
    launched = await launchBrowser();
    opened = await openPage(launched, options);
  });
  after(async () => {
    try {
      await opened?.close();
    } finally {
      await launched?.close();
    }
  });
  const session = new Proxy({}, {
    get(_, name) {
      const value = opened[name];
      return typeof value === 'function' ? value.bind(opened) : value;
    },
  });
  const browser = { get name() { return launched.name; }, newTab: (tabOptions) => launched.newTab(tabOptions) };
  return { browser, session };
}

// `test` (given the page) on a page opened in `browser` with `options`, as
// openPage takes them; the page is closed after it, whatever the test did.
export async function inPage(browser, options, test) {
  const session = await openPage(browser, options);
  try {
    return await test(session);
  } finally {
    await session.close();
  }
}

// One page in a fresh context (its own downloads, its own clock), opened
// from disk, offline, waiting for the program's first screen. With `clock`
// the page's clock is one a test can hold (holdClock, runClockFor), and its
// frames too (holdFrames, frame); with `soundSuspended` the browser's sound
// starts suspended, as where a browser lets it run only once asked; `phone` and
// `locale` open it as on a touch phone, in a language. With `compileHeld`
// the page's compile of its program waits for releaseCompile(), and the
// page is handed over as soon as its script has asked for that compile: a
// file given to it meanwhile comes before the program is ready, however fast
// the machine.
export async function openPage(browser, {
  viewport = { width: 1280, height: 800 }, clock = false, phone, locale, compileHeld = false, soundSuspended = false,
} = {}) {
  const tab = await browser.newTab({ viewport, phone, locale });
  // Whatever the page would fetch either fails here or is refused by its
  // own security policy, and both are recorded.
  await tab.addInitScript(() => {
    window.refusedFetches = [];
    document.addEventListener('securitypolicyviolation', (event) => window.refusedFetches.push(event.blockedURI));
  });
  if (clock) await tab.addInitScript(installPageClock);
  if (compileHeld) await tab.addInitScript(holdCompile);
  if (soundSuspended) await tab.addInitScript(startSoundSuspended);
  const session = new PageSession(tab);
  await tab.goto(pageUrl);
  if (compileHeld) {
    await session.waitFor(() => kavoltTestCompile.asked, null, 'the page asking to compile its program');
    return session;
  }
  await addModelReaders(tab);
  await session.waitForRow(5, (text) => text.startsWith('Voer uw Call in'));
  return session;
}

// Run in the page before its own script: WebAssembly.compile waits for
// kavoltTestCompile.release().
function holdCompile() {
  const compile = WebAssembly.compile.bind(WebAssembly);
  let release;
  const released = new Promise((done) => { release = done; });
  window.kavoltTestCompile = { asked: false, release };
  WebAssembly.compile = (bytes) => {
    window.kavoltTestCompile.asked = true;
    return released.then(() => compile(bytes));
  };
}

// Run in the page before its own script: the browser's sound context
// starts suspended and runs once resume() is asked for, as a browser does
// that lets a page sound only after a press. (The real context under it is
// suspended too: a machine without a sound device, as headless Firefox's
// here, would never say that it runs.)
function startSoundSuspended() {
  const Real = window.AudioContext;
  if (!Real) return;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.resumeAsked = false;
      super.suspend();
    }

    get state() { return this.resumeAsked ? 'running' : 'suspended'; }

    resume() {
      this.resumeAsked = true;
      return super.resume();
    }
  };
}

// The tests' readers of the page's grid model (kavoltPage.grid) and counts
// of its bell, added from here once the page has its grid (before any run
// could ring): the page itself only draws and sounds.
export async function addModelReaders(tab) {
  const deadline = Date.now() + WaitMs;
  while (!(await tab.evaluate(() => Boolean(window.kavoltPage && kavoltPage.grid)))) {
    if (Date.now() > deadline) throw new Error('the page never had a grid');
    await pause(5);
  }
  await tab.evaluate(() => {
    // Each ring asked for, and each tone sounded (there is none before the
    // sound has been woken), with the state its sound context was in then.
    const bell = kavoltPage.bell;
    const [ring, tone] = [bell.ring.bind(bell), bell.tone.bind(bell)];
    bell.rings = 0;
    bell.tones = 0;
    bell.toneStates = [];
    bell.ring = () => {
      bell.rings += 1;
      ring();
    };
    bell.tone = () => {
      if (bell.context !== null) {
        bell.tones += 1;
        bell.toneStates.push(bell.context.state);
      }
      tone();
    };
    const grid = kavoltPage.grid;
    const { columns, rows } = kavoltPage.boundary;
    // The text of a row (1 to 25) in the PC's glyphs, all 80 cells.
    grid.rowText = (row) => {
      let text = '';
      for (let column = 0; column < columns; ++column) text += grid.glyphs[grid.codes[(row - 1) * columns + column]];
      return text;
    };
    // The whole screen as 25 lines, trailing blanks removed.
    grid.text = () => {
      const lines = [];
      for (let row = 1; row <= rows; ++row) lines.push(grid.rowText(row).replace(/ +$/, ''));
      return lines.join('\n');
    };
    // Foreground and background number and blink of a cell, as the grid
    // reads its attribute byte.
    grid.cellColours = (row, column) => grid.colours(grid.attributes[(row - 1) * columns + (column - 1)]);
  });
}

export class PageSession {
  constructor(tab) {
    this.tab = tab;
  }

  get requests() { return this.tab.requests; }
  get errors() { return this.tab.errors; }

  // The browser's dialogs the page opened so far ({ type, message }), and
  // how the next ones are answered (OK where `accept`, else Cancel).
  get dialogs() { return this.tab.dialogs; }
  answerDialogs(accept) { this.tab.acceptDialogs = accept; }
  // The dialogs a test has looked at, which closing the page then leaves alone.
  takeDialogs() { return this.tab.dialogs.splice(0); }

  // Every test's page fetched nothing and opened no dialog that its test
  // did not take: closing it says so, or throws.
  async close() {
    const refused = await this.refusedFetches().catch(() => []);
    await this.tab.close();
    const fetched = [...foreignRequests(this), ...refused];
    if (fetched.length > 0) throw new Error(`the page tried to fetch ${fetched.join(', ')}`);
    const dialogs = this.tab.dialogs.map((dialog) => `${dialog.type} "${dialog.message}"`);
    if (dialogs.length > 0) throw new Error(`the page opened ${dialogs.join(', ')}`);
  }

  refusedFetches() { return this.evaluate(() => window.refusedFetches); }

  // What a person does and sees, in whichever browser.
  evaluate(script, argument) { return this.tab.evaluate(script, argument); }
  press(key) { return this.tab.press(key); }
  type(text) { return this.tab.type(text); }
  click(selector) { return this.tab.click(selector); }
  fill(selector, value) { return this.tab.fill(selector, value); }
  tap(selector) { return this.tab.tap(selector); }
  insertText(text) { return this.tab.insertText(text); }
  compose(parts) { return this.tab.compose(parts); }
  touchBackspace() { return this.tab.touchBackspace(); }
  inputValue(selector) { return this.tab.inputValue(selector); }
  textContent(selector) { return this.tab.textContent(selector); }
  isVisible(selector) { return this.tab.isVisible(selector); }
  attribute(selector, name) { return this.tab.attribute(selector, name); }
  count(selector) { return this.tab.count(selector); }
  boundingBox(selector) { return this.tab.boundingBox(selector); }
  // The accessibility tree as text, where the browser's driver gives it (null where not).
  accessibleText() { return this.tab.accessibleText(); }
  screenshot() { return this.tab.screenshot(); }
  setViewport(viewport) { return this.tab.setViewport(viewport); }
  // Print styles in force, where the browser's driver can (false where not);
  // and the page printed as a PDF.
  emulatePrint(on) { return this.tab.emulatePrint(on); }
  printed() { return this.tab.printed(); }

  // The held compile (opened with `compileHeld`) goes on; the grid's
  // readers are added once the page has its grid.
  async releaseCompile() {
    await this.evaluate(() => kavoltTestCompile.release());
    await addModelReaders(this.tab);
  }

  // The page's held clock (opened with `clock`): held half a second ahead
  // of now, as a loaded machine may take a moment between reading it and
  // holding it; then moved on by the test.
  holdClock() { return this.evaluate(() => kavoltTestClock.hold(kavoltTestClock.now() + 500)); }
  runClockFor(milliseconds) { return this.evaluate((ms) => kavoltTestClock.runFor(ms), milliseconds); }
  // The browser's frames held (opened with `clock`), and one let come: the
  // number of frame callbacks it ran.
  holdFrames() { return this.evaluate(() => kavoltTestClock.holdFrames()); }
  frame() { return this.evaluate(() => kavoltTestClock.frame()); }

  // The page's model of the grid.
  rowText(row) { return this.evaluate((r) => kavoltPage.grid.rowText(r), row); }
  screenText() { return this.evaluate(() => kavoltPage.grid.text()); }
  colours(row, column) { return this.evaluate(([r, c]) => kavoltPage.grid.cellColours(r, c), [row, column]); }
  cursor() { return this.evaluate(() => ({ ...kavoltPage.grid.cursor })); }
  bellRings() { return this.evaluate(() => kavoltPage.bell.rings); }
  run() { return this.evaluate(() => kavoltPage.run); }
  status() { return this.evaluate(() => kavoltPage.status()); }

  // Waits until `condition` (run in the page, with `argument`) holds. The
  // polling is done from here, so that it goes on while a test holds the
  // page's clock.
  async waitFor(condition, argument, what) {
    const deadline = Date.now() + WaitMs;
    for (;;) {
      const value = await this.evaluate(condition, argument);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`${what} never came; the screen reads\n${await this.screenText()}`);
      await pause(5);
    }
  }

  // Waits until row `row` (all 80 cells) satisfies `accepts`, which runs here.
  async waitForRow(row, accepts, what = `row ${row}`) {
    const deadline = Date.now() + WaitMs;
    let text = '';
    while (Date.now() < deadline) {
      text = await this.rowText(row);
      if (accepts(text)) return text;
      await pause(5);
    }
    throw new Error(`${what} never came; row ${row} reads ${JSON.stringify(text)}\n${await this.screenText()}`);
  }

  waitForCursor(row, column) {
    return this.waitFor(([r, c]) => {
      const cursor = kavoltPage.grid.cursor;
      return cursor.visible && cursor.row === r && cursor.column === c;
    }, [row, column], `the cursor in row ${row}, column ${column}`);
  }

  waitForRunEnd() {
    return this.waitFor(() => kavoltPage.run && kavoltPage.run.ended && kavoltPage.run, null, 'the end of the run');
  }

  // The fatal report waits a moment and forgets the keys typed meanwhile, as
  // a person who presses again would find: a key every 50 ms until the run
  // has ended.
  async pressUntilRunEnd(key = 'x') {
    const deadline = Date.now() + WaitMs;
    for (;;) {
      const run = await this.run();
      if (run && run.ended) return run;
      if (Date.now() > deadline) throw new Error(`the run did not end; the screen reads\n${await this.screenText()}`);
      await this.press(key);
      await pause(50);
    }
  }

  // Types the keys of a plan file: each line as typed text and Enter, a
  // Ctrl+C (byte 3) as the key combination.
  async typePlan(keys) {
    for (const [index, line] of keys.split('\n').entries()) {
      if (index > 0) await this.press('Enter');
      for (const [at, part] of line.split('\x03').entries()) {
        if (at > 0) await this.press('Control+c');
        if (part.length > 0) await this.type(part);
      }
    }
  }

  // Keys that reach the page faster than the program takes them: a real
  // keyboard gives each key a task of its own, in which the program takes
  // it, so these are dispatched here, all in one task, as the browser's
  // own key events would be.
  keysInOneTask(text) {
    return this.evaluate((characters) => {
      const target = document.activeElement ?? document.body;
      for (const key of characters) {
        const code = /[a-z]/i.test(key) ? `Key${key.toUpperCase()}` : /\d/.test(key) ? `Digit${key}` : '';
        for (const type of ['keydown', 'keyup']) {
          target.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true }));
        }
      }
    }, text);
  }

  // Types a line of text and Enter.
  async typeLine(text) {
    if (text.length > 0) await this.type(text);
    await this.press('Enter');
  }

  // The downloads so far, in the order they started: { name, bytes() }.
  downloads() { return this.tab.downloads(); }

  // The bytes of every download so far, by the name the page offered.
  async downloadedFiles() {
    const files = {};
    for (const download of await this.downloads()) files[download.name] = await download.bytes();
    return files;
  }

  // Waits until `count` downloads have come: the browser reports one a
  // moment after the page offered it.
  async waitForDownloads(count) {
    const deadline = Date.now() + WaitMs;
    for (;;) {
      const downloads = await this.downloads();
      if (downloads.length >= count) return downloads;
      if (Date.now() > deadline) throw new Error(`${count} downloads never came, only ${downloads.length}`);
      await pause(5);
    }
  }

  // A file (latin1 text or bytes) handed to the page's file picker.
  pickPlan(name, content) {
    const buffer = typeof content === 'string' ? Buffer.from(content, 'latin1') : Buffer.from(content);
    return this.tab.pickFile('#plan-picker', name, buffer);
  }

  // A file on disk at `path` handed to the page's file picker; the browser
  // reads it from there when the page asks for its contents.
  pickFileOnDisk(path) { return this.tab.pickFileOnDisk('#plan-picker', path); }

  // A file dropped on the page, as the browser delivers a file dragged from
  // the desktop: a drop event whose DataTransfer holds the file.
  dropPlan(name, content) { return this.dropFiles([{ name, content }]); }

  // Several files ({ name, content }) dropped on the page at once.
  async dropFiles(files) {
    const given = files.map(({ name, content }) =>
      [name, [...(typeof content === 'string' ? Buffer.from(content, 'latin1') : content)]]);
    await this.evaluate((dropped) => {
      const transfer = new DataTransfer();
      for (const [fileName, content] of dropped) {
        transfer.items.add(new File([new Uint8Array(content)], fileName, { type: 'text/plain' }));
      }
      const target = document.getElementById('grid');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
      }
    }, given);
  }

  // Waits for the end of the run after run `previousId`: a plan run started
  // by a picked or dropped file.
  waitForRunAfter(previousId) {
    return this.waitFor((id) => kavoltPage.run && kavoltPage.run.id > id && kavoltPage.run.ended && kavoltPage.run,
      previousId, `the end of the run after run ${previousId}`);
  }
}

// Chromium drops a page's download that comes within a second of ten
// others, and Firefox's downloads are told apart by the time they were
// saved; a person never makes images that fast, so the runs here are
// spaced out as far as that takes.
const DownloadSpacingMs = 150;
let lastRunStartedAt = 0;

// Hands `content` (latin1 text or bytes) to the page as the file `name`
// (`how`: 'pick' or 'drop'), and returns the run and the image it offered,
// if any.
export async function runFileAtPage(session, name, content, how) {
  const before = (await session.run())?.id ?? 0;
  const offeredBefore = await session.evaluate(() => kavoltPage.images.length);
  const downloadsBefore = (await session.downloads()).length;
  const wait = lastRunStartedAt + DownloadSpacingMs - Date.now();
  if (wait > 0) await new Promise((done) => setTimeout(done, wait));
  lastRunStartedAt = Date.now();
  if (how === 'drop') await session.dropPlan(name, content);
  else await session.pickPlan(name, content);
  const run = await session.waitForRunAfter(before);
  const offered = (await session.evaluate(() => kavoltPage.images.length)) - offeredBefore;
  const downloads = await session.waitForDownloads(downloadsBefore + offered);
  const images = {};
  for (const download of downloads.slice(downloadsBefore)) {
    images[download.name] = await download.bytes();
  }
  return { run, images };
}

// The native program in plain mode on `keys` (the bytes of a plan file):
// its exit status, transcript, messages and the images it wrote.
export function runNative(keys) {
  const work = mkdtempSync(join(tmpdir(), 'kavolt-native-'));
  try {
    const result = spawnSync(nativeBinary, [], {
      cwd: work, input: Buffer.from(keys, 'latin1'), env: { ...process.env, LC_ALL: 'C.UTF-8' }, timeout: 60000,
    });
    if (result.error) throw result.error;
    const images = {};
    for (const name of readdirSync(work)) images[name] = readFileSync(join(work, name));
    return { status: result.status, transcript: result.stdout.toString('utf8'), messages: result.stderr.toString('utf8'), images };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The native program with command-line `args` in a directory holding
// `files` (name: bytes or latin1 text), fed `input` on standard input, in
// `locale` (the program finds its build tree's catalogs from its own place).
export function runNativeCommand(args, files = {}, input = '', locale = 'C.UTF-8') {
  const work = mkdtempSync(join(tmpdir(), 'kavolt-native-'));
  try {
    for (const [name, content] of Object.entries(files)) {
      writeFileSync(join(work, name), typeof content === 'string' ? Buffer.from(content, 'latin1') : content);
    }
    const result = spawnSync(nativeBinary, args, {
      cwd: work, input: Buffer.from(input, 'latin1'), env: { ...process.env, LC_ALL: locale, LANGUAGE: '' }, timeout: 60000,
    });
    if (result.error) throw result.error;
    return { status: result.status, out: result.stdout.toString('latin1'), messages: result.stderr.toString('utf8') };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// A transcript as its screens, each 25 rows with trailing blanks removed,
// joined as the page's grid.text() joins them.
export function transcriptScreens(transcript) {
  const lines = transcript.split('\n');
  if (lines.at(-1) === '') lines.pop();
  const screens = [];
  for (let at = 0; at < lines.length; at += 25) screens.push(lines.slice(at, at + 25).join('\n'));
  return screens;
}

export function readPlan(name) { return readFileSync(join(plansDir, name), 'latin1'); }

export function artefactPath(name) {
  mkdirSync(artefactDir, { recursive: true });
  return join(artefactDir, name);
}

// Nothing may be fetched: only the page's own file, and the program that is
// inlined in it as a data: URL.
export function foreignRequests(session) {
  return session.requests.filter((url) => url !== pageUrl && !url.startsWith('data:'));
}
