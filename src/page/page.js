// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program, put together from parts, each a concern of
// its own (runs, results, files, keys and touch, ...). Each part is a file
// that hands KavoltPage.part() a function of the page's shared context; the
// page's build inlines the parts in the order of its parts list
// (src/page/CMakeLists.txt), which is also the order the functions are
// called in, once the whole page has been read. A new part is a file and a
// line in that list.
//
// The shared context (`page`): its elements, the words in the browser's
// language, whether it is a touch device, the bar's status line (say), the
// grid and the bell, the values the program shares (boundary, from the
// module), the run that owns the grid and the keyboard (current), and
// events between the parts (on, emit):
//   'ready'       the program is compiled and the boundary and grid are there
//   'runStarted'  (run) a run has the grid and keyboard
//   'runEnded'    (run) a run has ended; its results are shown
// A part adds what the others call to the context (page.startRun, ...).
'use strict';

const KavoltPage = (() => {
  const parts = [];
  const handlers = new Map();
  const element = (id) => document.getElementById(id);

  const page = {
    element,
    words: KavoltWords(navigator.languages?.[0] ?? navigator.language),
    touch: navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches,
    bell: new KavoltTerminal.Bell(),
    boundary: null,
    grid: null,
    current: null,
    say(text) {
      element('status').textContent = text;
    },
    on(event, handler) {
      if (!handlers.has(event)) handlers.set(event, []);
      handlers.get(event).push(handler);
    },
    emit(event, ...values) {
      for (const handler of handlers.get(event) ?? []) handler(...values);
    },
  };

  function putWords() {
    const {words} = page;
    document.documentElement.lang = words.language;
    document.title = words.title;
    for (const node of document.querySelectorAll('[data-words]')) node.textContent = words[node.dataset.words];
    for (const node of document.querySelectorAll('[data-words-label]')) {
      node.setAttribute('aria-label', words[node.dataset.wordsLabel]);
    }
    document.body.classList.toggle('touch', page.touch);
  }

  // What the page knows, for whoever drives it (the browser tests).
  function exposeForTests() {
    window.kavoltPage = {
      bell: page.bell,
      images: page.images,
      pictures: page.pictures,
      get boundary() {
        return page.boundary;
      },
      get grid() {
        return page.grid;
      },
      get run() {
        const run = page.current;
        if (!run) return null;
        const {kind, id, ended, status, transcript, table, messages, startedAt, endedAt, keysTyped = 0} = run;
        return {
          kind, id, ended, status, startedAt, endedAt, keysTyped,
          transcript: transcript.slice(), table: table.slice(), messages: messages.slice(),
        };
      },
      status: () => element('status').textContent,
    };
  }

  document.addEventListener('DOMContentLoaded', async () => {
    for (const part of parts) part(page);
    putWords();
    exposeForTests();
    // The shared values come from an instance of their own, before any run.
    const probe = await page.newInstance({print() {}, printErr() {}});
    page.boundary = JSON.parse(probe.ccall('kavolt_page_boundary', 'string', [], []));
    page.grid = new KavoltTerminal.Grid(element('grid'), page.boundary);
    new KavoltTerminal.ScreenMirror(page.grid, element('screen-text'), element('screen-line'));
    page.emit('ready');
    page.startFirstRun();
  });

  return {part: (setUp) => parts.push(setUp)};
})();
