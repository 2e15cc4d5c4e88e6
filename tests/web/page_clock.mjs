// SPDX-License-Identifier: GPL-3.0-or-later
// A clock for the page that a test can hold and move on, the same in every
// browser: installed before the page's own scripts, it stands in for
// performance.now (the program's clock) and the page's timers. It runs as
// the real one until it is held; held, it stands still and its timers fire
// only as a test moves it on, each in a task of its own, so that the
// program can answer one before the next. The browser's frames can be held
// apart from it: held, the frame callbacks asked for wait until a test lets
// one frame come, so that what is drawn in which frame can be counted.

// Runs in the page, before its scripts (a tab's init script).
export function installPageClock() {
  const realSetTimeout = window.setTimeout.bind(window);
  const realClearTimeout = window.clearTimeout.bind(window);
  const realNow = performance.now.bind(performance);
  const timers = new Map();
  let nextId = 1;
  let heldAt = null;
  const now = () => heldAt ?? realNow();

  const arm = (timer) => {
    if (heldAt === null) timer.real = realSetTimeout(() => fire(timer), Math.max(0, timer.due - realNow()));
  };
  function fire(timer) {
    if (!timers.has(timer.id)) return;
    if (timer.every === null) timers.delete(timer.id);
    else {
      timer.due += timer.every;
      arm(timer);
    }
    if (typeof timer.callback === 'function') timer.callback(...timer.args);
  }
  const schedule = (callback, delay, args, repeating) => {
    const wait = Math.max(0, Number(delay) || 0);
    const timer = { id: nextId++, callback, args, due: now() + wait, every: repeating ? Math.max(1, wait) : null, real: null };
    timers.set(timer.id, timer);
    arm(timer);
    return timer.id;
  };
  const clear = (id) => {
    const timer = timers.get(id);
    if (!timer) return;
    realClearTimeout(timer.real);
    timers.delete(id);
  };

  // Frame callbacks while frames are held, in the order they were asked for.
  const realRequestFrame = window.requestAnimationFrame.bind(window);
  let framesHeld = false;
  let waitingForFrame = [];
  // Frame callbacks asked of the browser that it has not run yet.
  let realFramesOwed = 0;
  window.requestAnimationFrame = (callback) => {
    if (framesHeld) {
      waitingForFrame.push(callback);
      return 0;
    }
    realFramesOwed += 1;
    return realRequestFrame((time) => {
      realFramesOwed -= 1;
      callback(time);
    });
  };

  window.setTimeout = (callback, delay, ...args) => schedule(callback, delay, args, false);
  window.setInterval = (callback, delay, ...args) => schedule(callback, delay, args, true);
  window.clearTimeout = clear;
  window.clearInterval = clear;
  performance.now = now;

  window.kavoltTestClock = {
    // Holds the clock at `at` (never in its past).
    hold(at) {
      heldAt = Math.max(at, realNow());
      for (const timer of timers.values()) realClearTimeout(timer.real);
      return heldAt;
    },
    now,
    // Holds the browser's frames: none comes until frame() lets it. Once
    // the frame callbacks already asked of the browser have run.
    async holdFrames() {
      framesHeld = true;
      while (realFramesOwed > 0) await new Promise((done) => realSetTimeout(done, 5));
    },
    // One frame: the callbacks asked for before it run (those they ask for
    // wait for the next), as the browser runs them before it shows one.
    frame() {
      const callbacks = waitingForFrame;
      waitingForFrame = [];
      for (const callback of callbacks) callback(now());
      return callbacks.length;
    },
    // Moves the held clock on by `milliseconds`, firing what falls due.
    async runFor(milliseconds) {
      const until = heldAt + milliseconds;
      for (;;) {
        let next = null;
        for (const timer of timers.values()) if (timer.due <= until && (next === null || timer.due < next.due)) next = timer;
        if (next === null) break;
        heldAt = Math.max(heldAt, next.due);
        fire(next);
        await new Promise((done) => realSetTimeout(done, 0));
      }
      heldAt = until;
      await new Promise((done) => realSetTimeout(done, 0));
    },
  };
}
