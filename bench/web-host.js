#!/usr/bin/env node
// Web host benchmark, in headless Chromium with the real clock: the size of what a browser
// loads (raw, gzip and brotli), the time from loading the page to its first screen, and the work
// done while the game waits at the setup questions (shown, then hidden behind another tab) and
// during a one-player game with keys pressed five times a second: the page's own (the time its
// main thread was busy, and how often it ran a timer) and all of Chromium's processor time
// beside a blank page's.
//   bench/web-host.js [SITE]      (default build/web; make web builds it)
//   BENCH_SECONDS=N sets each scenario's length (default 30).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const { Browser } = require('../tests/web/browser');
const { keyEventParams } = require('../tests/web/key_script');
const { serve } = require('../scripts/serve-web');

const site = process.argv[2] ?? path.join(__dirname, '../build/web');
const seconds = Number(process.env.BENCH_SECONDS ?? 30);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function sizes() {
  const line = (name, files) => {
    const data = Buffer.concat(files.map((f) => fs.readFileSync(path.join(site, f))));
    const kib = (n) => (n / 1024).toFixed(1).padStart(7) + ' KiB';
    console.log(`${name.padEnd(24)} ${kib(data.length)} raw ${kib(zlib.gzipSync(data, { level: 9 }).length)} gzip ` +
                `${kib(zlib.brotliCompressSync(data).length)} brotli`);
  };
  line('bloxen.wasm', ['bloxen.wasm']);
  line('bloxen.js', ['bloxen.js']);
  line('the whole site', fs.readdirSync(site));
}

const firstScreen = "performance.getEntriesByName('bloxen-first-screen')[0]?.startTime";

async function firstScreenTimes(url) {
  const times = [];
  for (let i = 0; i < 6; ++i) {
    // A new browser each time but the last, so that nothing is cached from the run before.
    const browser = Browser.launch();
    try {
      const page = await browser.newPage();
      await page.open(url);
      await page.waitFor(`${firstScreen} > 0`);
      times.push(await page.evaluate(firstScreen));
    } finally {
      await browser.close();
    }
  }
  times.sort((a, b) => a - b);
  console.log(`first screen after loading: median ${times[3].toFixed(0)} ms, slowest ${times[5].toFixed(0)} ms (6 fresh browsers)`);
}

async function tap(page, name) {
  await page.send('Input.dispatchKeyEvent', keyEventParams(name, true, false));
  await page.send('Input.dispatchKeyEvent', keyEventParams(name, false, false));
}

// Chromium's processor time, all its processes together, in seconds.
async function cpuSeconds(browser) {
  const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
}

// The seconds the page's main thread was busy with tasks, as Chromium counts them.
async function pageBusySeconds(page) {
  const { metrics } = await page.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Counts the page's timers that run, as the program's waits end.
const timerCounter = `(() => {
  window.bloxenBenchTimers = 0;
  const setTimer = window.setTimeout;
  window.setTimeout = (f, ...rest) => setTimer(() => { ++window.bloxenBenchTimers; f(); }, ...rest);
})();`;

async function measure(browser, page, name, during) {
  const cpu = await cpuSeconds(browser);
  const busy = page ? await pageBusySeconds(page) : 0;
  const timers = page ? await page.evaluate('bloxenBenchTimers') : 0;
  await during();
  const percent = (s) => `${(s * 100 / seconds).toFixed(2).padStart(5)} %`;
  const used = (await cpuSeconds(browser)) - cpu;
  const own = page
    ? `page busy ${percent((await pageBusySeconds(page)) - busy)}, ` +
      `${(((await page.evaluate('bloxenBenchTimers')) - timers) / seconds).toFixed(1).padStart(5)} timers/s; `
    : ''.padEnd(39);
  console.log(`${name.padEnd(24)} ${own}Chromium ${percent(used)} of a core`);
}

async function processorTime(url) {
  const browser = Browser.launch();
  try {
    const blank = await browser.newPage();
    await blank.open('about:blank');
    await pause(3000);  // Chromium's own start
    await measure(browser, null, 'blank page', () => pause(seconds * 1000));
    const page = await browser.newPage();
    await page.send('Performance.enable');
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: timerCounter });
    await page.open(url);
    await pause(1000);
    await tap(page, 'Space');
    await pause(7500);  // the title ends, the first question waits with its cursor blinking
    await measure(browser, page, 'setup question, shown', () => pause(seconds * 1000));
    await blank.bringToFront();
    await measure(browser, page, 'setup question, hidden', () => pause(seconds * 1000));
    await page.bringToFront();
    for (let i = 0; i < 6; ++i) {
      await tap(page, 'Enter');
      await pause(300);
    }
    for (const key of ['Y', 'Y', 'Enter', 'Space', 'F2']) {
      await tap(page, key);
      await pause(500);
    }
    const keys = ['Left', 'Up', 'Right', 'Up'];
    await measure(browser, page, 'game, 5 keys a second', async () => {
      for (let i = 0; i < seconds * 5; ++i) {
        await tap(page, keys[i % 4]);
        await pause(200);
      }
    });
  } finally {
    await browser.close();
  }
}

(async () => {
  if (!fs.existsSync(path.join(site, 'bloxen.wasm'))) {
    console.error(`no site at ${site} (build it first: make web)`);
    process.exit(2);
  }
  const server = await serve(site);
  try {
    console.log(`web host, ${seconds} s a scenario, ${site}`);
    sizes();
    await firstScreenTimes(server.url);
    await processorTime(server.url);
  } finally {
    await server.close();
  }
})();
