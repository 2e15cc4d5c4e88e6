// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's speed in an installed headless browser (Chromium, or
// Firefox with KAVOLT_BROWSER=firefox), opened from disk as a person opens it
// (the page must be built: make web):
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
// - a plan file's run: the typical plan picked, from the start of its run
//   until its end (its image written, its screens drawn once a frame), the
//   first run of a fresh page and the later ones, against the native
//   program's plain mode on the same plan (process start included).
// Goals: the first screen within 500 ms, each key drawn within one frame; a
// plan file's later runs within 2 times the native run, the first within 3.
//   [KAVOLT_BROWSER=firefox] node bench/web/page_bench.mjs [openings] [typing keys] [plan runs]
import { performance } from 'node:perf_hooks';
import {
  addModelReaders, browserName, launchBrowser, nativeBinary, openPage, pageUrl, readPlan, runNative,
} from '../../tests/web/harness.mjs';

const openings = Number(process.argv[2] ?? 30);
const typingKeyCount = Number(process.argv[3] ?? 600);
const planRunCount = Number(process.argv[4] ?? 20);
const LaterRunGoal = 2;
const FirstRunGoal = 3;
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

// The typical plan picked `planRunCount` times in one fresh page: each
// run's time from its start to its end, by the page's clock.
async function planRuns(browser) {
  const plan = readPlan('typical.txt');
  const session = await openPage(browser);
  const times = [];
  for (let at = 0; at < planRunCount; ++at) {
    const before = (await session.run()).id;
    await session.pickPlan('typical.txt', plan);
    const run = await session.waitForRunAfter(before);
    if (run.status !== 0) throw new Error(`plan run ${at + 1} ended with ${run.status}`);
    times.push(run.endedAt - run.startedAt);
  }
  await session.close();
  return times;
}

// The native program's plain mode on the same plan, `planRunCount` times.
function nativePlanRuns() {
  const plan = readPlan('typical.txt');
  const times = [];
  for (let at = 0; at < planRunCount; ++at) {
    const start = performance.now();
    const native = runNative(plan);
    times.push(performance.now() - start);
    if (native.status !== 0) throw new Error(`${nativeBinary} ended with ${native.status}`);
  }
  return times;
}

const browser = await launchBrowser();
try {
  const { firstScreens, pageKeys } = await openingsAndPageKeys(browser);
  const typing = await typingKeys(browser);
  const [firstRun, ...laterRuns] = await planRuns(browser);
  const native = quantile(nativePlanRuns(), 0.5);
  console.log(`page ${pageUrl} in ${browserName}`);
  console.log(`opening to first screen, ${openings} openings: ${summary(firstScreens)}; ` +
              `goal under ${FirstScreenGoalMs} ms: ${verdict(Math.max(...firstScreens) < FirstScreenGoalMs)}`);
  for (const [what, entries] of [['typing keys', typing], ['page keys', pageKeys]]) {
    const drawnTimes = entries.map(drawn);
    console.log(`${what}, ${entries.length}: key to drawn screen ${summary(drawnTimes)}; ` +
                `goal within one frame (${FrameMs} ms): ${verdict(Math.max(...drawnTimes) <= FrameMs)}`);
    console.log(`${what}, ${entries.length}: key to the frame that shows it ${summary(entries.map(shown))}`);
  }
  const later = quantile(laterRuns, 0.5);
  console.log(`plan file run, native (${nativeBinary}): median ${ms(native)}`);
  console.log(`plan file run, first in a fresh page: ${ms(firstRun)}, ${(firstRun / native).toFixed(2)} times native; ` +
              `goal within ${FirstRunGoal} times: ${verdict(firstRun <= FirstRunGoal * native)}`);
  console.log(`plan file run, ${laterRuns.length} later: ${summary(laterRuns)}, median ${(later / native).toFixed(2)} ` +
              `times native; goal within ${LaterRunGoal} times: ${verdict(later <= LaterRunGoal * native)}`);
} finally {
  await browser.close();
}
