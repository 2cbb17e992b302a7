// A page in the background: no time passes for the game, the page sets no timer and runs
// nothing, and the keys held when it went are let go.
'use strict';

const assert = require('node:assert');
const test = require('node:test');

const { startBrowser, openGame, runHeadless, playAndCompare, scriptClock } = require('./web_test_setup');

test('a hidden page stands still, does no work, and lets go of the keys held', async () => {
  const headless = runHeadless('hidden.script');
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('hidden.script') });
    let hidden = false;
    // Where the script lets go of Left, another tab comes to the front for 5 seconds instead.
    const onKey = async (command, clock) => {
      if (command.name !== 'Left' || command.down) return false;
      const other = await session.browser.newPage();
      await page.waitFor("document.visibilityState === 'hidden'");
      await clock.settle();  // the page takes the keys' release
      assert.strictEqual(await page.evaluate('bloxenTestClock.pending()'), 0);
      const ran = await page.evaluate('bloxenTestClock.ran()');
      await clock.passOutsideGame(5000);
      assert.strictEqual(await page.evaluate('bloxenTestClock.ran()'), ran);
      await page.bringToFront();
      await page.waitFor("document.visibilityState === 'visible'");
      await other.close();
      hidden = true;
      return true;
    };
    const { differences, compared, pictures } = await playAndCompare(page, 'hidden.script', headless, { onKey });
    assert.ok(hidden);
    assert.deepStrictEqual(differences, []);
    assert.strictEqual(compared, pictures);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
    headless.remove();
  }
});
