// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves on the page: the images it made, in the form chosen in
// the bar, offered at once as downloads and as links that stay; its
// messages, as warnings or as what went wrong; what it printed (a plan's
// screens, an image's channels); the plan made of a CHIRP list; and what
// the bar says of its end.
'use strict';

KavoltPage.part(function results(page) {
  const {element, words} = page;
  const canvas = element('grid');
  const panel = element('transcript-panel');
  const formChoice = element('image-format');
  const imageLinks = element('images');
  page.images = [];  // every image offered here: { name, bytes }

  // The forms the program writes an image in, as the bar offers them.
  page.on('ready', () => {
    element('written-label').textContent = words.written;
    for (const form of page.boundary.imageForms) {
      const option = document.createElement('option');
      option.value = form.name;
      option.textContent = words.imageForm(form.name, form.extension);
      formChoice.append(option);
    }
  });
  const chosenForm = () => page.boundary.imageForms.find((form) => form.name === formChoice.value);

  page.on('runStarted', (run) => {
    document.body.classList.remove('ended');
    element('again').hidden = true;
    canvas.classList.remove('ended');
    for (const id of ['transcript', 'messages', 'written', 'made-plan']) element(id).textContent = '';
    for (const id of ['messages-heading', 'written-label', 'transcript-label', 'plan-details']) element(id).hidden = true;
    panel.hidden = run.kind === 'keyboard';
    // A file's run starts on an empty screen: the one before was another run's.
    if (run.kind !== 'keyboard') page.grid.clear();
  });

  const downloadLink = (link, name, bytes) => {
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    return link;
  };

  const part = (className, text) => {
    const node = document.createElement('span');
    node.className = className;
    node.textContent = text;
    return node;
  };

  // At once as a download, and as an entry that stays on the page: where
  // it came from, its link, its checksums. A newer image of the same name
  // takes the place of the older one, so that no two links read alike.
  function offer(image, run) {
    page.images.push({name: image.name, bytes: image.bytes});
    for (const older of [...imageLinks.children].filter((entry) => entry.dataset.name === image.name)) {
      URL.revokeObjectURL(older.querySelector('a').href);
      older.remove();
    }
    const entry = document.createElement('li');
    entry.dataset.name = image.name;
    const link = downloadLink(document.createElement('a'), image.name, image.bytes);
    link.textContent = `${image.name} (${image.bytes.length} bytes)`;
    const sums = run.module.ccall('kavolt_image_checksums', 'string', ['string'], [image.path]);
    entry.append(part('source', words.madeBy[run.kind](run.fileName)), ' ', link, ' ', part('sums', sums));
    imageLinks.append(entry);
    element('results').hidden = false;
    link.click();
  }

  // A message as the page says it: an option of the bar's settings that it
  // names ("give one with --call", "--first-location 55") is the bar's
  // field for it.
  const fieldLabels = {callSign: 'callSign', firstLocation: 'firstLocation', skipUnusable: 'skipUnusable', pack: 'packUsable'};
  function inPageWords(text) {
    let said = text;
    for (const [setting, option] of Object.entries(page.boundary.settingOptions)) {
      const label = words[fieldLabels[setting]];
      said = said.replace(new RegExp(`${option}(?:[ =](\\d+))?(?![\\w-])`, 'g'),
                          (_, value) => (value === undefined ? words.field(label) : words.fieldAt(label, value)));
    }
    return said;
  }

  // How many messages a run shows at once; more than FoldAfter fold after
  // the first FirstShown.
  const FoldAfter = 12;
  const FirstShown = 10;

  // The run's notes, each shown as the kind the program gave it: the file
  // it wrote apart, then its warnings or what went wrong (the rest of a
  // list, "and 5 more", as the list's own kind).
  function showMessages(run) {
    const {notes} = run;
    const line = (text, className) => {
      const node = document.createElement('p');
      node.className = className;
      node.textContent = `${text}\n`;
      return node;
    };
    const reports = notes.filter((note) => note.kind === 'report');
    element('written').replaceChildren(...reports.map((note) => line(note.text, 'report')));
    element('written-label').hidden = reports.length === 0;
    const said = [];
    let listKind = 'warning';
    for (const note of notes) {
      if (note.kind === 'report') continue;
      if (note.kind !== 'more') listKind = note.kind;
      said.push(line(inPageWords(run.noteWords?.(note) ?? note.text), listKind === 'error' ? 'fault' : 'warning'));
    }
    // A long list: its first lines, and every one a click away.
    if (said.length > FoldAfter) {
      const rest = document.createElement('details');
      const summary = document.createElement('summary');
      summary.textContent = words.showAll(said.length);
      rest.append(summary, ...said.splice(FirstShown));
      said.push(rest);
    }
    element('messages').replaceChildren(...said);
    const heading = element('messages-heading');
    heading.hidden = said.length === 0;
    heading.textContent = notes.some((note) => note.kind === 'error') ? words.fault : words.warnings;
  }

  // What the bar says of a run that has ended.
  function outcome(run, status, made) {
    const {kinds, exit} = page.boundary;
    if (made.length > 0) return words.ready(made.map((image) => image.name.trim() || image.name).join(', '));
    if (status === null) return words.stopped;
    if (run.brokenOff) return words.brokenOff;
    if (run.kind === kinds.image) return status === exit.success ? words.readBack : words.imageRefused;
    if (status === exit.success) return words.endedWithoutImage;
    if (run.kind === 'large' || run.kind === kinds.otherCsv) return words.fileRefused;
    if (run.fromTable) return words.tableRefused;
    if (run.kind === kinds.csv && run.plan === null) return words.listRefused;
    // A plan's run ends with the same status for a fault and for a plan its
    // rules refused; the program says which.
    if ((run.kind === kinds.plan || run.kind === kinds.csv) && status === exit.failure) {
      return run.faulted ? words.ranIntoFault : words.planRefused;
    }
    return status === exit.failure ? words.ranIntoFault : words.refused;
  }

  // The images a run made, in the chosen form; an image read back is
  // offered in another form, if one is chosen.
  function inChosenForm(run) {
    const {kinds, folders, exit} = page.boundary;
    const form = chosenForm();
    const readBack = run.kind === kinds.image;
    const images = readBack ? [] : page.writtenFiles(run.module);
    if (!form || !form.option) return images;
    const folder = readBack ? folders.input : folders.image;
    const sources = readBack ? page.writtenFiles(run.module, folder) : images;
    for (const image of sources) {
      const output = `${image.name.replace(/\.[^.]*$/, '')}${form.extension}`;
      const status = run.module.ccall(
          'kavolt_write_image_as', 'number', ['string', 'string', 'string', 'string'],
          [folder, image.name, form.option, output]);
      if (status !== exit.success) return [];
    }
    return page.writtenFiles(run.module, folders.output);
  }

  page.on('runEnded', (run) => {
    const {status} = run;
    canvas.classList.add('ended');
    const made = status === page.boundary.exit.success ? inChosenForm(run) : [];
    for (const image of made) offer(image, run);
    const shown = run.kind === page.boundary.kinds.csv ? run.table : run.transcript;
    element('transcript').textContent = shown.map((line) => `${line}\n`).join('');
    element('transcript').classList.toggle('lines', run.kind === 'keyboard');
    element('transcript-label').textContent = words.shown[run.kind] ?? '';
    element('transcript-label').hidden = shown.length === 0;
    showMessages(run);
    // A typed run's screens were seen as they came: its panel holds only
    // what the program said at its end, and is shown where it said anything.
    if (run.kind === 'keyboard') {
      element('transcript-heading').textContent = words.headings.keyboard();
      panel.hidden = run.notes.length === 0 && shown.length === 0;
    }
    if (run.plan) {
      element('made-plan').textContent = new TextDecoder('latin1').decode(run.plan.bytes);
      downloadLink(element('plan-download'), run.plan.name, run.plan.bytes);
      element('plan-details').hidden = false;
    }
    const said = outcome(run, status, made);
    page.say(run.filesHanded > 1 ? `${words.tookOne(run.fileName, run.filesHanded)} ${said}` : said);
    document.body.classList.add('ended');
  });
});
