// The speaker through Web Audio: what the page sends to the sound card is recorded, and the beep
// of a stray key at an OK button is found at its frequency and length.
'use strict';

const assert = require('node:assert');
const test = require('node:test');

const { startBrowser, openGame, playScript, scriptClock } = require('./web_test_setup');

// Put into the page before its scripts: everything connected to the sound card is also recorded,
// on the audio thread (an AudioWorklet), so that the recording has every sample however busy
// the page is.
const recorder = `(() => {
  window.bloxenTestSound = { rate: 0, samples: [] };
  const source = "registerProcessor('bloxen-test-recorder', class extends AudioWorkletProcessor {" +
    "  process([input]) {" +
    "    this.port.postMessage(input.length ? input[0].slice() : new Float32Array(128));" +
    "    return true;" +
    "  }" +
    "});";
  const module = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const connect = AudioNode.prototype.connect;
  const PageAudioContext = AudioContext;
  window.AudioContext = class extends PageAudioContext {
    constructor(...options) {
      super(...options);
      this.bloxenTestRecorder = this.audioWorklet.addModule(module).then(() => {
        const node = new AudioWorkletNode(this, 'bloxen-test-recorder');
        node.port.onmessage = ({ data }) => { for (const sample of data) bloxenTestSound.samples.push(sample); };
        connect.call(node, this.destination);
        bloxenTestSound.rate = this.sampleRate;
        return node;
      });
      // The page's own modules, and so its sound, come only once the recorder listens.
      const addModule = this.audioWorklet.addModule.bind(this.audioWorklet);
      this.audioWorklet.addModule = (...args) => this.bloxenTestRecorder.then(() => addModule(...args));
    }
  };
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode)
      this.context.bloxenTestRecorder.then((node) => connect.call(this, node));
    return connect.call(this, target, ...rest);
  };
})();`;

// The recording holds something loud and a tenth of a second after it.
const toneEnded = `(() => {
  const { samples, rate } = bloxenTestSound;
  for (let i = samples.length - 1; i >= 0; --i) if (Math.abs(samples[i]) > 0.02) return samples.length - i > rate / 10;
  return false;
})()`;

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
    await page.waitFor(toneEnded, 30000);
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
