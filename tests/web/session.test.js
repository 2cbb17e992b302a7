// A whole session played in headless Chromium with real key events (presses, releases, two
// players' keys held at once), the canvas at each `png` of the key script compared pixel for
// pixel with what the headless program draws for the same script.
'use strict';

const assert = require('node:assert');
const test = require('node:test');

const { startBrowser, openGame, runHeadless, playAndCompare, scriptClock } = require('./web_test_setup');

test('a scripted session in the browser shows what the headless program draws', async () => {
  const headless = runHeadless('session.script');
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('session.script') });
    const { differences, compared, pictures } = await playAndCompare(page, 'session.script', headless);
    assert.deepStrictEqual(page.errors, []);
    assert.deepStrictEqual(differences, []);
    assert.strictEqual(compared, pictures);
  } finally {
    await session.close();
    headless.remove();
  }
});
