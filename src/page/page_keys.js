// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and touch: the keyboard's keys go to the program's key table and, as
// it reads them, to the run at the keyboard; a touch device's keyboard types
// into the unseen field over the grid, and the row of keys under it gives
// what that keyboard lacks. The hint to turn a phone, and "Start again".
'use strict';

KavoltPage.part(function keys(page) {
  const {element, bell} = page;
  const keysField = element('keys');
  const againButton = element('again');

  // The program's key table, asked directly: the run may be waiting for a
  // key just then, and ccall would wait for the run.
  const encoder = new TextEncoder();
  function readKey(module, key, code, modifiers) {
    const size = page.boundary.keys.textSize;
    const buffers = module._kavolt_dom_key_buffers();
    for (const [text, at] of [[key, buffers], [code, buffers + size]]) {
      const {written} = encoder.encodeInto(text, module.HEAPU8.subarray(at, at + size - 1));
      module.HEAPU8[at + written] = 0;
    }
    return module._kavolt_read_dom_key(modifiers);
  }

  // A key for the run at the keyboard; false where the key table leaves it
  // to the browser. What it refuses beeps.
  function handKey(key, code, modifiers) {
    bell.wake();
    const run = page.current;
    if (!run || run.kind !== 'keyboard' || run.ended || !run.module) return false;
    const packed = readKey(run.module, key, code, modifiers);
    if (packed === page.boundary.keys.ignored) return false;
    if (packed === page.boundary.keys.refused) {
      bell.ring();
    } else {
      run.keysTyped = (run.keysTyped ?? 0) + 1;
      run.terminal.queue.push(packed);
    }
    return true;
  }

  const modifierBits = (event) => {
    const {ctrlBit, altBit, shiftBit, metaBit} = page.boundary.keys;
    return (event.ctrlKey ? ctrlBit : 0) | (event.altKey ? altBit : 0) | (event.shiftKey ? shiftBit : 0) |
        (event.metaKey ? metaBit : 0);
  };

  // Keys go to the program's key table; what it ignores stays the
  // browser's (F11, F12, Cmd shortcuts), and so do the fields and the
  // choice of the image's form in the bar.
  const barFields = ['csv-call', 'csv-first', 'csv-skip', 'csv-pack', 'image-format'].map(element);
  window.addEventListener('keydown', (event) => {
    if (barFields.includes(event.target) || event.isComposing || !page.boundary) return;
    if (handKey(event.key, event.code, modifierBits(event))) event.preventDefault();
  }, true);
  window.addEventListener('pointerdown', () => bell.wake(), true);

  // A touch device's keyboard types into the unseen field over the grid,
  // often without key events that name a key: what arrives there is handed
  // over as typed characters, and the field is emptied again.
  function handTyped() {
    const text = keysField.value;
    keysField.value = '';
    for (const character of text) handKey(character, '', 0);
  }
  keysField.addEventListener('input', (event) => {
    if (!event.isComposing) handTyped();
  });
  keysField.addEventListener('compositionend', handTyped);
  keysField.addEventListener('beforeinput', (event) => {
    const key = {deleteContentBackward: 'Backspace', deleteContentForward: 'Delete'}[event.inputType];
    if (key && handKey(key, key, 0)) event.preventDefault();
  });

  // The row of keys a phone keyboard lacks; pressing one leaves the focus
  // (and so the device's keyboard) where it is.
  for (const button of document.querySelectorAll('#touch-keys button')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      handKey(button.dataset.key, button.dataset.code, button.dataset.ctrl ? page.boundary.keys.ctrlBit : 0);
    });
  }

  // Where the program waits for any one key, a tap on the screen (or a
  // click) is that key, and on a touch device the bar says so; where it
  // waits for a line, the bar says how to type. (A keyboard's user presses
  // a key as the screen itself asks.)
  const sayHowToGoOn = (any) => {
    if (page.touch) page.say(any ? page.words.tapToGoOn : page.words.tapToType);
  };
  page.on('runStarted', (run) => {
    if (run.kind === 'keyboard') run.terminal.onAnyKey = sayHowToGoOn;
  });
  keysField.addEventListener('click', () => {
    const run = page.current;
    if (run && run.terminal.anyKey && !run.ended) handKey('Enter', 'Enter', 0);
  });

  // On a phone held upright, whether it held sideways would give larger
  // cells: there the row of keys and the bar take a line each, about two
  // keys high.
  // Measured only where the hint can show: elsewhere a run's start and end
  // lay nothing out before the browser does.
  function largerSideways() {
    const ratio = window.devicePixelRatio || 1;
    const space = element('terminal').getBoundingClientRect();
    const keyHeight = document.querySelector('#touch-keys button').getBoundingClientRect().height;
    const now = page.grid.cellWidthFor(space.width * ratio, space.height * ratio);
    return page.grid.cellWidthFor(window.innerHeight * ratio, (window.innerWidth - 2.5 * keyHeight) * ratio) > now;
  }
  function hintSideways() {
    const typing = page.current && page.current.kind === 'keyboard' && !page.current.ended;
    element('turn-hint').hidden = !(typing && page.touch && window.innerHeight > window.innerWidth && largerSideways());
  }
  page.on('ready', () => {
    new ResizeObserver(hintSideways).observe(element('terminal'));
    hintSideways();
  });

  page.on('runStarted', (run) => {
    document.body.classList.toggle('typing', run.kind === 'keyboard');
    hintSideways();
  });
  page.on('runEnded', () => {
    document.body.classList.remove('typing');
    hintSideways();
    againButton.hidden = false;
    if (document.activeElement === keysField || document.activeElement === document.body) againButton.focus();
  });
  againButton.addEventListener('click', () => {
    againButton.blur();
    page.startAtKeyboard();
  });
});
