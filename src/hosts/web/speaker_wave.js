// The speaker's square wave, made sample by sample where the sound is made: on the audio thread
// (an AudioWorklet), or by the page where it has none. Each tone change comes with the game's
// time; the first after a silence fixes where the game's time falls among the samples, a little
// ahead, so that the changes keep their distances to the sample however late the audio runs
// (a 20 ms beep lasts 20 ms). The phase runs on across changes, and the level ramps over 2 ms
// at start and stop, against clicks.
'use strict';

class SpeakerWave {
  constructor(sampleRate) {
    this.sampleRate = sampleRate;
    this.level = 0.15;  // of full scale: a square wave is loud
    this.rampFrames = Math.max(1, Math.round(sampleRate * 0.002));
    // Changes a page sends in real time come a little late: this much later they are still ahead.
    this.leadFrames = Math.round(sampleRate * 0.02);
    this.changes = [];    // {frame, hertz}, in time order
    this.anchor = null;   // {frame, ms}: where the change that broke the silence falls
    this.hertz = 0;       // the tone asked for
    this.frequency = 0;   // of the tone sounding, kept while it fades out
    this.ramp = 0;        // 0..rampFrames
    this.phase = 0;       // 0..1 through the period; the first half is high
  }

  // The tone `hertz` (0: off) from the game's time `atMs` on; `frame` is the next sample made.
  take(atMs, hertz, frame) {
    if (!this.anchor) {
      if (hertz === 0) return;
      this.anchor = { frame: frame + this.leadFrames, ms: atMs };
    }
    const offset = Math.round(((atMs - this.anchor.ms) * this.sampleRate) / 1000);
    this.changes.push({ frame: this.anchor.frame + offset, hertz });
  }

  // Fills `out` with the samples from `frame` on. A change whose time has passed counts at once.
  fill(out, frame) {
    for (let i = 0; i < out.length; ++i) {
      while (this.changes.length && this.changes[0].frame <= frame + i) this.hertz = this.changes.shift().hertz;
      const audible = this.hertz > 0 && this.hertz * 2 < this.sampleRate;
      if (audible) this.frequency = this.hertz;
      const target = audible ? this.rampFrames : 0;
      if (this.ramp < target) ++this.ramp;
      else if (this.ramp > target) --this.ramp;
      if (this.ramp === 0) {
        // Silent: the next tone starts at the top of its period, its times fixed anew.
        this.phase = 0;
        if (!this.changes.length) this.anchor = null;
        out[i] = 0;
        continue;
      }
      out[i] = ((this.phase < 0.5 ? this.level : -this.level) * this.ramp) / this.rampFrames;
      this.phase += this.frequency / this.sampleRate;
      if (this.phase >= 1) this.phase -= 1;
    }
  }
}

if (typeof registerProcessor === 'function') {
  registerProcessor('bloxen-speaker', class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.wave = new SpeakerWave(sampleRate);
      this.port.onmessage = ({ data }) => this.wave.take(data.atMs, data.hertz, currentFrame);
    }

    process(inputs, [[out]]) {
      this.wave.fill(out, currentFrame);
      return true;
    }
  });
}

if (typeof module === 'object') module.exports = { SpeakerWave };
