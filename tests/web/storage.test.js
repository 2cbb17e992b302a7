// The high-score table in the browser's storage: loaded from a file, kept from one page load to
// the next, downloaded whole, a damaged file read as the game reads one, and the save's error
// windows where the browser has no room or refuses the page its storage.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const {
  temporaryFolder, startBrowser, openGame, loadTable, keptTable, runHeadless, playScript, playAndCompare,
  scriptClock,
} = require('./web_test_setup');

// Scores 90 down to 0 in every mode, so that any result with points enters.
const lowScores = fs.readFileSync(path.join(__dirname, '../e2e/scores_name_entry.hi3'));

// Plays the script in the page and headless (from `table`), and checks the pictures match.
async function playBoth(page, scriptName, { table, onDisk } = {}) {
  const headless = runHeadless(scriptName, { table });
  try {
    const { differences, compared, pictures } = await playAndCompare(page, scriptName, headless, { onDisk });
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
