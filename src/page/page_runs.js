// SPDX-License-Identifier: GPL-3.0-or-later
// The page's runs: the program compiled once, a fresh instance of it for
// each run (createKavolt), so that nothing of one run reaches the next; the
// run that owns the grid and the keyboard, its steps (entries of the
// program) and its messages, and its end.
'use strict';

KavoltPage.part(function runs(page) {
  const {element} = page;

  // The program, decoded and compiled once; each instance made from it.
  const compiledProgram = (() => {
    const source = element('kavolt_program');
    const binary = atob(source.textContent);
    source.remove();
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
    return WebAssembly.compile(bytes);
  })();

  // Each instance says its messages in the page's language.
  page.newInstance = async (settings) => {
    const compiled = await compiledProgram;
    const module = await createKavolt({
      ...settings,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
    });
    module.ccall('kavolt_use_language', null, ['string'], [page.words.language]);
    return module;
  };

  // The browser compiles the program's functions when they first run
  // (Chromium's WebAssembly, and every browser's scripts), so a person's
  // first plan file would wait for that: once the first run shows its first
  // screen, the example plan runs once in an instance of its own, unseen
  // and unheard, and leaves nothing behind.
  const warmUpPlan = (() => {
    const source = element('warm_up_plan');
    const text = atob(source.textContent);
    source.remove();
    return Uint8Array.from(text, (character) => character.charCodeAt(0));
  })();
  async function warmUp() {
    try {
      const quiet = () => {};
      const terminal = new KavoltTerminal.RunTerminal(page.grid, page.bell, () => false, page.boundary.keys.none);
      const module = await page.newInstance({kavoltPage: terminal, print: quiet, printErr: quiet, kavoltNote: quiet,
                                             kavoltBrokenOff: quiet});
      const path = `${page.boundary.folders.input}/plan.txt`;
      module.FS.mkdir(page.boundary.folders.input);
      module.FS.writeFile(path, warmUpPlan);
      await page.call(module, 'kavolt_run_plan', ['string'], [path]);
    } catch {
      // Only the first plan file's speed depends on it.
    }
  }
  page.on('ready', () => {
    const afterFirstScreen = () => {
      if (page.grid.firstPresentAt === null) requestAnimationFrame(afterFirstScreen);
      else setTimeout(warmUp, 0);
    };
    requestAnimationFrame(afterFirstScreen);
  });

  page.call = (module, entry, types = [], values = []) =>
    module.ccall(entry, 'number', types, values, {async: true});

  let runsStarted = 0;

  // A run: its kind ('keyboard', a file's kind as the program tells it, or
  // 'large'), its program instance, its end. `steps` drives the fresh
  // instance and returns the exit status; what the program prints goes to
  // `run.out`, what it says on standard error to `run.messages`, and each
  // of its notes, with its kind as the program hands it over (the names of
  // boundary.noteKinds), to `run.notes`.
  page.startRun = async (kind, steps) => {
    if (page.current) page.current.terminal.queue.close();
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
      startedAt: performance.now(),
      endedAt: null,
    };
    run.out = run.transcript;
    run.terminal = new KavoltTerminal.RunTerminal(page.grid, page.bell, () => page.current === run, page.boundary.keys.none);
    page.current = run;
    page.emit('runStarted', run);
    const kindNames = Object.fromEntries(Object.entries(page.boundary.noteKinds).map(([name, number]) => [number, name]));
    try {
      run.module = await page.newInstance({
        kavoltPage: run.terminal,
        print: (line) => run.out.push(line),
        // A step that another part runs on its own (run.aside) says nothing here.
        printErr: (line) => run.aside || run.messages.push(line),
        // Each note as the program writes it, with its kind.
        kavoltNote: (kind, planLine, text, said) => run.aside || run.notes.push({kind: kindNames[kind], planLine, text, said}),
        kavoltBrokenOff: () => { run.brokenOff = true; },
      });
      if (page.current !== run) return;
      finish(run, await steps(run.module, run));
    } catch (error) {
      const text = `kavolt: ${error && error.message ? error.message : error}`;
      run.messages.push(text);
      run.notes.push({kind: 'error', text});
      finish(run, null);
    }
  };

  // A step of a run: an entry of the program, which may wait.
  page.step = (run, entry, types, values) => page.call(run.module, entry, types, values);

  function finish(run, status) {
    if (page.current !== run || run.ended) return;
    run.ended = true;
    run.endedAt = performance.now();
    run.status = status;
    run.terminal.queue.close();
    page.grid.showEnded();
    page.emit('runEnded', run);
  }

  page.startAtKeyboard = () => {
    page.startRun('keyboard', (module) => page.call(module, 'kavolt_run_at_keyboard'));
    page.say(page.touch ? page.words.tapToType : page.words.typeHere);
    element('keys').focus();
  };

  // The files the run wrote in `folder`, as a run that ended normally
  // leaves them: { name, path, bytes }.
  page.writtenFiles = (module, folder = page.boundary.folders.image) => {
    if (!module.FS.analyzePath(folder).exists) return [];
    const found = [];
    for (const name of module.FS.readdir(folder)) {
      const path = `${folder}/${name}`;
      if (name === '.' || name === '..' || !module.FS.isFile(module.FS.stat(path).mode)) continue;
      found.push({name, path, bytes: module.FS.readFile(path)});
    }
    return found;
  };
});
