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

  page.call = (module, entry, types = [], values = []) =>
    module.ccall(entry, 'number', types, values, {async: true});

  let runsStarted = 0;

  // A run: its kind ('keyboard', a file's kind as the program tells it, or
  // 'large'), its program instance, its end. `steps` drives the fresh
  // instance and returns the exit status; what the program prints goes to
  // `run.out`, what it says on standard error to `run.messages`.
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
    try {
      run.module = await page.newInstance({
        kavoltPage: run.terminal,
        print: (line) => run.out.push(line),
        // A step that another part runs on its own (run.aside) says nothing here.
        printErr: (line) => run.aside || run.messages.push(line),
      });
      if (page.current !== run) return;
      finish(run, await steps(run.module, run));
    } catch (error) {
      run.messages.push(`kavolt: ${error && error.message ? error.message : error}`);
      finish(run, null);
    }
  };

  // Whether the program's message `text` says it is a warning: its mark
  // follows the program's name, or the place named after it (a file, its
  // line, a plan line), before anything that it quotes.
  const isWarning = (text) => {
    const {prefix, warningMark} = page.boundary.messages;
    if (!text.startsWith(prefix)) return false;
    const at = text.indexOf(warningMark, prefix.length);
    if (at < 0) return false;
    const place = text.slice(prefix.length, at);
    return place === '' || (place.endsWith(': ') && !/['"]/.test(place));
  };

  // The messages since `from`: warnings where the step went well, or where
  // the program says so; the others say what went wrong.
  page.noteMessages = (run, from, status) => {
    for (const text of run.messages.slice(from)) {
      run.notes.push({text, warning: status === page.boundary.exit.success || isWarning(text)});
    }
  };

  // A step of a run: an entry of the program, its messages noted.
  page.step = async (run, entry, types, values) => {
    const from = run.messages.length;
    const status = await page.call(run.module, entry, types, values);
    page.noteMessages(run, from, status);
    return status;
  };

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
