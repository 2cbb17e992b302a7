// The speaker through Web Audio: what the page sends to the sound card is recorded, and the beep
// of a stray key at an OK button is found at its frequency and length.
'use strict';

const assert = require('node:assert');
const test = require('node:test');

const { startBrowser, openGame, playScript, scriptClock } = require('./web_test_setup');

// Put into the page before its scripts: everything connected to the sound card is also recorded.
const recorder = `(() => {
  window.bloxenTestSound = { rate: 0, samples: [] };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const context = this.context;
      if (!context.bloxenTestRecorder) {
        const recorder = context.createScriptProcessor(4096, 1, 1);
        recorder.onaudioprocess = (e) => bloxenTestSound.samples.push(...e.inputBuffer.getChannelData(0));
        connect.call(recorder, context.destination);
        context.bloxenTestRecorder = recorder;
        bloxenTestSound.rate = context.sampleRate;
      }
      connect.call(this, context.bloxenTestRecorder);
    }
    return connect.call(this, target, ...rest);
  };
})();`;

// The sounding stretch of the recording: its length, and its frequency from the first to the
// last rising zero crossing (found between samples).
function measureTone(samples, rate) {
  const loud = samples.map((s, i) => (Math.abs(s) > 0.02 ? i : -1)).filter((i) => i >= 0);
  if (!loud.length) return null;
  const first = loud[0], last = loud[loud.length - 1];
  const crossings = [];
  for (let i = first + 1; i <= last; ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) crossings.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
  return {
    seconds: (last - first + 1) / rate,
    hertz: ((crossings.length - 1) * rate) / (crossings[crossings.length - 1] - crossings[0]),
  };
}

test('the beep sounds through Web Audio at 750 Hz for 20 ms', async () => {
  const session = await startBrowser();
  try {
    const page = await openGame(session, { clock: scriptClock('beep.script') });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: recorder });
    await page.send('Page.reload');
    await page.waitFor("performance.getEntriesByName('bloxen-first-screen').length > 0");
    await playScript(page, 'beep.script');
    // The sound card plays in real time; the recording catches up.
    await page.waitFor('bloxenTestSound.samples.length > bloxenTestSound.rate', 10000);
    const { samples, rate } = await page.evaluate('bloxenTestSound');
    const tone = measureTone(samples, rate);
    assert.ok(tone, 'nothing sounded');
    assert.ok(Math.abs(tone.hertz - 750) < 5, `the beep is at ${tone.hertz} Hz`);
    assert.ok(Math.abs(tone.seconds - 0.020) < 0.004, `the beep lasts ${tone.seconds} s`);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await session.close();
  }
});
