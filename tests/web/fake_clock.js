// A clock for the page that moves only when the test moves it, put into the page before any of its
// scripts: performance.now, Date and setTimeout follow it, so that the program in the browser
// lives through the same instants as the headless program of the same key script. (The browser's
// own virtual time would do, but crashes this Chromium's page.)
'use strict';

// The script, as source text to run in the page; the clock starts at `epochMs` (UTC).
function fakeClockSource(epochMs) {
  return `(() => {
    let now = 0;
    let serial = 0;
    let ran = 0;
    const timers = new Map();
    const RealDate = Date;
    performance.now = () => now;
    window.Date = class extends RealDate {
      constructor(...args) { if (args.length) super(...args); else super(${epochMs} + now); }
      static now() { return ${epochMs} + now; }
    };
    window.setTimeout = (callback, ms = 0, ...args) => {
      timers.set(++serial, { due: now + Math.max(0, Number(ms) || 0), serial, callback, args });
      return serial;
    };
    window.clearTimeout = (id) => { timers.delete(id); };
    // Runs every timer due by \`target\` in time order, each at its own time, then stops there.
    window.bloxenTestClock = {
      now: () => now,
      pending: () => timers.size,  // timers set and not yet run
      ran: () => ran,              // timers run so far
      advanceTo(target) {
        for (;;) {
          let next = null;
          for (const timer of timers.values())
            if (timer.due <= target && (!next || timer.due < next.due)) next = timer;
          if (!next) break;
          timers.delete(next.serial);
          now = Math.max(now, next.due);
          ++ran;
          next.callback(...next.args);
        }
        now = Math.max(now, target);
      },
    };
  })();`;
}

module.exports = { fakeClockSource };
