// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: it compiles the program once, starts a run
// at once, hands the keyboard (or a touch device's keyboard and its row of
// keys) to it, offers the image that a run wrote, takes a file that is
// dropped or picked, and starts again on request. Each run is a fresh
// instance of the compiled program (createKavolt), so nothing of one run
// reaches the next.
'use strict';

(() => {
  const {Grid, Bell, RunTerminal} = KavoltTerminal;
  const element = (id) => document.getElementById(id);
  const words = KavoltWords(navigator.languages?.[0] ?? navigator.language);
  const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;

  const canvas = element('grid');
  const keysField = element('keys');
  const statusLine = element('status');
  const againButton = element('again');
  const picker = element('plan-picker');
  const callField = element('csv-call');
  const firstLocationField = element('csv-first');
  const skipUnusableBox = element('csv-skip');
  const formatChoice = element('image-format');
  const imageLinks = element('images');
  const transcriptPanel = element('transcript-panel');
  const bell = new Bell();
  let boundary = null;  // the values the program shares with the page
  let grid = null;

  let current = null;  // the run that owns the grid and the keyboard
  let runsStarted = 0;
  const images = [];   // every image offered here: { name, bytes }

  function say(text) {
    statusLine.textContent = text;
  }

  function putWords() {
    document.documentElement.lang = words.language;
    document.title = words.title;
    element('drop-hint').dataset.words = touch ? 'pickHint' : 'dropHint';
    for (const node of document.querySelectorAll('[data-words]')) node.textContent = words[node.dataset.words];
    for (const node of document.querySelectorAll('[data-words-label]')) {
      node.setAttribute('aria-label', words[node.dataset.wordsLabel]);
    }
    document.body.classList.toggle('touch', touch);
  }

  // The program, decoded and compiled once; each instance made from it.
  const compiledProgram = (() => {
    const source = element('kavolt_program');
    const binary = atob(source.textContent);
    source.remove();
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
    return WebAssembly.compile(bytes);
  })();

  async function newInstance(settings) {
    const compiled = await compiledProgram;
    return createKavolt({
      ...settings,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
    });
  }

  const call = (module, entry, types = [], values = []) => module.ccall(entry, 'number', types, values, {async: true});

  // A run: its kind ('keyboard', 'plan', 'image', 'csv' or 'large'), its
  // program instance, its end. `steps` drives the fresh instance and
  // returns the exit status; what the program prints goes to `run.out`.
  async function startRun(kind, steps) {
    if (current) current.terminal.queue.close();
    const run = {
      kind,
      id: ++runsStarted,
      ended: false,
      status: null,
      transcript: [],
      table: [],
      messages: [],
      notes: [],
      plan: null,
    };
    run.out = run.transcript;
    run.terminal = new RunTerminal(grid, bell, () => current === run, boundary.noKey);
    current = run;
    againButton.hidden = true;
    canvas.classList.remove('ended');
    for (const id of ['transcript', 'messages', 'made-plan']) element(id).textContent = '';
    for (const id of ['messages-heading', 'transcript-label', 'plan-details']) element(id).hidden = true;
    transcriptPanel.hidden = kind === 'keyboard';
    document.body.classList.toggle('typing', kind === 'keyboard');
    // A file's run starts on an empty screen: the one before was another run's.
    if (kind !== 'keyboard') grid.clear();
    try {
      run.module = await newInstance({
        kavoltPage: run.terminal,
        print: (line) => run.out.push(line),
        printErr: (line) => run.messages.push(line),
      });
      if (current !== run) return;
      finish(run, await steps(run.module, run));
    } catch (error) {
      run.messages.push(`kavolt: ${error && error.message ? error.message : error}`);
      finish(run, null);
    }
  }

  // The messages since `from` are warnings where the step went well, or
  // say what went wrong.
  function noteMessages(run, from, status) {
    for (const text of run.messages.slice(from)) run.notes.push({text, warning: status === boundary.exitSuccess});
  }

  // A step of a run: an entry of the program, its messages noted.
  async function step(run, entry, types, values) {
    const from = run.messages.length;
    const status = await call(run.module, entry, types, values);
    noteMessages(run, from, status);
    return status;
  }

  function startAtKeyboard() {
    startRun('keyboard', (module) => call(module, 'kavolt_run_at_keyboard'));
    say(touch ? words.tapToType : words.typeHere);
    keysField.focus();
  }

  // A file dropped or picked: the program says what it is. A plan file runs
  // as the plain mode runs it, an image is read back as --read shows it, a
  // CHIRP list becomes a plan as --plan makes it (with the call sign, the
  // first location and --skip-unusable given beside the picker), that plan
  // runs, and its image is read back.
  function startFile(name, bytes) {
    const callSign = callField.value;
    const firstLocation = firstLocationField.value;
    const skipUnusable = skipUnusableBox.checked ? 1 : 0;
    startRun(null, async (module, run) => {
      const {inputFolder, imageFolder, planPath, exitSuccess} = boundary;
      module.FS.mkdir(inputFolder);
      module.FS.writeFile(`${inputFolder}/${name}`, bytes);
      run.kind = module.ccall('kavolt_file_kind', 'string', ['string'], [name]);
      element('transcript-heading').textContent = words.headings[run.kind](name);
      if (run.kind === 'image') return step(run, 'kavolt_read_image', ['string', 'string'], [inputFolder, name]);
      if (run.kind === 'plan') return step(run, 'kavolt_run_plan', ['string'], [`${inputFolder}/${name}`]);
      let status = await step(
          run, 'kavolt_make_plan', ['string', 'string', 'string', 'number'],
          [name, callSign, firstLocation, skipUnusable]);
      if (status !== exitSuccess) return status;
      run.plan = {name: `${name.replace(/\.[^.]*$/, '')}.plan.txt`, bytes: module.FS.readFile(planPath)};
      status = await step(run, 'kavolt_run_plan', ['string'], [planPath]);
      if (status !== exitSuccess) return status;
      run.out = run.table;
      for (const image of writtenImages(module)) {
        const read = await step(run, 'kavolt_read_image', ['string', 'string'], [imageFolder, image.name]);
        if (read !== exitSuccess) return read;
      }
      return status;
    });
    say(words.taking(name));
  }

  // A file larger than the program takes is refused as the program refuses
  // it, without its contents.
  function refuseLargeFile(name) {
    startRun('large', (module, run) => step(run, 'kavolt_refuse_large_file', ['string'], [name]));
    element('transcript-heading').textContent = words.headings.large(name);
  }

  // The files the run wrote, as a run that ended normally leaves them.
  function writtenImages(module, folder = boundary.imageFolder) {
    if (!module.FS.analyzePath(folder).exists) return [];
    const found = [];
    for (const name of module.FS.readdir(folder)) {
      const path = `${folder}/${name}`;
      if (name === '.' || name === '..' || !module.FS.isFile(module.FS.stat(path).mode)) continue;
      found.push({ name, bytes: module.FS.readFile(path) });
    }
    return found;
  }

  const downloadLink = (link, name, bytes) => {
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    return link;
  };

  // At once as a download, and as a link that stays on the page.
  function offer(image) {
    images.push(image);
    const link = downloadLink(document.createElement('a'), image.name, image.bytes);
    link.textContent = `${image.name} (${image.bytes.length} bytes)`;
    imageLinks.append(link);
    link.click();
  }

  function showMessages(run) {
    const list = element('messages');
    for (const note of run.notes) {
      const line = document.createElement('p');
      line.className = note.warning ? 'warning' : 'fault';
      line.textContent = `${note.text}\n`;
      list.append(line);
    }
    const heading = element('messages-heading');
    heading.hidden = run.notes.length === 0;
    heading.textContent = run.notes.every((note) => note.warning) ? words.warnings : words.fault;
  }

  // What the bar says of a run that has ended.
  function outcome(run, status, made) {
    const {exitSuccess, exitFailure} = boundary;
    if (made.length > 0) return words.ready(made.map((image) => image.name.trim() || image.name).join(', '));
    if (status === null) return words.stopped;
    if (run.kind === 'image') return status === exitSuccess ? words.readBack : words.imageRefused;
    if (status === exitSuccess) return words.endedWithoutImage;
    if (run.kind === 'large') return words.fileRefused;
    if (run.kind === 'csv' && run.plan === null) return words.listRefused;
    return status === exitFailure ? words.ranIntoFault : words.refused;
  }

  // The images a run made, in the form chosen beside the picker; an image
  // read back is offered in another form, if one is chosen.
  function inChosenForm(run) {
    const {imageFolder, inputFolder, outputFolder} = boundary;
    const choice = formatChoice.selectedOptions[0];
    const images = run.kind === 'image' ? [] : writtenImages(run.module);
    if (!choice.value) return images;
    const sources = run.kind === 'image' ? writtenImages(run.module, inputFolder) : images;
    const folder = run.kind === 'image' ? inputFolder : imageFolder;
    for (const image of sources) {
      const output = `${image.name.replace(/\.[^.]*$/, '')}${choice.dataset.extension}`;
      const from = run.messages.length;
      const status = run.module.ccall(
          'kavolt_write_image_as', 'number', ['string', 'string', 'string', 'string'],
          [folder, image.name, choice.value, output]);
      noteMessages(run, from, status);
      if (status !== boundary.exitSuccess) return [];
    }
    return writtenImages(run.module, outputFolder);
  }

  function finish(run, status) {
    if (current !== run || run.ended) return;
    run.ended = true;
    run.status = status;
    run.terminal.queue.close();
    grid.showEnded();
    canvas.classList.add('ended');
    const made = status === boundary.exitSuccess ? inChosenForm(run) : [];
    made.forEach(offer);
    if (run.notes.length < run.messages.length) noteMessages(run, run.notes.length, status);
    const shown = run.kind === 'csv' ? run.table : run.transcript;
    element('transcript').textContent = shown.map((line) => `${line}\n`).join('');
    element('transcript-label').textContent = words.shown[run.kind] ?? '';
    element('transcript-label').hidden = shown.length === 0;
    showMessages(run);
    // A typed run's screens were seen as they came: its panel holds only
    // what the program said at its end, and is shown where it said anything.
    if (run.kind === 'keyboard') {
      element('transcript-heading').textContent = words.headings.keyboard();
      transcriptPanel.hidden = run.notes.length === 0 && shown.length === 0;
    }
    if (run.plan) {
      element('made-plan').textContent = new TextDecoder('latin1').decode(run.plan.bytes);
      downloadLink(element('plan-download'), run.plan.name, run.plan.bytes);
      element('plan-details').hidden = false;
    }
    say(outcome(run, status, made));
    document.body.classList.remove('typing');
    againButton.hidden = false;
    if (document.activeElement === keysField || document.activeElement === document.body) againButton.focus();
  }

  // The program's key table, asked directly: the run may be waiting for a
  // key just then, and ccall would wait for the run.
  const encoder = new TextEncoder();
  function readKey(module, key, code, modifiers) {
    const size = boundary.keyTextSize;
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
    const run = current;
    if (!run || run.kind !== 'keyboard' || run.ended || !run.module) return false;
    const packed = readKey(run.module, key, code, modifiers);
    if (packed === boundary.keyIgnored) return false;
    if (packed === boundary.keyRefused) bell.ring();
    else run.terminal.queue.push(packed);
    return true;
  }

  const modifierBits = (event) => (event.ctrlKey ? boundary.ctrlBit : 0) | (event.altKey ? boundary.altBit : 0) |
      (event.shiftKey ? boundary.shiftBit : 0) | (event.metaKey ? boundary.metaBit : 0);

  // Keys go to the program's key table; what it ignores stays the
  // browser's (F11, F12, Cmd shortcuts), and so do the fields and the
  // choice of the image's form beside the picker.
  const listFields = [callField, firstLocationField, skipUnusableBox, formatChoice];
  window.addEventListener('keydown', (event) => {
    if (listFields.includes(event.target) || event.isComposing || !boundary) return;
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
      handKey(button.dataset.key, button.dataset.code, button.dataset.ctrl ? boundary.ctrlBit : 0);
    });
  }

  // On a phone held upright, whether it held sideways would give larger
  // cells: there the row of keys and the bar take a line each, about two
  // keys high.
  function hintSideways() {
    const ratio = window.devicePixelRatio || 1;
    const space = element('terminal').getBoundingClientRect();
    const keyHeight = document.querySelector('#touch-keys button').getBoundingClientRect().height;
    const now = grid.cellWidthFor(space.width * ratio, space.height * ratio);
    const sideways = grid.cellWidthFor(window.innerHeight * ratio, (window.innerWidth - 2.5 * keyHeight) * ratio);
    element('turn-hint').hidden = !(touch && window.innerHeight > window.innerWidth && sideways > now);
  }

  againButton.addEventListener('click', () => {
    againButton.blur();
    startAtKeyboard();
  });

  // A file dropped or picked before the program is ready waits for it (the
  // last one, if more come), and then runs instead of a run at the keyboard.
  let waitingFile = null;

  // Whether the file started a run. One the browser cannot read (a folder
  // dragged, a file gone or changed since it was picked) leaves the run
  // there is, and the bar says so.
  async function takeFile(file) {
    if (!file) return false;
    if (!boundary) {
      waitingFile = file;
      say(words.taking(file.name));
      return false;
    }
    if (file.size > boundary.maxInputBytes) {
      refuseLargeFile(file.name);
      return true;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      say(words.unreadable(file.name));
      return false;
    }
    startFile(file.name, bytes);
    return true;
  }

  picker.addEventListener('change', () => {
    const file = picker.files[0];
    picker.value = '';
    takeFile(file);
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    takeFile(event.dataTransfer.files[0]);
  });

  // What the page knows, for whoever drives it (the browser tests).
  window.kavoltPage = {
    bell,
    images,
    get boundary() {
      return boundary;
    },
    get grid() {
      return grid;
    },
    get run() {
      if (!current) return null;
      const {kind, id, ended, status, transcript, table, messages} = current;
      return {
        kind,
        id,
        ended,
        status,
        transcript: transcript.slice(),
        table: table.slice(),
        messages: messages.slice()
      };
    },
    status: () => statusLine.textContent,
  };

  putWords();
  (async () => {
    // The shared values come from an instance of their own, before any run.
    const probe = await newInstance({print() {}, printErr() {}});
    boundary = JSON.parse(probe.ccall('kavolt_page_boundary', 'string', [], []));
    grid = new Grid(canvas, boundary);
    new ResizeObserver(hintSideways).observe(element('terminal'));
    hintSideways();
    const early = waitingFile;
    waitingFile = null;
    if (early && (await takeFile(early))) return;
    startAtKeyboard();
    if (early) say(words.unreadable(early.name));
  })();
})();
