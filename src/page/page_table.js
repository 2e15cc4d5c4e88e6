// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table: after a run that made or read an image, its 20
// channels in fields to edit, each named with the entry screen's own words
// ("kanaal 1 Zenden"), filled with the frequencies that --plan writes of the
// image (as --read shows them). "Make the image" runs the plan of the table
// as a plan file: the program makes the image, says its warnings and offers
// it as any run's. The page reads and writes the plan's lines only; what a
// frequency is, and its byte, stay the program's.
'use strict';

KavoltPage.part(function table(page) {
  const {element, words} = page;
  const section = element('channel-table');
  const rows = element('channel-rows');
  const makeButton = element('make-image');
  // The plan's lines: the call sign, one for each guidance page, then the
  // 40 entries, transmit and receive for each channel in turn.
  const FirstEntryLine = 4;
  const Channels = 20;
  let plan = null;  // { name, lines } of the image shown

  function show(name, lines) {
    plan = {name, lines};
    rows.textContent = '';
    for (let channel = 1; channel <= Channels; ++channel) {
      const row = document.createElement('tr');
      const label = document.createElement('th');
      label.scope = 'row';
      label.textContent = String(channel);
      row.append(label);
      for (const [direction, offset] of [['Zenden', 0], ['Ontvangen', 1]]) {
        const cell = document.createElement('td');
        const field = document.createElement('input');
        field.type = 'text';
        field.inputMode = 'decimal';
        field.spellcheck = false;
        field.autocomplete = 'off';
        field.size = 9;
        field.setAttribute('aria-label', `kanaal ${channel} ${direction}`);
        field.dataset.line = String(FirstEntryLine + 2 * (channel - 1) + offset);
        field.value = lines[field.dataset.line] ?? '';
        cell.append(field);
        row.append(cell);
      }
      rows.append(row);
    }
    section.hidden = false;
  }

  page.on('runStarted', () => {
    section.hidden = true;
  });

  // The plan of the image the run made or read back, as --plan writes it.
  page.on('runEnded', async (run) => {
    const {kinds, folders, exit} = page.boundary;
    if (run.status !== exit.success || !run.module) return;
    const readBack = run.kind === kinds.image;
    const [image] = page.writtenFiles(run.module, readBack ? folders.input : folders.image);
    if (!image) return;
    if (!readBack) {
      if (!run.module.FS.analyzePath(folders.input).exists) run.module.FS.mkdir(folders.input);
      run.module.FS.writeFile(`${folders.input}/${image.name}`, image.bytes);
    }
    // What --plan says of the image was said by the run already.
    run.aside = true;
    const status = await page.call(run.module, 'kavolt_make_plan', ['string', 'string', 'string', 'number'],
                                   [image.name, '', '', 0]).finally(() => { run.aside = false; });
    if (status !== exit.success || page.current !== run) return;
    const text = new TextDecoder('latin1').decode(run.module.FS.readFile(folders.planPath));
    show(`${image.name.replace(/\.[^.]*$/, '')}.plan.txt`, text.split('\n'));
  });

  makeButton.addEventListener('click', () => {
    if (!plan) return;
    const lines = plan.lines.slice();
    for (const field of rows.querySelectorAll('input')) lines[Number(field.dataset.line)] = field.value;
    const bytes = new Uint8Array([...lines.join('\n')].map((character) => character.charCodeAt(0) & 0xff));
    page.startFile(plan.name, bytes);
  });

  page.on('ready', () => {
    // The columns as the entry screen heads its two entries.
    const head = element('channel-head');
    for (const text of ['', 'Zenden', 'Ontvangen']) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = text;
      head.append(cell);
    }
    makeButton.textContent = words.makeImage;
    element('channel-table-heading').textContent = words.channelTable;
  });
});
