// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the page, dropped on it or picked: the program says what
// each is. A plan file runs as the plain mode runs it, an image is read back
// as --read shows it, a CHIRP list becomes a plan as --plan makes it (with
// the call sign, the first location, --skip-unusable and --pack given in
// the bar),
// that plan runs, and its image is read back. A file too large for the
// program is refused as the program refuses it. The page's first run: a
// file handed over before the program was ready, or a run at the keyboard.
'use strict';

KavoltPage.part(function files(page) {
  const {element, words} = page;
  const picker = element('plan-picker');
  const callField = element('csv-call');
  const firstLocationField = element('csv-first');
  const skipUnusableBox = element('csv-skip');
  const packBox = element('csv-pack');

  // `count`: how many files were handed over at once, of which this one is
  // taken. Other parts start a run of a file they made (a plan) here too.
  // A plan's run; whether it ended with a fault, not a refusal of its plan.
  async function runPlan(run, path) {
    const {planFaultBit} = page.boundary.exit;
    const ending = await page.step(run, 'kavolt_run_plan', ['string'], [path]);
    run.faulted = (ending & planFaultBit) !== 0;
    return ending & ~planFaultBit;
  }

  function startFile(name, bytes, count = 1) {
    const callSign = callField.value;
    const firstLocation = firstLocationField.value;
    const skipUnusable = skipUnusableBox.checked ? 1 : 0;
    const pack = packBox.checked ? 1 : 0;
    page.startRun(null, async (module, run) => {
      const {folders, kinds, exit} = page.boundary;
      run.fileName = name;
      run.filesHanded = count;
      module.FS.mkdir(folders.input);
      module.FS.writeFile(`${folders.input}/${name}`, bytes);
      run.kind = module.ccall('kavolt_file_kind', 'string', ['string'], [name]);
      element('transcript-heading').textContent = words.headings[run.kind](name);
      // Another program's CSV file is refused as --read refuses it, with why.
      if (run.kind === kinds.image || run.kind === kinds.otherCsv) {
        return page.step(run, 'kavolt_read_image', ['string', 'string'], [folders.input, name]);
      }
      if (run.kind === kinds.plan) return runPlan(run, `${folders.input}/${name}`);
      // As the list was read, for its card.
      run.list = {name, callSign, firstLocation, skipUnusable, pack};
      let status = await page.step(
          run, 'kavolt_make_plan', ['string', 'string', 'string', 'number', 'number'],
          [name, callSign, firstLocation, skipUnusable, pack]);
      if (status !== exit.success) return status;
      run.plan = {name: `${name.replace(/\.[^.]*$/, '')}.plan.txt`, bytes: module.FS.readFile(folders.planPath)};
      status = await runPlan(run, folders.planPath);
      if (status !== exit.success) return status;
      run.out = run.table;
      for (const image of page.writtenFiles(module)) {
        const read = await page.step(run, 'kavolt_read_image', ['string', 'string'], [folders.image, image.name]);
        if (read !== exit.success) return read;
      }
      return status;
    });
    page.say(words.taking(name));
  }

  // A file larger than the program takes is refused as the program refuses
  // it, without its contents.
  function refuseLargeFile(name) {
    page.startRun('large', (module, run) => page.step(run, 'kavolt_refuse_large_file', ['string'], [name]));
    element('transcript-heading').textContent = words.headings.large(name);
  }

  // A file dropped or picked before the program is ready waits for it (the
  // last one, if more come), and then runs instead of a run at the keyboard.
  let waitingFile = null;

  // Whether the file started a run. One the browser cannot read (a folder
  // dragged, a file gone or changed since it was picked) leaves the run
  // there is, and the bar says so.
  async function takeFile(file, count = 1) {
    if (!file) return false;
    // A typed run that has had keys is not thrown away without asking;
    // kept, it goes on where it was.
    const run = page.current;
    if (run && run.kind === 'keyboard' && !run.ended && run.keysTyped > 0 && !window.confirm(words.leaveTypedRun(file.name))) {
      page.say(words.typedRunKept(file.name));
      return false;
    }
    if (!page.boundary) {
      waitingFile = file;
      page.say(words.taking(file.name));
      return false;
    }
    if (file.size > page.boundary.maxInputBytes) {
      refuseLargeFile(file.name);
      return true;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      page.say(words.unreadable(file.name));
      return false;
    }
    startFile(file.name, bytes, count);
    return true;
  }

  page.startFile = startFile;

  page.startFirstRun = async () => {
    const early = waitingFile;
    waitingFile = null;
    if (early && (await takeFile(early))) return;
    page.startAtKeyboard();
    if (early) page.say(words.unreadable(early.name));
  };

  element('drop-hint').dataset.words = page.touch ? 'pickHint' : 'dropHint';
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
    const {files} = event.dataTransfer;
    takeFile(files[0], files.length);
  });
});
