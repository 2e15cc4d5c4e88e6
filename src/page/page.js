// The page around the program: it starts a run at once, hands the keyboard
// to it, offers the image that a run wrote, runs a plan file that is dropped
// or picked, and starts again on request. Each run is a fresh instance of
// the program (createKavolt), so nothing of one run reaches the next.
'use strict';

(() => {
  const { Grid, Bell, RunTerminal } = KavoltTerminal;
  const ImageFolder = '/image';
  const PlanFolder = '/plan';
  const Modifiers = { ctrl: 1, alt: 2, shift: 4, meta: 8 };

  const element = (id) => document.getElementById(id);
  const grid = new Grid(element('grid'));
  const bell = new Bell();
  const statusLine = element('status');
  const againButton = element('again');
  const picker = element('plan-picker');
  const imageLinks = element('images');
  const transcriptPanel = element('transcript-panel');

  let current = null;  // the run that owns the grid and the keyboard
  let runsStarted = 0;
  const images = [];   // every image offered here: { name, bytes }

  function say(text) { statusLine.textContent = text; }

  // A run: its kind ('keyboard' or 'plan'), its program instance, its end.
  async function startRun(kind, prepare, entry, argumentTypes, argumentValues) {
    if (current) current.terminal.queue.close();
    const run = { kind, id: ++runsStarted, ended: false, status: null, transcript: [], messages: [] };
    run.terminal = new RunTerminal(grid, bell, () => current === run);
    current = run;
    againButton.hidden = true;
    transcriptPanel.hidden = kind !== 'plan';
    element('transcript').textContent = '';
    element('messages').textContent = '';
    try {
      run.module = await createKavolt({
        kavoltPage: run.terminal,
        print: (line) => run.transcript.push(line),
        printErr: (line) => run.messages.push(line),
      });
      if (current !== run) return;
      prepare(run.module);
      const status = await run.module.ccall(entry, 'number', argumentTypes, argumentValues, { async: true });
      finish(run, status);
    } catch (error) {
      run.messages.push(`kavolt: the program stopped: ${error && error.message ? error.message : error}`);
      finish(run, null);
    }
  }

  function startAtKeyboard() {
    startRun('keyboard', () => {}, 'kavolt_run_at_keyboard', [], []);
    say('Type at the screen. Ctrl+C at a prompt breaks the run off.');
    element('grid').focus();
  }

  function startPlan(name, bytes) {
    const path = `${PlanFolder}/plan.txt`;
    startRun('plan', (module) => {
      module.FS.mkdir(PlanFolder);
      module.FS.writeFile(path, bytes);
    }, 'kavolt_run_plan', ['string'], [path]);
    element('transcript-name').textContent = name;
    say(`Running the plan file ${name}…`);
  }

  // The files the run wrote, as a run that ended normally leaves them.
  function writtenImages(module) {
    const found = [];
    for (const name of module.FS.readdir(ImageFolder)) {
      const path = `${ImageFolder}/${name}`;
      if (name === '.' || name === '..' || !module.FS.isFile(module.FS.stat(path).mode)) continue;
      found.push({ name, bytes: module.FS.readFile(path) });
    }
    return found;
  }

  // At once as a download, and as a link that stays on the page.
  function offer(image) {
    images.push(image);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([image.bytes], { type: 'application/octet-stream' }));
    link.download = image.name;
    link.textContent = `${image.name} (${image.bytes.length} bytes)`;
    imageLinks.append(link);
    link.click();
  }

  function finish(run, status) {
    if (current !== run || run.ended) return;
    run.ended = true;
    run.status = status;
    run.terminal.queue.close();
    const made = status === 0 ? writtenImages(run.module) : [];
    made.forEach(offer);
    if (run.kind === 'plan') {
      element('transcript').textContent = run.transcript.map((line) => `${line}\n`).join('');
      element('messages').textContent = run.messages.map((line) => `${line}\n`).join('');
    }
    const names = made.map((image) => image.name.trim() || image.name).join(', ');
    if (made.length > 0) say(`The run has ended. ${names} is ready: it was offered as a download, and its link stays here.`);
    else if (status === 0) say('The run has ended without an image.');
    else say(`The run has ended without an image (exit status ${status ?? 'none'}).`);
    againButton.hidden = false;
  }

  // The program's key table, asked directly: the run may be waiting for a
  // key just then, and ccall would wait for the run.
  const encoder = new TextEncoder();
  function readKey(module, key, code, modifiers) {
    const buffers = module._kavolt_dom_key_buffers();
    for (const [text, at] of [[key, buffers], [code, buffers + 64]]) {
      const { written } = encoder.encodeInto(text, module.HEAPU8.subarray(at, at + 63));
      module.HEAPU8[at + written] = 0;
    }
    return module._kavolt_read_dom_key(modifiers);
  }

  // Keys go to the program's key table; what it refuses beeps, what it
  // ignores stays the browser's (F11, F12, Cmd shortcuts).
  window.addEventListener('keydown', (event) => {
    bell.wake();
    const run = current;
    if (!run || run.kind !== 'keyboard' || run.ended || !run.module || event.isComposing) return;
    const modifiers = (event.ctrlKey ? Modifiers.ctrl : 0) | (event.altKey ? Modifiers.alt : 0) |
                      (event.shiftKey ? Modifiers.shift : 0) | (event.metaKey ? Modifiers.meta : 0);
    const packed = readKey(run.module, event.key, event.code, modifiers);
    if (packed === -1) return;
    event.preventDefault();
    if (packed === -2) bell.ring();
    else run.terminal.queue.push(packed);
  }, true);
  window.addEventListener('pointerdown', () => bell.wake(), true);

  againButton.addEventListener('click', () => {
    againButton.blur();
    startAtKeyboard();
  });

  // A dropped or picked file. Plan files are the program's keys; an image or
  // a CHIRP CSV would get runs of their own here once the program reads them.
  async function takeFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    startPlan(file.name, bytes);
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
    grid,
    bell,
    images,
    get run() {
      if (!current) return null;
      const { kind, id, ended, status, transcript, messages } = current;
      return { kind, id, ended, status, transcript: transcript.slice(), messages: messages.slice() };
    },
    status: () => statusLine.textContent,
  };

  startAtKeyboard();
})();
