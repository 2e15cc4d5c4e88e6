// The page around the program: it starts a run at once, hands the keyboard
// to it, offers the image that a run wrote, runs a plan file that is dropped
// or picked, and starts again on request. Each run is a fresh instance of
// the program (createKavolt), so nothing of one run reaches the next.
'use strict';

(() => {
  const { Grid, Bell, RunTerminal } = KavoltTerminal;
  const ImageFolder = '/image';
  const PlanFolder = '/plan';
  const PlanPath = `${PlanFolder}/plan.txt`;
  const InputFolder = '/input';
  const Modifiers = { ctrl: 1, alt: 2, shift: 4, meta: 8 };

  const element = (id) => document.getElementById(id);
  const grid = new Grid(element('grid'));
  const bell = new Bell();
  const statusLine = element('status');
  const againButton = element('again');
  const picker = element('plan-picker');
  const callField = element('csv-call');
  const imageLinks = element('images');
  const transcriptPanel = element('transcript-panel');

  let current = null;  // the run that owns the grid and the keyboard
  let runsStarted = 0;
  const images = [];   // every image offered here: { name, bytes }

  function say(text) { statusLine.textContent = text; }

  // A run: its kind ('keyboard', 'plan', 'image' or 'csv'), its program
  // instance, its end. `prepare` readies the fresh instance and says what to
  // call: { kind, entry, argumentTypes, argumentValues }.
  async function startRun(prepare) {
    if (current) current.terminal.queue.close();
    const run = { kind: null, id: ++runsStarted, ended: false, status: null, transcript: [], messages: [] };
    run.terminal = new RunTerminal(grid, bell, () => current === run);
    current = run;
    againButton.hidden = true;
    element('transcript').textContent = '';
    element('messages').textContent = '';
    element('made-plan').textContent = '';
    try {
      run.module = await createKavolt({
        kavoltPage: run.terminal,
        print: (line) => run.transcript.push(line),
        printErr: (line) => run.messages.push(line),
      });
      if (current !== run) return;
      const call = prepare(run.module);
      run.kind = call.kind;
      transcriptPanel.hidden = run.kind === 'keyboard';
      const status = await run.module.ccall(call.entry, 'number', call.argumentTypes, call.argumentValues,
        { async: true });
      finish(run, status);
    } catch (error) {
      run.messages.push(`kavolt: the program stopped: ${error && error.message ? error.message : error}`);
      finish(run, null);
    }
  }

  function startAtKeyboard() {
    startRun(() => ({ kind: 'keyboard', entry: 'kavolt_run_at_keyboard', argumentTypes: [], argumentValues: [] }));
    say('Type at the screen. Ctrl+C at a prompt breaks the run off.');
    element('grid').focus();
  }

  // A file dropped or picked: the program says what it is. A plan file runs
  // as the plain mode runs it, an image is read back as --read shows it, a
  // CHIRP CSV becomes a plan as --plan makes it (with the call sign typed
  // beside the picker), and that plan runs.
  const FileKinds = ['plan', 'image', 'csv'];
  const Headings = {
    plan: (name) => `Transcript of the plan file ${name}`,
    image: (name) => `${name} read back (kavolt --read)`,
    csv: (name) => `The channel list ${name} made into a plan (kavolt --plan), and its run`,
  };
  function startFile(name, bytes) {
    const callSign = callField.value;
    startRun((module) => {
      module.FS.mkdir(InputFolder);
      module.FS.mkdir(PlanFolder);
      module.FS.writeFile(`${InputFolder}/${name}`, bytes);
      const kind = FileKinds[module.ccall('kavolt_file_kind', 'number', ['string', 'string'], [InputFolder, name])];
      element('transcript-heading').textContent = Headings[kind](name);
      if (kind === 'image') {
        return { kind, entry: 'kavolt_read_image', argumentTypes: ['string', 'string'], argumentValues: [InputFolder, name] };
      }
      if (kind === 'csv') {
        return { kind, entry: 'kavolt_run_chirp_csv', argumentTypes: ['string', 'string', 'string', 'string'],
                 argumentValues: [InputFolder, name, callSign, PlanPath] };
      }
      module.FS.writeFile(PlanPath, bytes);
      return { kind, entry: 'kavolt_run_plan', argumentTypes: ['string'], argumentValues: [PlanPath] };
    });
    say(`Taking the file ${name}…`);
  }

  // The files the run wrote, as a run that ended normally leaves them.
  function writtenImages(module) {
    if (!module.FS.analyzePath(ImageFolder).exists) return [];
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
    if (run.kind !== 'keyboard') {
      element('transcript').textContent = run.transcript.map((line) => `${line}\n`).join('');
      element('messages').textContent = run.messages.map((line) => `${line}\n`).join('');
    }
    if (run.kind === 'csv' && run.module && run.module.FS.analyzePath(PlanPath).exists) {
      element('made-plan').textContent = new TextDecoder('latin1').decode(run.module.FS.readFile(PlanPath));
    }
    const names = made.map((image) => image.name.trim() || image.name).join(', ');
    if (run.kind === 'image') say(status === 0 ? 'The image has been read back.' : 'The image could not be read back.');
    else if (made.length > 0) say(`The run has ended. ${names} is ready: it was offered as a download, and its link stays here.`);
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
    // The call-sign field takes its own keys.
    if (event.target === callField) return;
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

  async function takeFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    startFile(file.name, bytes);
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
