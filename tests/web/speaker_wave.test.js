// The speaker's square wave, as the audio thread makes it, quantum by quantum: tone changes at
// their distances to the sample wherever the audio stands when they come, the ramps, the phase.
'use strict';

const assert = require('node:assert');
const test = require('node:test');

const { SpeakerWave } = require('../../src/hosts/web/speaker_wave');

const Rate = 44100;
const Quantum = 128;  // the frames of one call of an AudioWorklet
const Lead = Rate * 0.02;
const Ramp = Math.round(Rate * 0.002);
const framesOf = (ms) => Math.round((ms * Rate) / 1000);
// The first frame of the quantum before which a change given at `frame` is taken.
const takenAt = (frame) => Math.ceil(frame / Quantum) * Quantum;

// Plays `frames` samples of the wave; before each quantum, the changes {atFrame, atMs, hertz}
// due by then are given to it, as the audio thread takes the page's messages between quanta.
function play(changes, frames) {
  const wave = new SpeakerWave(Rate);
  const samples = new Float32Array(frames);
  const left = [...changes];
  for (let frame = 0; frame < frames; frame += Quantum) {
    while (left.length && left[0].atFrame <= frame) {
      const { atMs, hertz } = left.shift();
      wave.take(atMs, hertz, frame);
    }
    wave.fill(samples.subarray(frame, frame + Quantum), frame);
  }
  return samples;
}

// The stretches that sound: their first and last sample, and the frequency of each from its
// rising edges.
function stretches(samples) {
  const found = [];
  for (let i = 0; i < samples.length; ++i) {
    if (samples[i] === 0) continue;
    const first = i;
    while (i + 1 < samples.length && samples[i + 1] !== 0) ++i;
    const rises = [];
    for (let j = first + 1; j <= i; ++j) if (samples[j - 1] < 0 && samples[j] > 0) rises.push(j);
    const hertz = rises.length > 1 ? ((rises.length - 1) * Rate) / (rises[rises.length - 1] - rises[0]) : null;
    found.push({ first, last: i, hertz });
  }
  return found;
}

const near = (actual, expected, within) => Math.abs(actual - expected) <= within;

test('a beep sounds at its distance from its stop, a lead after the audio took it', async (t) => {
  // Where the audio stands when the page's changes come: at once, or far behind the game.
  for (const taken of [0, 5000]) {
    await t.test(`taken at frame ${taken}`, () => {
      const beep = [
        { atFrame: taken, atMs: 8700, hertz: 750 },
        { atFrame: taken, atMs: 8720, hertz: 0 },
      ];
      const [tone, ...more] = stretches(play(beep, taken + 4 * Rate / 10));
      assert.deepStrictEqual(more, []);
      const start = takenAt(taken) + Lead;
      assert.strictEqual(tone.first, start);
      // Up to the stop, and its ramp down after.
      assert.strictEqual(tone.last, start + framesOf(20) + Ramp - 2);
      assert.ok(near(tone.hertz, 750, 2), `${tone.hertz} Hz`);
    });
  }
});

test('a stop that comes after its time stops the tone at once', () => {
  const late = [
    { atFrame: 0, atMs: 0, hertz: 750 },
    { atFrame: Lead + framesOf(50), atMs: 20, hertz: 0 },
  ];
  const [tone] = stretches(play(late, Rate / 2));
  assert.strictEqual(tone.last, takenAt(Lead + framesOf(50)) + Ramp - 2);
});

test('a tone after a silence takes its own time; one within a tone keeps the distance', () => {
  const changes = [
    { atFrame: 0, atMs: 0, hertz: 750 },
    { atFrame: 0, atMs: 20, hertz: 0 },
    // 100 ms of the game later, but taken a second of audio later: it sounds then.
    { atFrame: Rate, atMs: 120, hertz: 500 },
    { atFrame: Rate, atMs: 150, hertz: 1000 },
    { atFrame: Rate, atMs: 180, hertz: 0 },
  ];
  const [first, second] = stretches(play(changes, 2 * Rate));
  assert.strictEqual(first.first, Lead);
  assert.strictEqual(second.first, takenAt(Rate) + Lead);
  // The change of tone keeps the level up: one stretch, 60 ms to its stop.
  assert.strictEqual(second.last, takenAt(Rate) + Lead + framesOf(60) + Ramp - 2);
});

test('the phase runs on across a change of tone, and the level ramps in 2 ms', () => {
  const changes = [
    { atFrame: 0, atMs: 0, hertz: 441 },
    { atFrame: 0, atMs: 10, hertz: 882 },
  ];
  const samples = play(changes, Lead + framesOf(30));
  const change = Lead + framesOf(10);
  // 441 Hz is 100 samples a period: 10 ms in, 41 of them are past, of the 50 high. The new tone
  // (50 samples a period) goes on from there, low 5 samples later; begun anew, it would stay
  // high for 25.
  assert.ok(samples[change - 1] > 0 && samples[change] > 0);
  assert.ok(samples[change + 10] < 0);
  for (let i = change - 5; i < change + 5; ++i) assert.ok(near(Math.abs(samples[i]), 0.15, 1e-6));
  for (let i = 1; i < Ramp; ++i) assert.ok(Math.abs(samples[Lead + i]) > Math.abs(samples[Lead + i - 1]));
  assert.ok(near(Math.abs(samples[Lead + Ramp]), 0.15, 1e-6));
});

test('a tone too high for the sample rate is silence', () => {
  const changes = [
    { atFrame: 0, atMs: 0, hertz: Rate / 2 },
    { atFrame: 0, atMs: 20, hertz: 0 },
  ];
  assert.deepStrictEqual(stretches(play(changes, Rate / 10)), []);
});
