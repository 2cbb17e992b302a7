// The PC speaker through Web Audio: a square wave at the tone the program sets, its changes kept
// at their distances (a 20 ms beep lasts 20 ms), with a 2 ms ramp at start and stop against
// clicks. Browsers let a page sound only after a gesture: the sound starts with the first key.
// The audio rests from a few quiet seconds after a tone until the next, and while the page is
// hidden, so that a silent game costs nothing.
'use strict';

const bloxenSpeaker = (() => {
  const Level = 0.15;
  const RampSeconds = 0.002;
  const LeadSeconds = 0.02;  // a tone starts this late, so that its changes are never in the past
  const QuietMs = 3000;

  let context = null;
  let sounding = null;  // {oscillator, gain} while a tone plays
  let anchor = null;    // {audio, host}: where the tone that broke the silence fell on both clocks
  let quietTimer = null;

  const audioTime = (atMs) => anchor.audio + (atMs - anchor.host) / 1000;

  const start = (when, hertz) => {
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.setValueAtTime(hertz, when);
    gain.gain.setValueAtTime(0, when);
    gain.gain.linearRampToValueAtTime(Level, when + RampSeconds);
    oscillator.connect(gain).connect(context.destination);
    oscillator.start(when);
    sounding = { oscillator, gain };
  };

  const stop = (when) => {
    sounding.gain.gain.setValueAtTime(Level, when);
    sounding.gain.gain.linearRampToValueAtTime(0, when + RampSeconds);
    sounding.oscillator.stop(when + RampSeconds);
    sounding = null;
    quietTimer = setTimeout(() => context.suspend(), QuietMs);
  };

  return {
    // Called at every key; the first, a gesture, makes the audio, which rests until a tone.
    allow() {
      if (context) return;
      try {
        context = new AudioContext();
        context.suspend();
      } catch (e) {
        context = null;  // no audio in this browser: the game plays silent
      }
    },

    // A hidden page's game stands still: so does its tone.
    hide(hidden) {
      if (!context) return;
      if (hidden) context.suspend();
      else if (sounding) context.resume();
    },

    // The tone from the game's time `atMs` on; 0 is off. Before the first key, silence.
    tone(atMs, hertz) {
      if (!context) return;
      clearTimeout(quietTimer);
      if (context.state === 'suspended') context.resume();
      if (!sounding) {
        if (hertz === 0) return;
        anchor = { audio: context.currentTime + LeadSeconds, host: atMs };
        start(audioTime(atMs), hertz);
        return;
      }
      const when = Math.max(audioTime(atMs), context.currentTime);
      if (hertz === 0) stop(when);
      else sounding.oscillator.frequency.setValueAtTime(hertz, when);
    },
  };
})();
