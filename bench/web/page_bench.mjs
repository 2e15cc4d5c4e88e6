// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's speed in an installed headless browser (Chromium, or
// Firefox or WebKit with KAVOLT_BROWSER=firefox or webkit), opened from disk
// as a person opens it (the page must be built: make web):
// - opening to the first screen: from the start of the page's navigation
//   until the program first presents a screen (the introduction with the
//   call-sign prompt; it presents only when it waits for a key), over fresh
//   browser contexts, each a first opening;
// - key to drawn screen: from the key event's time stamp until the grid has
//   drawn the screen that answers it, and until the next animation frame
//   callback after that, the frame that shows it. Typing keys (a character
//   and Backspace in turn at the call-sign prompt, a few cells each) and
//   page keys (the call sign's Enter and each guidance page's key, every
//   cell and colour new), both from the fresh openings and a long run;
// - a plan file's run: the typical plan picked, from the pick (the picker's
//   change event) to the page's word that the image is ready (its status
//   line), the first run of a fresh page and the later ones in it, against
//   the bare native program: `kavolt < typical.txt` in one folder made
//   before the loop, started by a shell and timed by it in batches of ten
//   (nothing of node's spawning in it). Each page run is timed between two
//   batches, and its ratio is to their mean: medians, and the 10th to 90th
//   percentile.
// Goals: the first screen within 500 ms, each key drawn within one frame; a
// plan file's first run within 4 times the bare native run, the later ones
// within 2.5 times.
// The figures go to KAVOLT_BENCH_FIGURES where make bench names that file
// (bench/figures.mjs), and to the standard output.
//   [KAVOLT_BROWSER=firefox|webkit] node bench/web/page_bench.mjs [openings] [typing keys] [fresh pages] [later runs each]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import {
  addModelReaders, browserName, launchBrowser, nativeBinary, pageUrl, plansDir, readPlan,
} from '../../tests/web/harness.mjs';
import { appendFigures } from '../figures.mjs';

const openings = Number(process.argv[2] ?? 30);
const typingKeyCount = Number(process.argv[3] ?? 600);
const freshPages = Number(process.argv[4] ?? 15);
const laterRunsEach = Number(process.argv[5] ?? 4);
const LaterRunGoal = 2.5;
const FirstRunGoal = 4;
// Bare native runs timed together: a shell's clock counts milliseconds.
const NativeBatch = 10;
const FirstScreenGoalMs = 500;
const FrameMs = 16;
const CallSign = 'pa0xxx';
const GuidancePages = 3;

const quantile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
};
const ms = (value) => `${value.toFixed(2)} ms`;
const summary = (values) =>
  `median ${ms(quantile(values, 0.5))}, p99 ${ms(quantile(values, 0.99))}, max ${ms(Math.max(...values))}`;
const verdict = (met) => (met ? 'met' : 'MISSED');
const spread = (values, format) => `${format(quantile(values, 0.1))} to ${format(quantile(values, 0.9))}`;

// A fresh context, its page opened from disk and showing its first screen.
// The key's time is taken by a listener installed before the page's own,
// which may let the program draw at once.
async function openFresh(browser) {
  const page = await browser.newTab({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript(() => {
    window.keyAt = null;
    window.addEventListener('keydown', (event) => { window.keyAt = event.timeStamp; }, true);
  });
  await page.goto(pageUrl);
  await addModelReaders(page);
  await until(page, () => kavoltPage.grid.firstPresentAt !== null);
  // Each draw after a key: when the key came, when its screen was drawn,
  // when the frame after that began, and what the screen's row 24 reads.
  await page.evaluate(() => {
    window.keyLog = [];
    const grid = kavoltPage.grid;
    const draw = grid.draw.bind(grid);
    grid.draw = () => {
      draw();
      const drawnAt = performance.now();
      if (window.keyAt === null) return;
      const entry = { keyAt: window.keyAt, drawnAt, frameAt: null, row24: grid.rowText(24) };
      window.keyAt = null;
      window.keyLog.push(entry);
      requestAnimationFrame(() => { entry.frameAt = performance.now(); });
    };
  });
  return page;
}

// Polls `condition` in the page until it holds; the times measured are the
// page's own, so the polling adds nothing to them.
async function until(page, condition, argument) {
  while (!(await page.evaluate(condition, argument))) await new Promise((done) => setTimeout(done, 1));
}

// Presses `key` and waits until its screen is drawn and shown: its entry.
async function timedPress(page, key) {
  const count = await page.evaluate(() => window.keyLog.length);
  await page.press(key);
  await until(page, (before) => window.keyLog.length > before && window.keyLog.at(-1).frameAt !== null, count);
  return page.evaluate(() => window.keyLog.at(-1));
}

const drawn = (entry) => entry.drawnAt - entry.keyAt;
const shown = (entry) => entry.frameAt - entry.keyAt;

async function openingsAndPageKeys(browser) {
  const firstScreens = [];
  const pageKeys = [];
  for (let at = 0; at < openings; ++at) {
    const page = await openFresh(browser);
    const { firstAt, prompt } = await page.evaluate(() => ({
      firstAt: kavoltPage.grid.firstPresentAt,
      prompt: kavoltPage.grid.rowText(5).startsWith('Voer uw Call in'),
    }));
    if (!prompt) throw new Error('the first screen presented is not the call-sign prompt');
    firstScreens.push(firstAt);
    for (const character of CallSign) await timedPress(page, character);
    const page1 = await timedPress(page, 'Enter');
    if (!page1.row24.startsWith('A11 wordt gebruikt')) throw new Error(`not guidance page 1: ${page1.row24}`);
    pageKeys.push(page1);
    for (let turn = 1; turn <= GuidancePages; ++turn) pageKeys.push(await timedPress(page, 'Enter'));
    await page.close();
  }
  return { firstScreens, pageKeys };
}

async function typingKeys(browser) {
  const page = await openFresh(browser);
  const entries = [];
  for (let at = 0; at < typingKeyCount; ++at) entries.push(await timedPress(page, at % 2 === 0 ? 'x' : 'Backspace'));
  await page.close();
  return entries;
}

// The bare native program, `kavolt < typical.txt`, `count` times in turn in
// `folder`, started by a shell and timed by it (its `time`, to the
// millisecond), so that nothing of node's spawning is in it: the time of
// one run, the batch's mean.
function bareNativeRun(planPath, folder, count = NativeBatch) {
  const loop = `TIMEFORMAT=%3R; time (for ((i = 0; i < ${count}; ++i)); do "$0" < "$1" > /dev/null 2> /dev/null || exit 1; done)`;
  const shell = spawnSync('bash', ['-c', loop, nativeBinary, planPath], {
    cwd: folder, env: { ...process.env, LC_ALL: 'C.UTF-8' }, encoding: 'utf8',
  });
  const seconds = Number(shell.stderr.trim().split('\n').at(-1));
  if (shell.status !== 0 || !Number.isFinite(seconds)) throw new Error(`${nativeBinary} < ${planPath} failed: ${shell.stderr}`);
  return (1000 * seconds) / count;
}

// A fresh page whose pick of a file and word that it is done are marked by
// the page's clock: the picker's change event (before the page's own
// listener), and the status line's change to the word for a made image.
async function openMarked(browser) {
  const page = await browser.newTab({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript(() => {
    window.benchRuns = [];
    window.addEventListener('change', (event) => {
      if (event.target.id === 'plan-picker') window.benchRuns.push({ pickedAt: performance.now(), doneAt: null });
    }, true);
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      new MutationObserver(() => {
        const run = window.benchRuns.at(-1);
        if (run && run.doneAt === null && /^Done: /.test(status.textContent)) run.doneAt = performance.now();
      }).observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(pageUrl);
  await addModelReaders(page);
  await until(page, () => kavoltPage.grid.firstPresentAt !== null);
  return page;
}

// One plan file's run at the page: from the pick to the word that it is done.
async function timedPageRun(page, plan, index) {
  await page.pickFile('#plan-picker', 'typical.txt', plan);
  await until(page, (at) => window.benchRuns.length > at && window.benchRuns[at].doneAt !== null, index);
  const { pickedAt, doneAt } = await page.evaluate((at) => window.benchRuns[at], index);
  return doneAt - pickedAt;
}

// Fresh pages, each with its first run and `laterRunsEach` later ones, each
// page run between two batches of bare native runs.
async function planRuns(browser) {
  const planPath = join(plansDir, 'typical.txt');
  const plan = Buffer.from(readPlan('typical.txt'), 'latin1');
  const work = mkdtempSync(join(tmpdir(), 'kavolt-bench-'));
  const native = [];
  const first = [];
  const later = [];
  try {
    const nativeRun = () => {
      native.push(bareNativeRun(planPath, work));
      return native.at(-1);
    };
    nativeRun();
    for (let round = 0; round < freshPages; ++round) {
      const page = await openMarked(browser);
      for (let at = 0; at <= laterRunsEach; ++at) {
        const before = native.at(-1);
        const time = await timedPageRun(page, plan, at);
        const after = nativeRun();
        (at === 0 ? first : later).push({ time, around: (before + after) / 2 });
      }
      await page.close();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
  return { native, first, later };
}

const browser = await launchBrowser();
try {
  const { firstScreens, pageKeys } = await openingsAndPageKeys(browser);
  const typing = await typingKeys(browser);
  const runs = await planRuns(browser);
  const rows = [];
  const say = (line) => console.log(line);
  say(`page ${pageUrl} in ${browserName}`);
  const firstMet = Math.max(...firstScreens) < FirstScreenGoalMs;
  say(`opening to first screen, ${openings} openings: ${summary(firstScreens)}; ` +
      `goal under ${FirstScreenGoalMs} ms: ${verdict(firstMet)}`);
  rows.push([`opening to first screen (${openings})`, ms(quantile(firstScreens, 0.5)), spread(firstScreens, ms),
             `max under ${FirstScreenGoalMs} ms: ${verdict(firstMet)}`]);
  for (const [what, entries] of [['typing keys', typing], ['page keys', pageKeys]]) {
    const drawnTimes = entries.map(drawn);
    const met = Math.max(...drawnTimes) <= FrameMs;
    say(`${what}, ${entries.length}: key to drawn screen ${summary(drawnTimes)}; ` +
        `goal within one frame (${FrameMs} ms): ${verdict(met)}`);
    say(`${what}, ${entries.length}: key to the frame that shows it ${summary(entries.map(shown))}`);
    rows.push([`${what}: key to drawn screen (${entries.length})`, ms(quantile(drawnTimes, 0.5)), spread(drawnTimes, ms),
               `max within ${FrameMs} ms: ${verdict(met)}`]);
  }
  say(`plan file run, bare native ${nativeBinary} < typical.txt, ${runs.native.length} batches of ${NativeBatch}: ` +
      `median ${ms(quantile(runs.native, 0.5))} (p10 to p90 ${spread(runs.native, ms)})`);
  rows.push([`bare native plan run (${runs.native.length} batches of ${NativeBatch})`, ms(quantile(runs.native, 0.5)),
             spread(runs.native, ms), '']);
  for (const [what, entries, goal] of [['first in a fresh page', runs.first, FirstRunGoal],
    ['later in the same page', runs.later, LaterRunGoal]]) {
    const times = entries.map((entry) => entry.time);
    const ratios = entries.map((entry) => entry.time / entry.around);
    const ratio = quantile(ratios, 0.5);
    const met = ratio <= goal;
    const ratioText = (value) => `${value.toFixed(2)}x`;
    say(`plan file run, ${what}, ${entries.length}: pick to done ${ms(quantile(times, 0.5))} (p10 to p90 ${spread(times, ms)}), ` +
        `${ratioText(ratio)} the bare native run (p10 to p90 ${spread(ratios, ratioText)}); goal within ${goal} times: ${verdict(met)}`);
    rows.push([`plan file run, ${what}: pick to done (${entries.length})`, ms(quantile(times, 0.5)), spread(times, ms), ''],
              [`  the same, to the bare native run`, ratioText(ratio), spread(ratios, ratioText), `within ${goal}x: ${verdict(met)}`]);
  }
  appendFigures(`Browser page in ${{ chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' }[browserName]}`,
    `One run of bench/web/page_bench.mjs ${openings} ${typingKeyCount} ${freshPages} ${laterRunsEach} on ${pageUrl}`,
    ['measure', 'median', 'p10 to p90', 'goal'], rows);
} finally {
  await browser.close();
}
