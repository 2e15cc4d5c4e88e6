// SPDX-License-Identifier: GPL-3.0-or-later
// The page's half of the web terminal: the grid that draws the console's
// cells, its text for a screen reader, the bell, and the key queue of one run. The program's half
// (web_terminal.cpp) hands over whole screens and asks for keys; every rule
// of what a cell or a key means stays there, and the sizes and codes that
// cross over come from the module (its boundary object).
'use strict';

const KavoltTerminal = (() => {
  // The PC's 16 text colours.
  const Palette = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  // How long the bell sounds.
  const BellSeconds = 0.25;
  // The PC's cursor and blinking text take turns at about these rates.
  const CursorPhaseMs = 267;
  const FontFamily = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, "Courier New", monospace';

  // What the console shows: the character codes and attribute bytes of the
  // cells, whose layout (`attribute`: the foreground's mask, the
  // background's shift and mask, the blink bit, a blank cell's byte) comes
  // from the program, as does the glyph table; and the cursor.
  class Grid {
    constructor(canvas, {columns, rows, cellCount, attribute}) {
      this.canvas = canvas;
      this.columns = columns;
      this.rows = rows;
      this.layoutOfAttribute = attribute;
      this.context = canvas.getContext('2d', { alpha: false });
      this.glyphs = new Array(256).fill(' ');
      this.codes = new Uint8Array(cellCount);
      this.attributes = new Uint8Array(cellCount);
      this.cursor = { row: 1, column: 1, visible: false };
      this.drawn = new Int32Array(cellCount).fill(-1);
      // When the page first had a screen to show (its opening time).
      this.firstPresentAt = null;
      this.phase = 0;
      this.timer = null;
      this.frameAsked = false;
      this.drewThisFrame = false;
      this.layout(canvas.parentElement.getBoundingClientRect());
      this.clear();
      // The space changes with the window and with the page around it (the
      // bar's lines, the panel under it): laid out anew from the size the
      // browser's own layout found, never by asking for one on a run's path.
      new ResizeObserver(([entry]) => this.layout(entry.contentRect)).observe(canvas.parentElement);
    }

    setGlyphs(codePoints) {
      for (let code = 0; code < 256; ++code) this.glyphs[code] = String.fromCodePoint(codePoints[code]);
      this.drawn.fill(-1);
    }

    // The width in device pixels of the largest whole cell, twice as high as
    // wide, at which all cells fit `width` x `height` device pixels.
    cellWidthFor(width, height) {
      return Math.max(4, Math.floor(Math.min(width / this.columns, height / (2 * this.rows))));
    }

    // The largest whole cell at which the grid fits the space the page
    // leaves (`space`: its width and height), in whole device pixels, so
    // that a phone's screen is used as far as it goes; the canvas has
    // device pixels.
    layout(space) {
      // Hidden (a run's end gives its room away): laid out once it is shown.
      if (space.width === 0 || space.height === 0) return;
      const ratio = window.devicePixelRatio || 1;
      const deviceWidth = this.cellWidthFor(space.width * ratio, space.height * ratio);
      this.cellWidth = deviceWidth / ratio;
      this.cellHeight = (2 * deviceWidth) / ratio;
      this.canvas.style.width = `${(deviceWidth * this.columns) / ratio}px`;
      this.canvas.style.height = `${(2 * deviceWidth * this.rows) / ratio}px`;
      // Centred on whole device pixels: at a fraction of one the browser
      // would resample the whole grid and blur every glyph.
      const centred = (room, size) => Math.floor((room * ratio - size) / 2) / ratio;
      this.canvas.style.left = `${centred(space.width, deviceWidth * this.columns)}px`;
      this.canvas.style.top = `${centred(space.height, 2 * deviceWidth * this.rows)}px`;
      this.canvas.width = deviceWidth * this.columns;
      this.canvas.height = 2 * deviceWidth * this.rows;
      this.context.setTransform(ratio, 0, 0, ratio, 0, 0);
      // The font as large as a cell allows, in width and in height.
      const context = this.context;
      context.font = `100px ${FontFamily}`;
      const sample = context.measureText('M');
      const advance = sample.width / 100;
      const tall = (sample.fontBoundingBoxAscent + sample.fontBoundingBoxDescent) / 100 || 1.2;
      const size = Math.floor(Math.min(this.cellWidth / advance, this.cellHeight / tall));
      context.font = `${size}px ${FontFamily}`;
      context.textBaseline = 'alphabetic';
      context.textAlign = 'center';
      const metrics = context.measureText('M');
      const ascent = metrics.fontBoundingBoxAscent || size * 0.8;
      const descent = metrics.fontBoundingBoxDescent || size * 0.2;
      this.baseline = Math.round((this.cellHeight - ascent - descent) / 2 + ascent);
      this.drawn.fill(-1);
      this.draw();
    }

    // At most one screen is drawn a frame: the first at once (a key's
    // answer shows in the next frame), any after it in the same frame when
    // the browser next shows one. A plan file's run presents many screens
    // between two frames, and only the last of them is ever seen.
    present(codes, attributes, row, column, visible) {
      const before = this.cursor;
      this.codes.set(codes);
      this.attributes.set(attributes);
      this.cursor = { row, column, visible };
      // A moved cursor shows at once, as a key is typed.
      if (before.row !== row || before.column !== column || before.visible !== visible) this.phase = 0;
      if (this.drewThisFrame) this.drawAtNextFrame();
      else this.drawOnce();
      this.mirror?.changed();
      // Since the page was opened: the program presents only when it waits
      // for a key, so the first is the first complete screen.
      this.firstPresentAt ??= performance.now();
      this.keepBlinking();
    }

    // Blank cells in the PC's light grey on black, no cursor.
    clear() {
      this.codes.fill(32);
      this.attributes.fill(this.layoutOfAttribute.blank);
      this.showEnded();
      this.mirror?.changed();
    }

    // A run that has ended waits for nothing: no cursor.
    showEnded() {
      this.cursor = {...this.cursor, visible: false};
      this.keepBlinking();
      this.draw();
    }

    // Draws now, and counts it as this frame's draw.
    drawOnce() {
      this.draw();
      this.drewThisFrame = true;
      requestAnimationFrame(() => {
        this.drewThisFrame = false;
      });
    }

    drawAtNextFrame() {
      if (this.frameAsked) return;
      this.frameAsked = true;
      requestAnimationFrame(() => {
        this.frameAsked = false;
        this.drawOnce();
      });
    }

    // Draws every cell that differs from what the canvas shows.
    draw() {
      const cursorIndex = this.cursor.visible ? (this.cursor.row - 1) * this.columns + (this.cursor.column - 1) : -1;
      const cursorOn = this.phase % 2 === 0;
      const blinkOn = Math.floor(this.phase / 2) % 2 === 0;
      for (let index = 0; index < this.codes.length; ++index) {
        const attribute = this.attributes[index];
        const textShown = !(attribute & this.layoutOfAttribute.blinkBit) || blinkOn;
        const withCursor = index === cursorIndex && cursorOn;
        const look = (this.codes[index] << 8) | attribute | (textShown ? 0 : 1 << 16) | (withCursor ? 1 << 17 : 0);
        if (this.drawn[index] === look) continue;
        this.drawn[index] = look;
        this.drawCell(index, textShown, withCursor);
      }
    }

    drawCell(index, textShown, withCursor) {
      const context = this.context;
      const x = (index % this.columns) * this.cellWidth;
      const y = Math.floor(index / this.columns) * this.cellHeight;
      const {foreground, background} = this.colours(this.attributes[index]);
      context.fillStyle = Palette[background];
      context.fillRect(x, y, this.cellWidth, this.cellHeight);
      const glyph = this.glyphs[this.codes[index]];
      context.fillStyle = Palette[foreground];
      if (textShown && glyph !== ' ') context.fillText(glyph, x + this.cellWidth / 2, y + this.baseline);
      // The PC's underline cursor: the cell's two bottom lines of sixteen.
      if (withCursor) {
        const thickness = Math.max(2, Math.round(this.cellHeight / 8));
        context.fillRect(x, y + this.cellHeight - thickness, this.cellWidth, thickness);
      }
    }

    // An attribute byte's colours, by number, and whether it blinks.
    colours(attribute) {
      const {foregroundMask, backgroundShift, backgroundMask, blinkBit} = this.layoutOfAttribute;
      return {
        foreground: attribute & foregroundMask,
        background: (attribute >> backgroundShift) & backgroundMask,
        blink: (attribute & blinkBit) !== 0,
      };
    }

    // The cursor blinks while it is shown, and so do blinking cells.
    keepBlinking() {
      const {blinkBit} = this.layoutOfAttribute;
      const needed = this.cursor.visible || this.attributes.some((attribute) => attribute & blinkBit);
      if (needed && this.timer === null) {
        this.timer = setInterval(() => {
          this.phase = (this.phase + 1) % 4;
          this.draw();
        }, CursorPhaseMs);
      } else if (!needed && this.timer !== null) {
        clearInterval(this.timer);
        this.timer = null;
        this.phase = 0;
        this.drawAtNextFrame();
      }
    }
  }

  // The grid's text for a screen reader, which a canvas alone never
  // reaches: the current screen's lines in the accessibility tree, and,
  // announced politely, what changed there: the line of the cursor (its
  // prompt and the field being typed) where only that changed, or the new
  // screen whole. At most once a frame, from the grid's model, as the
  // browser shows it: a plan file's run passes many screens a frame.
  class ScreenMirror {
    constructor(grid, screenNode, lineNode) {
      this.grid = grid;
      this.lineNode = lineNode;
      this.lines = [];
      for (let row = 0; row < grid.rows; ++row) {
        const line = document.createElement('p');
        line.hidden = true;  // an empty row says nothing
        screenNode.append(line);
        this.lines.push(line);
      }
      this.shown = new Array(grid.rows).fill('');
      this.cursorRow = -1;
      this.asked = false;
      grid.mirror = this;
    }

    changed() {
      if (this.asked) return;
      this.asked = true;
      requestAnimationFrame(() => {
        this.asked = false;
        this.update();
      });
    }

    update() {
      const {grid} = this;
      const texts = [];
      for (let row = 0; row < grid.rows; ++row) {
        let text = '';
        for (let column = 0; column < grid.columns; ++column) text += grid.glyphs[grid.codes[row * grid.columns + column]];
        texts.push(text.trimEnd());
      }
      const changedRows = texts.flatMap((text, row) => (text === this.shown[row] ? [] : [row]));
      for (const row of changedRows) {
        this.lines[row].textContent = texts[row];
        this.lines[row].hidden = texts[row] === '';
      }
      const cursorRow = grid.cursor.visible ? grid.cursor.row - 1 : -1;
      const onlyCursorLine = changedRows.length === 0 ? cursorRow !== this.cursorRow
                                                     : changedRows.length === 1 && changedRows[0] === cursorRow;
      if (onlyCursorLine && cursorRow >= 0) this.lineNode.textContent = texts[cursorRow];
      else if (changedRows.length > 0) this.lineNode.textContent = texts.filter((text) => text !== '').join('\n');
      this.shown = texts;
      this.cursorRow = cursorRow;
    }
  }

  // The console bell: a short square tone, as the PC speaker gives it.
  class Bell {
    constructor() {
      this.context = null;
      this.waking = false;
      this.owed = false;
      this.soundingUntil = 0;
    }

    // Browsers start sound only after the user has pressed something. The
    // first AudioContext takes tens of milliseconds to set up, so it is made
    // in a task of its own, after the key that woke it has been drawn; the
    // press still counts as the user's for a few seconds.
    wake() {
      if (this.waking || (this.context && this.context.state !== 'suspended')) return;
      this.waking = true;
      setTimeout(() => {
        this.waking = false;
        if (this.context === null && window.AudioContext) this.context = new AudioContext();
        if (this.context && this.context.state === 'suspended') this.context.resume();
        if (this.owed) this.tone();
        this.owed = false;
      }, 0);
    }

    // Rings that come while the bell still sounds are one ring, as a
    // terminal's bell takes them: ten thousand refused keys pasted at once
    // give one tone, not ten thousand at once.
    ring() {
      if (this.context === null) {
        // The key that rang it has just woken the bell: it sounds a moment later.
        if (this.waking) this.owed = true;
        return;
      }
      if (performance.now() < this.soundingUntil) return;
      this.tone();
    }

    tone() {
      if (this.context === null) return;
      // By the page's clock: an audio clock that does not run (no sound
      // device) would hold the bell silent after its first tone.
      this.soundingUntil = performance.now() + 1000 * BellSeconds;
      const oscillator = this.context.createOscillator();
      const gain = this.context.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.08;
      oscillator.connect(gain).connect(this.context.destination);
      const start = this.context.currentTime;
      oscillator.start(start);
      oscillator.stop(start + BellSeconds);
    }
  }

  // The keys of one run and the program's wait for them. Keys come already
  // read by the program's key table: character + 256 * scan code.
  class KeyQueue {
    constructor(noKey) {
      this.noKey = noKey;
      this.keys = [];
      this.waiter = null;
      this.closed = false;
    }

    push(packed) {
      if (this.closed) return;
      this.keys.push(packed);
      if (this.waiter) this.waiter();
    }

    take() {
      if (this.keys.length === 0) return this.noKey;
      return this.keys.shift();
    }

    // A key, or noKey once `timeout` milliseconds have passed (never for a
    // negative timeout). A closed queue's wait never ends: its run is over.
    wait(timeout) {
      if (this.keys.length > 0) return Promise.resolve(this.take());
      return new Promise((resolve) => {
        if (this.closed) return;
        let timer = null;
        this.waiter = () => {
          if (timer !== null) clearTimeout(timer);
          this.waiter = null;
          resolve(this.take());
        };
        if (timeout >= 0) {
          timer = setTimeout(() => {
            this.waiter = null;
            resolve(this.noKey);
          }, timeout);
        }
      });
    }

    close() {
      this.closed = true;
      this.keys = [];
      this.waiter = null;
    }
  }

  // What one run's program instance sees as Module.kavoltPage. A run that has
  // been replaced by a newer one draws nothing any more. `onAnyKey` hears
  // whether the program waits for any one key now.
  class RunTerminal {
    constructor(grid, speaker, isCurrent, noKey) {
      this.grid = grid;
      this.speaker = speaker;
      this.isCurrent = isCurrent;
      this.queue = new KeyQueue(noKey);
      this.anyKey = false;
      this.onAnyKey = () => {};
    }

    setGlyphs(codePoints) {
      if (this.isCurrent()) this.grid.setGlyphs(codePoints);
    }
    present(codes, attributes, row, column, visible) {
      if (this.isCurrent()) this.grid.present(codes, attributes, row, column, visible);
    }
    bell() {
      if (this.isCurrent()) this.speaker.ring();
    }
    takeKey() {
      return this.queue.take();
    }
    awaitKey(timeout) {
      return this.queue.wait(timeout);
    }
    expectAnyKey(any) {
      this.anyKey = any;
      if (this.isCurrent()) this.onAnyKey(any);
    }
  }

  return {Grid, ScreenMirror, Bell, KeyQueue, RunTerminal};
})();
