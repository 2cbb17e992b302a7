// The PC speaker through Web Audio: the program's tone changes, with the game's times, go to the
// square wave of speaker_wave.js, made on the audio thread (an AudioWorklet), or by the page
// where it may run none (a page not served securely). Browsers let a page sound only after a
// gesture: the sound starts with the first key. The audio rests from a few quiet seconds after a
// tone until the next, and while the page is hidden, so that a silent game costs nothing.
'use strict';

const bloxenSpeaker = (() => {
  const QuietMs = 3000;
  const PageBufferFrames = 1024;

  let context = null;
  let send = null;       // gives a change to the wave, once it is made
  let waiting = [];      // the changes before that; null when there is no wave
  let sounding = false;  // the last tone was not off
  let quietTimer = null;

  const makeWave = async () => {
    if (context.audioWorklet) {
      await context.audioWorklet.addModule('speaker_wave.js');
      const node = new AudioWorkletNode(context, 'bloxen-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
      node.connect(context.destination);
      return (change) => node.port.postMessage(change);
    }
    const wave = new SpeakerWave(context.sampleRate);
    const node = context.createScriptProcessor(PageBufferFrames, 0, 1);
    let frame = 0;
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer.getChannelData(0);
      wave.fill(out, frame);
      frame += out.length;
    };
    node.connect(context.destination);
    return (change) => wave.take(change.atMs, change.hertz, frame);
  };

  const pass = (change) => {
    if (send) send(change);
    else waiting?.push(change);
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
        return;
      }
      makeWave().then((made) => {
        send = made;
        waiting.forEach(send);
        waiting = null;
      }, () => { waiting = null; });  // silent
    },

    // A hidden page's game stands still: so does its tone.
    hide(hidden) {
      if (!context) return;
      if (hidden) context.suspend();
      else if (sounding) context.resume();
    },

    // The tone from the game's time `atMs` on; 0 is off. Before the first key, silence.
    tone(atMs, hertz) {
      if (!context || (!sounding && hertz === 0)) return;
      clearTimeout(quietTimer);
      if (context.state === 'suspended') context.resume();
      pass({ atMs, hertz });
      sounding = hertz !== 0;
      if (!sounding) quietTimer = setTimeout(() => context.suspend(), QuietMs);
    },
  };
})();
