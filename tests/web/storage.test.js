// The high-score table in the browser's storage: loaded from a file, kept from one page load to
// the next, downloaded whole, a damaged file read as the game reads one, two pages saving one
// after the other, the table's site data cleared under an open page, and the save's error windows
// where the browser has no room or refuses the page its storage.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const { parseKeyScript } = require('./key_script');

const {
  temporaryFolder, startBrowser, openGame, loadTable, keptTable, runHeadless, playScript, playAndCompare,
  scriptClock,
} = require('./web_test_setup');

// Scores 90 down to 0 in every mode, so that any result with points enters.
const lowScores = fs.readFileSync(path.join(__dirname, '../e2e/scores_name_entry.hi3'));

// Plays the script in the page and headless (from `table`), and checks the pictures match.
async function playBoth(page, scriptName, { table, ...hooks } = {}) {
  const headless = runHeadless(scriptName, { table });
  try {
    const { differences, compared, pictures } = await playAndCompare(page, scriptName, headless, hooks);
    assert.deepStrictEqual(differences, []);
    assert.strictEqual(compared, pictures);
    return headless.table();
  } finally {
    headless.remove();
  }
}

async function reopen(page) {
  await page.evaluate('window.bloxenTestBeforeLoad = true');
  await page.send('Page.reload');
  await page.waitFor("!window.bloxenTestBeforeLoad && performance.getEntriesByName('bloxen-first-screen').length > 0");
}

test('a table loaded from a file takes a result, is kept for the next page and downloads whole', async () => {
  const session = await startBrowser();
  const downloads = temporaryFolder('download');
  try {
    const page = await openGame(session, { clock: scriptClock('scores_entry.script') });
    await loadTable(page, lowScores);
    assert.deepStrictEqual(await keptTable(page), lowScores);

    const saved = await playBoth(page, 'scores_entry.script', { table: lowScores });
    assert.strictEqual(saved.length, 2400);
    assert.deepStrictEqual(await keptTable(page), saved);

    const downloaded = fs.readFileSync(await page.download('#download', downloads));
    assert.deepStrictEqual(downloaded, saved);

    await reopen(page);
    await playBoth(page, 'scores_table.script', { table: saved });
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});

test('closing the page while a name is typed saves the table as it stands', async () => {
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('scores_leaving.script') });
    await loadTable(page, lowScores);
    const headless = runHeadless('scores_leaving.script', { table: lowScores });
    const expected = headless.table();
    headless.remove();
    await playScript(page, 'scores_leaving.script');
    await reopen(page);
    assert.notDeepStrictEqual(expected, lowScores);
    assert.deepStrictEqual(await keptTable(page), expected);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});

// How many entries of the table carry a name that starts with `name`.
function entriesNamed(table, name) {
  const entry = Buffer.from(name);
  let count = 0;
  for (let at = table.indexOf(entry); at >= 0; at = table.indexOf(entry, at + 1)) ++count;
  return count;
}

// A key hook for scores_entry.script that runs `action` once, when the game has loaded its table,
// played and asks for the name: just before the name's first key.
function beforeTheName(action) {
  let done = false;
  return async (command) => {
    if (!done && command.kind === 'key' && command.atMs >= NameTypedAtMs) {
      done = true;
      await action();
    }
    return false;
  };
}
const NameTypedAtMs = parseKeyScript(fs.readFileSync(path.join(__dirname, 'scores_entry.script'), 'utf8'))
  .commands.find((c) => c.kind === 'png' && c.file === 'name.png').atMs;

async function toFront(page) {
  await page.bringToFront();
  await page.waitFor("document.visibilityState === 'visible'");
}

test('two pages open at once: a result the first saves is kept when the second saves', async () => {
  const session = await startBrowser();
  try {
    const first = await openGame(session, { clock: scriptClock('scores_entry.script') });
    // Opened while nothing is stored yet.
    const second = await openGame(session, { clock: scriptClock('scores_entry.script') });
    await toFront(first);
    await loadTable(first, lowScores);

    // The second page reads the table stored since and plays; while it asks for the name, the
    // first page plays and saves its result.
    let firstSaved = null;
    const firstPlaysAndSaves = async () => {
      await toFront(first);
      firstSaved = await playBoth(first, 'scores_entry.script', { table: lowScores });
      assert.deepStrictEqual(await keptTable(first), firstSaved);
      await toFront(second);
    };
    await toFront(second);
    await playBoth(second, 'scores_entry.script', { table: lowScores, onKey: beforeTheName(firstPlaysAndSaves) });
    const headless = runHeadless('scores_entry.script', { table: firstSaved });
    const bothSaved = headless.table();
    headless.remove();
    assert.strictEqual(entriesNamed(bothSaved, 'Ada('), 2);
    assert.deepStrictEqual(await keptTable(second), bothSaved);

    const third = await openGame(session, { clock: scriptClock('scores_table.script') });
    await playBoth(third, 'scores_table.script', { table: bothSaved });
    assert.deepStrictEqual([...first.errors, ...second.errors, ...third.errors], []);
  } finally {
    await session.close();
  }
});

test('site data cleared while a page is open: its save writes its table as with no file', async () => {
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('scores_entry.script') });
    await loadTable(page, lowScores);
    const clear = () => page.evaluate('localStorage.clear()');
    // The page's own table, this result in it, as the game saves where the file has gone.
    const saved = await playBoth(page, 'scores_entry.script', { table: lowScores, onKey: beforeTheName(clear) });
    assert.strictEqual(entriesNamed(saved, 'Ada('), 1);
    assert.deepStrictEqual(await keptTable(page), saved);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});

test('a damaged table loaded from a file is read as the game reads a damaged file', async () => {
  const oneByteChanged = Buffer.from(lowScores);
  oneByteChanged[240 + 2 * 24 + 20] ^= 0x40;  // the score of Normal's third place
  const cases = {
    'one byte changed': oneByteChanged,
    'too short for a table': lowScores.subarray(0, 1000),
    'longer than a table': Buffer.concat([lowScores, Buffer.alloc(600, 0xAA)]),
  };
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('scores_table.script') });
    for (const [name, file] of Object.entries(cases)) {
      await loadTable(page, file);
      await test.test(name, () => playBoth(page, 'scores_table.script', { table: file }));
    }
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});

// Fills the page's storage to the last byte with other data, or clears that data again.
const fillStorage = `(() => {
  for (let size = 1 << 22, n = 0; size >= 1; size >>= 1)
    for (;;) {
      try { localStorage.setItem('filler/' + n++, 'x'.repeat(size)); } catch (e) { break; }
    }
})()`;
const clearFiller = `Object.keys(localStorage).filter((k) => k.startsWith('filler/')).forEach((k) => localStorage.removeItem(k))`;

test('a storage with no room: the error window until there is room, then the table is kept', async () => {
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('scores_full.script') });
    const saved = await playBoth(page, 'scores_full.script', {
      onDisk: (condition) => page.evaluate(condition === 'full' ? fillStorage : clearFiller),
    });
    assert.deepStrictEqual(await keptTable(page), saved);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});

test('a browser that refuses the page its storage: "Disk is write protected", and Escape gives up', async () => {
  // Site data blocked, as a person can set it for every site or for this one.
  const session = await startBrowser({ preferences: { profile: { default_content_setting_values: { cookies: 2 } } } });
  try {
    const page = await openGame(session, { clock: scriptClock('scores_refused.script') });
    const saved = await playBoth(page, 'scores_refused.script', {
      onDisk: (condition) => assert.strictEqual(condition, 'write-protected'),
    });
    assert.strictEqual(saved, null);
    assert.strictEqual(await keptTable(page), null);
    // The page says so, and its download link too.
    const refusal = 'This browser refuses the page its storage: the high scores cannot be kept.';
    assert.strictEqual(await page.evaluate("document.getElementById('storage-note').textContent"), refusal);
    await page.evaluate("document.getElementById('download').click()");
    assert.strictEqual(await page.evaluate("document.getElementById('status').textContent"), refusal);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});
