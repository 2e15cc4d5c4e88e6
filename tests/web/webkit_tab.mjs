// SPDX-License-Identifier: GPL-3.0-or-later
// WebKit, Safari's engine, as Debian ships it: WebKitWebDriver drives its
// MiniBrowser on a display of its own (xvfb-run) with a session bus of its
// own (dbus-run-session). The driver speaks W3C WebDriver classic only (no
// BiDi), so this is a small client of it over HTTP, with the operations of
// the other browsers' tabs (browsers.mjs). What classic WebDriver lacks is
// made up for in the page, as close to the browser's own as it can be:
// - no init scripts: the page is opened from a copy of its file whose head
//   runs the tab's scripts first (the page's policy lets inline scripts run);
// - no file picking (the driver waits for a file chooser that MiniBrowser
//   never shows): the file is given to the picker as a drop gives it, in a
//   DataTransfer, and the picker's change event follows;
// - no record of the page's errors: the tab's first script keeps them;
// - no requests seen: the page's own policy, which refuses every fetch,
//   records what it refused (harness.mjs), and that is checked instead;
// - a dialog: the next command finds it open; it is answered there, its
//   type as the page's first script saw it asked;
// - downloads: MiniBrowser saves them, but shows each in a bar of its own
//   that slides in under the page a moment later and takes from its
//   height, so the tab takes each as the browser is handed it (the link
//   clicked, the name and bytes it offers) and the browser saves none.
// The driver drives one session at a time, so each tab has a driver, a
// display and a home folder of its own.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { dispatchComposition } from './composition.mjs';

const driverPath = process.env.KAVOLT_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.KAVOLT_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// WebDriver's code points for the keys the tests name.
const Keys = {
  Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Escape: '\uE00C', Delete: '\uE017', Insert: '\uE016',
  Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', ' ': ' ',
  F1: '\uE031', F2: '\uE032', F3: '\uE033', F4: '\uE034', F5: '\uE035', F6: '\uE036',
  F7: '\uE037', F8: '\uE038', F9: '\uE039', F10: '\uE03A', F11: '\uE03B', F12: '\uE03C',
};
// A key as the tests write it ('Enter', 'Control', 'KeyA', 'Digit1', 'x').
const keyValue = (name, shifted) => {
  if (Keys[name]) return Keys[name];
  const letter = /^Key([A-Z])$/.exec(name);
  if (letter) return shifted ? letter[1] : letter[1].toLowerCase();
  const digit = /^Digit(\d)$/.exec(name);
  if (digit) return digit[1];
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key for ${name}`);
};
const keyStrokes = (values) => values.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);

const freePort = () => new Promise((done, failed) => {
  const server = createServer();
  server.once('error', failed);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => done(port));
  });
});

// The process groups of the drivers still running: each driver runs in a
// group of its own (its display and bus would outlive it otherwise), which
// is ended with this process however it ends, a failed test's or ended by a
// signal (a test's time running out) included.
const runningGroups = new Set();
const endGroups = () => {
  for (const group of runningGroups) {
    try {
      process.kill(-group, 'SIGKILL');
    } catch {
      // gone already
    }
  }
  runningGroups.clear();
};
process.once('exit', endGroups);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    endGroups();
    process.kill(process.pid, signal);
  });
}

// One WebKitWebDriver, for one tab (it drives one session at a time), on a
// display and session bus of its own, speaking `locale`, at home in `home`.
class WebKitDriver {
  static async start(locale, home) {
    for (let attempt = 1; ; ++attempt) {
      const port = await freePort();
      // xvfb-run's search for a free display starts at a number of this
      // process's own, so that runs side by side rarely try the same one.
      const firstDisplay = 100 + ((process.pid * 7 + attempt * 13) % 800);
      const language = locale ? locale.replace('-', '_') : 'C';
      const child = spawn('xvfb-run', ['-a', '-n', String(firstDisplay), '-s', '-screen 0 2560x1600x24 -nolisten tcp',
        'dbus-run-session', '--', driverPath, '--host=127.0.0.1', `--port=${port}`], {
        detached: true, stdio: ['ignore', 'ignore', 'pipe'],
        env: {
          ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'),
          LANGUAGE: language, LANG: locale ? `${language}.UTF-8` : 'C.UTF-8', LC_ALL: '',
          // Root may not use the sandbox; the page needs nothing from it.
          ...(process.getuid?.() === 0 ? { WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' } : {}),
        },
      });
      let said = '';
      child.stderr.on('data', (data) => { said = (said + data).slice(-4000); });
      const driver = new WebKitDriver(child, `http://127.0.0.1:${port}`);
      if (await driver.ready()) return driver;
      await driver.close();
      if (attempt === 3) throw new Error(`WebKitWebDriver did not start: ${said}`);
    }
  }

  constructor(child, url) {
    this.child = child;
    this.url = url;
    this.ended = false;
    runningGroups.add(child.pid);
    child.once('exit', () => { this.ended = true; });
  }

  async ready() {
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline && !this.ended) {
      try {
        const status = await this.command('GET', '/status');
        if (status.ready) return true;
      } catch {
        // not listening yet
      }
      await pause(20);
    }
    return false;
  }

  // One WebDriver command: its value, or an error carrying WebDriver's name of it.
  async command(method, path, body) {
    const response = await fetch(this.url + path, {
      method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) {
      const error = new Error(`WebKit: ${path.replace(/^\/session\/[^/]+/, '')}: ${value.error}: ${value.message}`);
      error.webdriver = value.error;
      throw error;
    }
    return value;
  }

  // A new MiniBrowser.
  async newSession() {
    const { sessionId } = await this.command('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
          unhandledPromptBehavior: 'ignore',
          timeouts: { script: 60000, pageLoad: 60000, implicit: 0 },
        },
      },
    });
    return sessionId;
  }

  // The driver, its browser, display and bus, all one process group.
  async close() {
    const signal = (name) => {
      try {
        process.kill(-this.child.pid, name);
      } catch {
        // gone already
      }
    };
    if (!this.ended) signal('SIGTERM');
    const deadline = Date.now() + 5000;
    while (!this.ended && Date.now() < deadline) await pause(20);
    // What of the group outlived its first process.
    signal('SIGKILL');
    runningGroups.delete(this.child.pid);
  }
}

// The tabs of one test run, each with its own driver; closed with it.
export class WebKitDrivers {
  constructor() { this.open = new Set(); }

  async close() { await Promise.all([...this.open].map((tab) => tab.close())); }
}

// Run in the page before its own scripts: the page's errors, the kind of
// each dialog it opens and its downloads, kept for the tab.
function recordForTab() {
  const tab = { errors: [], dialogs: [], downloads: [] };
  // Each download as the browser is handed it: the link's name and bytes,
  // from the blob its address was made for (the page's policy lets it
  // fetch nothing, blobs included).
  const blobs = new Map();
  const makeAddress = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const address = makeAddress(blob);
    blobs.set(address, blob);
    return address;
  };
  window.addEventListener('click', (event) => {
    const link = event.target instanceof Element ? event.target.closest('a[download]') : null;
    if (!link) return;
    event.preventDefault();
    const saved = { name: link.download, bytes: null };
    tab.downloads.push(saved);
    blobs.get(link.href).arrayBuffer().then((bytes) => { saved.bytes = [...new Uint8Array(bytes)]; });
  }, true);
  window.kavoltWebKitTab = tab;
  window.addEventListener('error', (event) => tab.errors.push(event.message.replace(/^Uncaught /, '')));
  window.addEventListener('unhandledrejection', (event) => tab.errors.push(String(event.reason?.message ?? event.reason)));
  for (const type of ['alert', 'confirm', 'prompt']) {
    const asked = window[type].bind(window);
    window[type] = (...args) => {
      tab.dialogs.push(type);
      return asked(...args);
    };
  }
}

export class WebKitTab {
  // `phone`: no phone can be emulated here (the tests that need one ask
  // browserCan.phone); `locale`: the browser's language.
  static async open(drivers, { viewport, phone = false, locale }) {
    if (phone) throw new Error('WebKit\'s driver emulates no phone');
    const folder = mkdtempSync(join(tmpdir(), 'kavolt-webkit-'));
    let driver = null;
    try {
      driver = await WebKitDriver.start(locale, folder);
      const tab = new WebKitTab(drivers, driver, await driver.newSession(), folder);
      drivers.open.add(tab);
      await tab.setViewport(viewport);
      return tab;
    } catch (error) {
      await driver?.close();
      rmSync(folder, { recursive: true, force: true });
      throw error;
    }
  }

  constructor(drivers, driver, session, folder) {
    this.drivers = drivers;
    this.driver = driver;
    this.session = `/session/${session}`;
    this.folder = folder;
    this.requests = [];
    this.errors = [];
    this.dialogs = [];
    this.acceptDialogs = false;
    this.initScripts = [recordForTab];
    this.saved = [];
  }

  // A command of this session; a dialog the page opened meanwhile is
  // answered first, as a person would, and the command tried again.
  async command(method, path, body) {
    for (;;) {
      try {
        return await this.driver.command(method, this.session + path, body);
      } catch (error) {
        if (error.webdriver !== 'unexpected alert open') throw error;
        await this.answerDialog();
      }
    }
  }

  async answerDialog() {
    const message = await this.driver.command('GET', `${this.session}/alert/text`);
    await this.driver.command('POST', `${this.session}/alert/${this.acceptDialogs ? 'accept' : 'dismiss'}`, {});
    const type = await this.run(() => window.kavoltWebKitTab?.dialogs.shift() ?? 'alert');
    this.dialogs.push({ type, message });
  }

  addInitScript(script) { this.initScripts.push(script); }

  // The page from a copy of its file whose head runs the tab's scripts first.
  async goto(url) {
    const path = fileURLToPath(url);
    const scripts = this.initScripts.map((script) => `<script>(${script})();</script>`).join('\n');
    const copy = join(this.folder, basename(path));
    writeFileSync(copy, readFileSync(path, 'utf8').replace(/<head>/i, (head) => `${head}\n${scripts}`));
    await this.command('POST', '/url', { url: pathToFileURL(copy).href });
  }

  // `script` (a function) run in the page with `argument`; what it returns
  // or resolves to comes back as JSON. The page's errors since come along.
  async run(script, argument) {
    const args = argument === undefined ? [] : [argument];
    const result = await this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        const given = Array.prototype.slice.call(arguments, 0, arguments.length - 1);
        const errors = () => (window.kavoltWebKitTab ? window.kavoltWebKitTab.errors.splice(0) : []);
        Promise.resolve().then(() => (${script})(...given)).then(
          (value) => done({ value: value === undefined ? null : value, undefined: value === undefined, errors: errors() }),
          (error) => done({ thrown: String(error && error.message || error), errors: errors() }));`,
      args,
    });
    this.errors.push(...result.errors);
    if ('thrown' in result) throw new Error(`in the page: ${result.thrown}`);
    return result.undefined ? undefined : result.value;
  }

  evaluate(script, argument) { return this.run(script, argument); }

  keys(actions) { return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] }); }

  // One key with its modifiers ('Control+c', 'Shift+KeyA', 'Enter').
  async press(combination) {
    const parts = combination.length > 1 ? combination.split('+') : [combination];
    const modifiers = parts.slice(0, -1).map((name) => keyValue(name));
    const key = keyValue(parts.at(-1), parts.includes('Shift'));
    await this.keys([
      ...modifiers.map((value) => ({ type: 'keyDown', value })),
      { type: 'keyDown', value: key }, { type: 'keyUp', value: key },
      ...modifiers.reverse().map((value) => ({ type: 'keyUp', value })),
    ]);
  }

  type(text) { return this.keys(keyStrokes([...text])); }

  async element(selector) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return Object.values(found)[0];
  }

  // As the mouse clicks it: scrolled into view, a click at its middle, once
  // the element stands still for two frames and is what the mouse would
  // hit there (as the other drivers wait for it). The driver's own element click finds a <summary> not
  // interactable.
  async click(selector) {
    const deadline = Date.now() + 5000;
    let middle = null;
    for (;;) {
        middle = await this.run(async (s) => {
        const element = document.querySelector(s);
        if (!element) return null;
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const box = () => JSON.stringify(element.getBoundingClientRect());
        const before = box();
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const { x, y, width, height } = element.getBoundingClientRect();
        const [middleX, middleY] = [Math.floor(x + width / 2), Math.floor(y + height / 2)];
        const hit = document.elementFromPoint(middleX, middleY);
        const hits = box() === before && hit !== null && (element === hit || element.contains(hit));
        return { x: middleX, y: middleY, hits };
      }, selector);
      if (!middle) throw new Error(`WebKit: no element ${selector} to click`);
      if (middle.hits || Date.now() > deadline) break;
      await pause(25);
    }
    await this.command('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: middle.x, y: middle.y, origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
  }

  // No touch here: a tap is a click.
  tap(selector) { return this.click(selector); }

  // As a person who selects what the field holds and types over it: the
  // field's input events, as the browser's editing gives them.
  fill(selector, value) {
    return this.run(([s, text]) => {
      const field = document.querySelector(s);
      field.focus();
      field.select();
      if (text === '') document.execCommand('delete');
      else document.execCommand('insertText', false, text);
    }, [selector, value]);
  }

  // Text that a touch keyboard inserts without key events.
  insertText(text) { return this.run((inserted) => document.execCommand('insertText', false, inserted), text); }
  // Text composed as a phone's keyboard composes it, dispatched as the
  // other drivers without an input method do.
  compose(parts) { return this.run(dispatchComposition, parts); }
  // A touch keyboard's backspace that names no key, dispatched as the
  // other drivers without the editing command do.
  touchBackspace() {
    return this.run(() => {
      const target = document.activeElement;
      for (const type of ['keydown', 'keyup']) {
        target.dispatchEvent(new KeyboardEvent(type, { key: 'Unidentified', keyCode: 229, bubbles: true, cancelable: true }));
        if (type === 'keydown') {
          target.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', bubbles: true, cancelable: true }));
        }
      }
    });
  }

  textContent(selector) { return this.run((s) => document.querySelector(s)?.textContent ?? null, selector); }
  inputValue(selector) { return this.run((s) => document.querySelector(s).value, selector); }
  attribute(selector, name) { return this.run(([s, n]) => document.querySelector(s)?.getAttribute(n) ?? null, [selector, name]); }
  count(selector) { return this.run((s) => document.querySelectorAll(s).length, selector); }

  // Seen as the other drivers see it: a box that is not empty, not hidden.
  async isVisible(selector) {
    return this.run((s) => {
      const element = document.querySelector(s);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }

  async boundingBox(selector) {
    return this.run((s) => {
      const element = document.querySelector(s);
      if (!element || element.getClientRects().length === 0) return null;
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  }

  // The viewport, inside MiniBrowser's window and its toolbar: the window
  // is made larger by what its frame takes.
  async setViewport({ width, height }) {
    this.viewport = { width, height };
    for (let attempt = 0; attempt < 3; ++attempt) {
      const inner = await this.run(() => [window.innerWidth, window.innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const outer = await this.command('GET', '/window/rect');
      await this.command('POST', '/window/rect', {
        width: outer.width + width - inner[0], height: outer.height + height - inner[1],
      });
    }
    const inner = await this.run(() => [window.innerWidth, window.innerHeight]);
    if (inner[0] !== width || inner[1] !== height) throw new Error(`WebKit's viewport is ${inner.join(' x ')}, not ${width} x ${height}`);
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }
  async emulatePrint() { return false; }
  async printed() { throw new Error('WebKit\'s driver cannot print'); }

  // A file given to the picker as the browser gives a picked one: in the
  // picker's file list, and its change event.
  pickFile(selector, name, bytes) {
    return this.run(([s, fileName, content]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], fileName, { type: 'application/octet-stream' }));
      const picker = document.querySelector(s);
      picker.files = transfer.files;
      picker.dispatchEvent(new Event('input', { bubbles: true }));
      picker.dispatchEvent(new Event('change', { bubbles: true }));
    }, [selector, name, [...bytes]]);
  }
  pickFileOnDisk(selector, path) { return this.pickFile(selector, basename(path), readFileSync(path)); }

  // The downloads so far, in the order they were offered: { name, bytes() };
  // one is there once its bytes are.
  async downloads() {
    const offered = await this.run(() => {
      const downloads = window.kavoltWebKitTab?.downloads ?? [];
      const whole = [];
      for (const download of downloads) {
        if (download.bytes === null) break;
        whole.push(download);
      }
      downloads.splice(0, whole.length);
      return whole;
    });
    this.saved.push(...offered.map(({ name, bytes }) => ({ name, bytes: Buffer.from(bytes) })));
    return this.saved.map(({ name, bytes }) => ({ name, bytes: async () => bytes }));
  }

  async close() {
    if (!this.drivers.open.delete(this)) return;
    try {
      await this.driver.command('DELETE', this.session).catch(() => {});
    } finally {
      await this.driver.close();
      rmSync(this.folder, { recursive: true, force: true });
    }
  }
}
