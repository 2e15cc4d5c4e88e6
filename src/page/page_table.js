// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table: after a run that made or read an image, its 20
// channels in fields to edit, each named with the entry screen's own words
// ("kanaal 1 Zenden"), filled with the frequencies that --plan writes of the
// image (as --read shows them). "Make the image" runs the plan of the table
// as a plan file: the program makes the image, says its warnings and offers
// it as any run's. The page reads and writes the plan's lines only; where
// each entry stands in the plan, the words, what a frequency is and which
// characters a plan may hold stay the program's (boundary.channelTable,
// and the plan run's own checks).
//
// The fields are the page's own, not the entry screen: a decimal comma, as
// a phone's decimal keypad gives it, is the point. A run of the table that
// the program refuses leaves the table as it was typed, and each message
// about one of its lines stands at that field, in the table's words.
'use strict';

KavoltPage.part(function table(page) {
  const {element, words} = page;
  const section = element('channel-table');
  const rows = element('channel-rows');
  const makeButton = element('make-image');
  let plan = null;  // { name, lines } of the image shown: each line's bytes
  let making = false;  // while "Make the image" starts its run

  // A field's name: the entry screen's words for its channel and entry.
  const fieldName = (channel, receive) => {
    const {channelWord, transmitWord, receiveWord} = page.boundary.channelTable;
    return `${channelWord} ${channel} ${receive ? receiveWord : transmitWord}`;
  };

  // The plan line (from 1) each field holds, and the field of each line.
  const fields = new Map();

  function show(name, lines) {
    plan = {name, lines};
    rows.textContent = '';
    fields.clear();
    const latin1 = new TextDecoder('latin1');
    for (const [index, entryLines] of page.boundary.channelTable.entryLines.entries()) {
      const channel = index + 1;
      const row = document.createElement('tr');
      const label = document.createElement('th');
      label.scope = 'row';
      label.textContent = String(channel);
      row.append(label);
      for (const [at, line] of entryLines.entries()) {
        const cell = document.createElement('td');
        const field = document.createElement('input');
        field.type = 'text';
        field.inputMode = 'decimal';
        field.spellcheck = false;
        field.autocomplete = 'off';
        field.size = 9;
        field.setAttribute('aria-label', fieldName(channel, at === 1));
        field.dataset.line = String(line);
        field.value = latin1.decode(lines[line - 1] ?? new Uint8Array());
        fields.set(line, field);
        cell.append(field);
        row.append(cell);
      }
      rows.append(row);
    }
    section.hidden = false;
  }

  // The messages of the table's run about its lines, each after its
  // field's row and named by the field; the fields they are about marked.
  function markFields(run) {
    for (const note of rows.querySelectorAll('.field-note')) note.remove();
    for (const field of fields.values()) {
      field.removeAttribute('aria-invalid');
      field.removeAttribute('aria-describedby');
    }
    for (const [at, note] of run.notes.entries()) {
      const field = fields.get(note.planLine);
      if (!field || (note.kind !== 'error' && note.kind !== 'warning')) continue;
      const row = document.createElement('tr');
      row.className = `field-note ${note.kind === 'error' ? 'fault' : 'warning'}`;
      const cell = document.createElement('td');
      cell.colSpan = 3;
      cell.id = `field-note-${at}`;
      // Wider than the table's columns, it leaves them their widths.
      const holder = document.createElement('div');
      const text = document.createElement('span');
      text.textContent = `${field.getAttribute('aria-label')}: ${note.said}`;
      holder.append(text);
      cell.append(holder);
      row.append(cell);
      field.closest('tr').after(row);
      if (note.kind === 'error') field.setAttribute('aria-invalid', 'true');
      field.setAttribute('aria-describedby', cell.id);
    }
  }

  page.on('runStarted', (run) => {
    if (making) {
      // The table stays as typed while its run goes.
      run.fromTable = true;
      // A message about one of its lines is said in the table's words.
      run.noteWords = (note) => {
        const field = fields.get(note.planLine);
        return field ? `${field.getAttribute('aria-label')}: ${note.said}` : null;
      };
      makeButton.disabled = true;
      return;
    }
    section.hidden = true;
  });

  // The plan of the image the run made or read back, as --plan writes it.
  page.on('runEnded', async (run) => {
    const {kinds, folders, exit} = page.boundary;
    makeButton.disabled = false;
    if (run.fromTable) markFields(run);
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
    const bytes = run.module.FS.readFile(folders.planPath);
    const lines = [];
    for (let start = 0; start <= bytes.length;) {
      const end = bytes.indexOf(0x0a, start);
      lines.push(bytes.subarray(start, end < 0 ? bytes.length : end));
      start = end < 0 ? bytes.length + 1 : end + 1;
    }
    show(`${image.name.replace(/\.[^.]*$/, '')}.plan.txt`, lines);
  });

  // The plan of the table: the lines of the image's plan, each field's line
  // as typed there (a comma as the point) in UTF-8, so that a character the
  // plan cannot hold reaches the plan's own check as it is, never as another.
  makeButton.addEventListener('click', () => {
    if (!plan) return;
    const encoder = new TextEncoder();
    const lines = plan.lines.slice();
    for (const [line, field] of fields) lines[line - 1] = encoder.encode(field.value.replaceAll(',', '.'));
    const size = lines.reduce((total, line) => total + line.length + 1, -1);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const [index, line] of lines.entries()) {
      if (index > 0) bytes[at++] = 0x0a;
      bytes.set(line, at);
      at += line.length;
    }
    making = true;
    try {
      page.startFile(plan.name, bytes);
    } finally {
      making = false;
    }
  });

  page.on('ready', () => {
    // The columns as the entry screen heads its two entries.
    const {transmitWord, receiveWord} = page.boundary.channelTable;
    const head = element('channel-head');
    for (const text of ['', transmitWord, receiveWord]) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = text;
      head.append(cell);
    }
    makeButton.textContent = words.makeImage;
    element('channel-table-heading').textContent = words.channelTable;
  });
});
