// What the browser tests share: a browser with the site served, the game's page opened in it,
// and key scripts played both headless (the expected pictures and high-score file) and in the
// page with real key events, the canvas compared pixel for pixel at each `png`.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { Browser } = require('./browser');
const { fakeClockSource } = require('./fake_clock');
const { parseKeyScript, keyEventParams } = require('./key_script');
const { decodePng, comparePictures } = require('./png');
const { serve } = require('../../scripts/serve-web');

const root = path.resolve(__dirname, '../..');
const site = process.env.BLOXEN_WEB_SITE ?? path.join(root, 'build/web');
const headlessProgram = process.env.BLOXEN_PROGRAM ?? path.join(root, 'build/default/bloxen');
// BLOXEN_WEB_SHOTS=FOLDER keeps the browser's pictures there, for a person to look at.
const keptShots = process.env.BLOXEN_WEB_SHOTS;
const TableFile = 'BLOXEN.HI3';

const temporaryFolder = (what) => fs.mkdtempSync(path.join(os.tmpdir(), `bloxen-web-${what}-`));

// Starts Chromium and the server; `options` go to Browser.launch.
async function startBrowser(options) {
  const server = await serve(site);
  const browser = Browser.launch(options);
  return {
    browser,
    url: server.url,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

const firstScreenShown = "performance.getEntriesByName('bloxen-first-screen').length > 0";

// Opens the game in a new page, at `query` ('?scale=1' for the pictures the tests compare), with
// the clock that the test moves when `clock` is given (the time of day at the start, as the key
// script's `clock` gives it), and waits for its first screen.
async function openGame(session, { query = '?scale=1', clock = null } = {}) {
  const page = await session.browser.newPage();
  if (clock) {
    const epochMs = Date.UTC(2026, 0, 1, clock.hours, clock.minutes, clock.seconds, clock.hundredths * 10);
    await page.send('Emulation.setTimezoneOverride', { timezoneId: 'UTC' });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: fakeClockSource(epochMs) });
  }
  await page.open(session.url + query);
  await page.waitFor(firstScreenShown);
  return page;
}

// Loads a high-score table into the page from a file, as a person does with the page's link;
// the page starts the game again, and this waits for its first screen.
async function loadTable(page, bytes) {
  const folder = temporaryFolder('upload');
  const file = path.join(folder, TableFile);
  fs.writeFileSync(file, bytes);
  try {
    await page.evaluate('window.bloxenTestBeforeLoad = true');
    await page.chooseFile('#upload', file);
    await page.waitFor(`!window.bloxenTestBeforeLoad && ${firstScreenShown}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The table that the page keeps, or null.
async function keptTable(page) {
  const bytes = await page.evaluate(`bloxenStorage.read('${TableFile}') && Array.from(bloxenStorage.read('${TableFile}'))`);
  return bytes ? Buffer.from(bytes) : null;
}

// Runs a script of this folder headless, the program beside `table` (bytes) as its high-score
// file when given. {picture(file), table(), remove()}: its pictures and the file it left.
function runHeadless(scriptName, { table } = {}) {
  const folder = temporaryFolder('headless');
  const program = path.join(folder, 'bloxen');
  fs.copyFileSync(headlessProgram, program);
  fs.chmodSync(program, 0o755);
  if (table) fs.writeFileSync(path.join(folder, TableFile), table);
  try {
    execFileSync(program, ['--script', path.join(__dirname, scriptName)], { cwd: folder, stdio: 'ignore' });
  } catch (e) {
    if (e.status !== 3) throw e;  // a script may end before the program does
  }
  const tablePath = path.join(folder, TableFile);
  return {
    picture: (file) => fs.readFileSync(path.join(folder, file)),
    table: () => (fs.existsSync(tablePath) ? fs.readFileSync(tablePath) : null),
    remove: () => fs.rmSync(folder, { recursive: true, force: true }),
  };
}

// Plays a script of this folder in the page with real key events. Time moves only forward, to each
// command's time, so that the keys of one moment wait in line together as they do in the
// headless host. The script's `png` and `disk` commands go to `onPicture(command)` and
// `onDisk(condition)`; `onKey(command, clock)` may play a key event its own way (true when it
// did), and `clock.passOutsideGame(ms)` lets the page's time run on while the game's stands still.
async function playScript(page, scriptName, { onPicture, onDisk, onKey } = {}) {
  const { commands, endMs } = parseKeyScript(fs.readFileSync(path.join(__dirname, scriptName), 'utf8'));
  let time = 0;
  let outside = 0;
  const moveTo = async (target) => {
    await page.evaluate(`bloxenTestClock.advanceTo(${target})`);
    time = target;
  };
  const clock = {
    settle: () => moveTo(time),
    passOutsideGame: async (ms) => {
      await moveTo(time + ms);
      outside += ms;
    },
  };
  let shiftHeld = false;
  for (const command of commands) {
    if (command.atMs + outside > time) await moveTo(command.atMs + outside);
    if (command.kind === 'png') {
      if (!onPicture) throw new Error(`${scriptName}: nothing takes its pictures`);
      await onPicture(command);
    } else if (command.kind === 'disk') {
      if (!onDisk) throw new Error(`${scriptName}: nothing plays its disk commands in the browser`);
      await onDisk(command.condition);
    } else if (!(onKey && (await onKey(command, clock)))) {
      if (command.name === 'Shift') shiftHeld = command.down;
      await page.send('Input.dispatchKeyEvent', keyEventParams(command.name, command.down, shiftHeld));
    }
  }
  if (endMs + outside > time) await moveTo(endMs + outside);
  return commands;
}

// The headless picture shows the cursor and blinking text on; the page shows them as a VGA's
// blink has them at that moment (70 frames a second, the cursor changing every 8, text every 16).
function blinkNote(atMs) {
  const frame = Math.floor((atMs * 1e6 * 28322000) / (900 * 449 * 1e9));
  const off = [Math.floor(frame / 8) % 2 ? 'the cursor' : '', Math.floor(frame / 16) % 2 ? 'blinking text' : '']
    .filter(Boolean);
  return off.length ? ` (at ${atMs} ms the page shows ${off.join(' and ')} off, where there is any: move the png)` : '';
}

// Plays a script in the page and compares the canvas with the headless run's picture at each
// `png`. Resolves with the differences found (none when the pictures match), the number of
// pictures compared and the number the script has.
async function playAndCompare(page, scriptName, headless, hooks = {}) {
  const differences = [];
  let compared = 0;
  const onPicture = async ({ file, atMs }) => {
    const shot = await page.screenshot(await page.evaluate(`(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    })()`));
    if (keptShots) fs.writeFileSync(path.join(keptShots, file), shot);
    const { count, first } = comparePictures(decodePng(shot), decodePng(headless.picture(file)));
    if (count)
      differences.push(`${scriptName} ${file}: ${count} pixels differ, first ${first.join('; ')}` +
                       blinkNote(atMs));
    ++compared;
  };
  const commands = await playScript(page, scriptName, { ...hooks, onPicture });
  return { differences, compared, pictures: commands.filter((c) => c.kind === 'png').length };
}

module.exports = {
  TableFile, temporaryFolder, startBrowser, openGame, loadTable, keptTable, runHeadless, playScript,
  playAndCompare,
  scriptClock: (scriptName) => parseKeyScript(fs.readFileSync(path.join(__dirname, scriptName), 'utf8')).clock,
};
