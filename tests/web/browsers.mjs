// SPDX-License-Identifier: GPL-3.0-or-later
// The browsers the page is tested in, behind the few operations the tests
// use: a tab opened offline at a size (as on a phone, in a language), keys
// pressed with their modifiers, text typed, taps and inserted text, the
// page's script run, elements read and used, files picked (given or on disk),
// downloads taken, screenshots, and the requests the tab made. Chromium is
// driven by playwright-core, Firefox by puppeteer-core over WebDriver BiDi,
// WebKit (Safari's engine) by a small WebDriver client of webkit_tab.mjs;
// all are the installed browsers, no driver downloads one. A test names no
// browser: KAVOLT_BROWSER picks it (chromium, firefox or webkit).
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { dispatchComposition } from './composition.mjs';
import { WebKitDrivers, WebKitTab } from './webkit_tab.mjs';

export const browserName = process.env.KAVOLT_BROWSER ?? 'chromium';

// What the browser of this run's driver can do that not every one can: a
// phone emulated (touch, three device pixels to a CSS pixel), and the page
// printed to a PDF. A test that needs one is skipped where it is missing.
export const browserCan = {
  phone: browserName !== 'webkit',
  print: browserName !== 'webkit',
};

// Modifier names as the tests write them ('Control+c', 'Shift+KeyA').
const splitCombination = (combination) => {
  const parts = combination.length > 1 ? combination.split('+') : [combination];
  return { modifiers: parts.slice(0, -1), key: parts.at(-1) };
};

// What both tabs share: the requests, errors and dialogs seen (both drivers
// name these events alike), and what the page's own script reads.
class Tab {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.requests = [];
    this.errors = [];
    // The browser's own dialogs (alert, confirm, prompt), each answered as
    // a person would who clicks OK where `acceptDialogs`, else Cancel.
    this.dialogs = [];
    this.acceptDialogs = false;
    page.on('request', (request) => this.requests.push(request.url()));
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('dialog', async (dialog) => {
      this.dialogs.push({ type: dialog.type(), message: dialog.message() });
      await (this.acceptDialogs ? dialog.accept() : dialog.dismiss());
    });
  }

  addInitScript(script) { return this.page.addInitScript(script); }
  goto(url) { return this.page.goto(url); }
  evaluate(script, argument) { return this.page.evaluate(script, argument); }
  type(text) { return this.page.keyboard.type(text); }
  click(selector) { return this.page.click(selector); }
  screenshot() { return this.page.screenshot(); }

  textContent(selector) { return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector); }
  inputValue(selector) { return this.evaluate((s) => document.querySelector(s).value, selector); }
  attribute(selector, name) { return this.evaluate(([s, n]) => document.querySelector(s)?.getAttribute(n) ?? null, [selector, name]); }
  count(selector) { return this.evaluate((s) => document.querySelectorAll(s).length, selector); }
}

// A phone as Chromium emulates one: touch, a mobile viewport, three device
// pixels to a CSS pixel.
const Phone = { isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

class ChromiumTab extends Tab {
  // `phone`: as on a touch phone; `locale`: the browser's language.
  static async open(browser, { viewport, phone = false, locale }) {
    // Offline, as on a machine without a network.
    const context = await browser.newContext({
      viewport, acceptDownloads: true, offline: true, ...(phone ? Phone : {}), ...(locale ? { locale } : {}),
    });
    return new ChromiumTab(context, await context.newPage());
  }

  constructor(context, page) {
    super(context, page);
    this.started = [];
    page.on('download', (download) => this.started.push(download));
  }

  // Playwright's US layout cannot name a key of another layout (é, €): the
  // browser's own input pipeline gets it as a key press instead.
  async press(combination) {
    const { key } = splitCombination(combination);
    if ([...key].length === 1 && key.charCodeAt(0) > 0x7e) {
      this.cdp ??= await this.context.newCDPSession(this.page);
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code: '', text: key });
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code: '' });
      return;
    }
    await this.page.keyboard.press(combination);
  }

  fill(selector, value) { return this.page.fill(selector, value); }
  // A finger's tap, and text that a touch keyboard inserts without key events.
  tap(selector) { return this.page.tap(selector); }
  insertText(text) { return this.page.keyboard.insertText(text); }
  // Text composed as a phone's keyboard (or an input method) composes it:
  // each of `parts` the composition so far, the last one committed.
  async compose(parts) {
    this.cdp ??= await this.context.newCDPSession(this.page);
    for (const text of parts) {
      await this.cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    }
    await this.cdp.send('Input.insertText', { text: parts.at(-1) });
  }
  // A touch keyboard's backspace as many send it: a key event that names
  // no key (229, "Unidentified"), and the editing command it stands for,
  // which the browser turns into a deleteContentBackward input.
  async touchBackspace() {
    this.cdp ??= await this.context.newCDPSession(this.page);
    const unnamed = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 };
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unnamed, commands: ['deleteBackward'] });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unnamed });
  }
  isVisible(selector) { return this.page.isVisible(selector); }
  boundingBox(selector) { return this.page.locator(selector).boundingBox(); }
  // The page as the browser's accessibility tree has it, as text (what a
  // screen reader reads).
  accessibleText() { return this.page.locator('body').ariaSnapshot(); }
  setViewport(viewport) { return this.page.setViewportSize(viewport); }
  // The page as a printer gets it (print styles), or as the screen again.
  // The page as a printer gets it (print styles), or as the screen again;
  // false where the driver cannot.
  async emulatePrint(on) {
    await this.page.emulateMedia({ media: on ? 'print' : 'screen' });
    return true;
  }
  // The page printed, as a PDF, in the page size its print styles ask for.
  printed() { return this.page.pdf({ preferCSSPageSize: true, printBackground: true }); }

  pickFile(selector, name, bytes) {
    return this.page.setInputFiles(selector, { name, mimeType: 'application/octet-stream', buffer: bytes });
  }
  pickFileOnDisk(selector, path) { return this.page.setInputFiles(selector, path); }

  // The downloads so far, in the order they started: { name, bytes() }.
  async downloads() {
    return this.started.map((download) => ({
      name: download.suggestedFilename(),
      bytes: async () => readFileSync(await download.path()),
    }));
  }

  close() { return this.context.close(); }
}

// Firefox has no phone of its own to emulate, nor a language for each
// context: its preferences make it a touch device (a coarse pointer, touch
// points) and give it a language, for the whole browser. So each such
// setting gets a Firefox of its own, launched when a tab first asks for it.
class Firefoxes {
  constructor() { this.running = new Map(); }

  for({ phone = false, locale } = {}) {
    const key = `${phone} ${locale ?? ''}`;
    if (!this.running.has(key)) {
      const preferences = {
        ...(phone ? { 'dom.maxtouchpoints.testing.value': 5, 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 } : {}),
        ...(locale ? { 'intl.accept_languages': locale } : {}),
      };
      this.running.set(key, puppeteer.launch({
        browser: 'firefox', executablePath: process.env.KAVOLT_FIREFOX ?? '/usr/bin/firefox-esr', headless: true,
        extraPrefsFirefox: preferences,
      }));
    }
    return this.running.get(key);
  }

  async close() {
    await Promise.all([...this.running.values()].map(async (browser) => (await browser).close()));
  }
}

class FirefoxTab extends Tab {
  // A phone: touch, as Firefoxes sets it up, and three device pixels to a
  // CSS pixel.
  static async open(firefoxes, { viewport, phone = false, locale }) {
    const browser = await firefoxes.for({ phone, locale });
    const folder = mkdtempSync(join(tmpdir(), 'kavolt-firefox-'));
    mkdirSync(join(folder, 'downloads'));
    const context = await browser.createBrowserContext({
      downloadBehavior: { policy: 'allow', downloadPath: join(folder, 'downloads') },
    });
    const page = await context.newPage();
    await page.setOfflineMode(true);
    await page.setViewport({ ...viewport, ...(phone ? { deviceScaleFactor: 3 } : {}) });
    return new FirefoxTab(context, page, folder);
  }

  constructor(context, page, folder) {
    super(context, page);
    this.folder = folder;
  }

  addInitScript(script) { return this.page.evaluateOnNewDocument(script); }

  async press(combination) {
    const { modifiers, key } = splitCombination(combination);
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of modifiers.reverse()) await this.page.keyboard.up(modifier);
  }

  fill(selector, value) { return this.page.locator(selector).fill(value); }
  // A finger's tap, and text that a touch keyboard inserts without key
  // events (as puppeteer itself inserts text over WebDriver BiDi).
  tap(selector) { return this.page.tap(selector); }
  insertText(text) { return this.page.evaluate((inserted) => document.execCommand('insertText', false, inserted), text); }
  // Text composed as a phone's keyboard composes it: WebDriver BiDi has no
  // input method, so its events are dispatched to the field that has the
  // focus, in the order Chromium's own composition gives them.
  compose(parts) { return this.page.evaluate(dispatchComposition, parts); }
  // A touch keyboard's backspace that names no key: WebDriver BiDi cannot
  // send the editing command, so its deleteContentBackward input is
  // dispatched to the field that has the focus, as the browser would.
  touchBackspace() {
    return this.page.evaluate(() => {
      const target = document.activeElement;
      for (const type of ['keydown', 'keyup']) {
        target.dispatchEvent(new KeyboardEvent(type, { key: 'Unidentified', keyCode: 229, bubbles: true, cancelable: true }));
        if (type === 'keydown') {
          target.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', bubbles: true, cancelable: true }));
        }
      }
    });
  }
  async isVisible(selector) { return (await (await this.page.$(selector))?.isVisible()) ?? false; }
  // WebDriver BiDi gives no snapshot of the accessibility tree yet, but
  // finds nodes by their role in it: the text of what the tree holds as
  // paragraphs.
  async accessibleText() {
    const lines = [];
    for (const node of await this.page.$$('::-p-aria([role="paragraph"])')) {
      lines.push(await node.evaluate((paragraph) => paragraph.textContent));
    }
    return lines.join('\n');
  }
  async boundingBox(selector) { return (await this.page.$(selector)).boundingBox(); }
  setViewport(viewport) { return this.page.setViewport(viewport); }
  // WebDriver BiDi has no media emulation yet; printing it has.
  async emulatePrint() { return false; }
  async printed() { return Buffer.from(await this.page.pdf({ preferCSSPageSize: true, printBackground: true })); }

  // A picked file has to be on disk under its own name, and stay there
  // until the page has read it, a moment after it was picked.
  async pickFile(selector, name, bytes) {
    const pickedFolder = mkdtempSync(join(this.folder, 'picked-'));
    writeFileSync(join(pickedFolder, name), bytes);
    await this.pickFileOnDisk(selector, join(pickedFolder, name));
  }
  async pickFileOnDisk(selector, path) { await (await this.page.$(selector)).uploadFile(path); }

  // Firefox saves each download in the context's folder, a second one of
  // the same name as "NAME(1).EXT"; a file is whole once its ".part" is
  // gone, and not while it is still the empty placeholder that Firefox may
  // make a moment before the ".part" (the page offers no empty file). In
  // the order they were saved: { name, bytes() }.
  // A file that Firefox renames between the listing and its look (its
  // temporary name) is not there yet.
  async downloads() {
    const folder = join(this.folder, 'downloads');
    const names = readdirSync(folder);
    const found = names.map((name) => ({ name, stat: statSync(join(folder, name), { throwIfNoEntry: false }) }));
    const whole = found.filter(({ name, stat }) => stat && stat.size > 0 && !name.endsWith('.part') &&
                                                   !names.includes(`${name}.part`));
    const saved = whole.map(({ name, stat }) => ({ name, at: stat.mtimeMs }));
    saved.sort((a, b) => a.at - b.at);
    return saved.map(({ name }) => ({
      name: name.replace(/\(\d+\)(?=\.[^.]*$|$)/, ''),
      bytes: async () => readFileSync(join(folder, name)),
    }));
  }

  async close() {
    try {
      await this.context.close();
    } finally {
      if (existsSync(this.folder)) rmSync(this.folder, { recursive: true, force: true });
    }
  }
}

const Browsers = {
  chromium: {
    // Root may not use the sandbox; the page needs nothing from it.
    launch: () => chromium.launch({ executablePath: process.env.KAVOLT_CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] }),
    Tab: ChromiumTab,
  },
  firefox: {
    launch: async () => new Firefoxes(),
    Tab: FirefoxTab,
  },
  webkit: {
    launch: async () => new WebKitDrivers(),
    Tab: WebKitTab,
  },
};

// The browser of this run: newTab() opens one in a context of its own.
export async function launchBrowser() {
  const kind = Browsers[browserName];
  if (!kind) throw new Error(`KAVOLT_BROWSER=${browserName}: no such browser here (${Object.keys(Browsers).join(', ')})`);
  const browser = await kind.launch();
  return {
    name: browserName,
    newTab: (options) => kind.Tab.open(browser, options),
    close: () => browser.close(),
  };
}
