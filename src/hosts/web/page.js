// The page that hosts the game: the canvas shown at 4:3 (or at a whole scale), full screen, the
// game's clock, the wait, the keyboard's events, the end, and the links that move the high-score
// table in and out of the browser. The program reaches it through web_host_library.js.
'use strict';

const bloxenPage = (() => {
  const EventKind = { KeyDown: 1, KeyUp: 2, KeysLost: 3 };
  const ScreenWidth = 720, ScreenHeight = 400;
  const TableFile = 'BLOXEN.HI3';

  const game = document.getElementById('game');
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const context = canvas.getContext('2d', { alpha: false });
  // The picture as the program draws it, 720x400; the canvas shows it enlarged.
  const picture = document.createElement('canvas');
  picture.width = ScreenWidth;
  picture.height = ScreenHeight;
  const pictureContext = picture.getContext('2d', { alpha: false });

  // `?scale=N` (1 to 8): square pixels at N times, in place of the 4:3 picture.
  const scale = (() => {
    const n = Number(new URLSearchParams(location.search).get('scale'));
    return Number.isInteger(n) && n >= 1 && n <= 8 ? n : 0;
  })();

  const say = (text) => { status.textContent = text; };
  const refusedStorage = 'This browser refuses the page its storage: the high scores cannot be kept.';

  // --- The picture -----------------------------------------------------------------------------

  // The largest 4:3 area that fits, the picture enlarged by whole factors beyond it without
  // smoothing, then brought down to it smoothly: sharp, and even rows.
  const layout = () => {
    if (scale) {
      canvas.width = ScreenWidth;
      canvas.height = ScreenHeight;
      canvas.style.width = ScreenWidth * scale + 'px';
      canvas.style.height = ScreenHeight * scale + 'px';
      canvas.classList.add('square-pixels');
    } else {
      const width = Math.min(game.clientWidth, game.clientHeight * 4 / 3);
      const height = width * 3 / 4;
      const ratio = window.devicePixelRatio || 1;
      canvas.width = ScreenWidth * Math.max(1, Math.ceil(width * ratio / ScreenWidth));
      canvas.height = ScreenHeight * Math.max(1, Math.ceil(height * ratio / ScreenHeight));
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
    }
    show();
  };

  // Rows `top` to `top + rows` of the picture onto the canvas.
  const show = (top = 0, rows = ScreenHeight) => {
    const enlarged = canvas.height / ScreenHeight;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, top, ScreenWidth, rows, 0, top * enlarged, canvas.width, rows * enlarged);
  };

  // The first picture with something on it (the machine's own screen is black at power-on) is
  // marked for the benchmark and the tests: the game is up.
  let shownSomething = false;
  const draw = (pixels, width, top, rows) => {
    pictureContext.putImageData(new ImageData(pixels, width, rows), 0, top);
    show(top, rows);
    if (shownSomething) return;
    shownSomething = pixels.some((byte, i) => i % 4 !== 3 && byte !== 0);
    if (shownSomething) performance.mark('bloxen-first-screen');
  };

  const toggleFullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else game.requestFullscreen?.().catch(() => say('The browser refused full screen.'));
  };

  // --- The game's clock and the wait -----------------------------------------------------------

  // Real time, without the time the page was hidden: a hidden game stands still.
  const origin = performance.now();
  let hiddenSince = document.hidden ? origin : null;
  let hiddenTotal = 0;
  const now = () => {
    const t = performance.now();
    return t - origin - hiddenTotal - (hiddenSince === null ? 0 : t - hiddenSince);
  };

  let sleeper = null;  // the program's wait, to be resumed
  let wakeAt = 0;      // the game's time at which it ends
  let timer = null;

  // Resumes the program, which runs until its next wait. Its end comes as an exception.
  const wake = () => {
    if (!sleeper) return;
    const resume = sleeper;
    sleeper = null;
    clearTimeout(timer);
    timer = null;
    try {
      resume();
    } catch (e) {
      if (!e || e.name !== 'ExitStatus') throw e;
    }
  };

  // The longest wait a browser's timer keeps (about 24 days); a longer one is taken in parts.
  const LongestTimerMs = 2 ** 31 - 1;

  // Browsers keep whole milliseconds and may end a wait of 54.9 ms after 54: the program is
  // resumed only once its time has come, or at an event.
  const wakeWhenDue = () => {
    const early = wakeAt - now();
    if (early > 0) timer = setTimeout(wakeWhenDue, Math.min(Math.ceil(early), LongestTimerMs));
    else wake();
  };

  // A wait without end, or in a hidden page, sets no timer: the page does no work until an event
  // comes (or it shows again).
  const sleep = (ms, resume) => {
    sleeper = resume;
    wakeAt = now() + ms;
    if (!document.hidden && Number.isFinite(ms)) timer = setTimeout(wakeWhenDue, Math.min(ms, LongestTimerMs));
  };

  // --- Events ----------------------------------------------------------------------------------

  // The program takes the events from a task of its own, so that those of one moment (a key
  // pressed and released at once) wait in line together, as they would at a PC's keyboard.
  const events = [];
  let ended = false;  // the program has ended: nothing takes events any more
  const post = (event) => {
    if (ended) return;
    events.push(event);
    if (sleeper) {
      clearTimeout(timer);
      timer = setTimeout(wake, 0);
    }
  };

  let closing = false;
  const endProgram = () => {
    closing = true;
    wake();
  };

  // The character the key typed in the user's layout, for the dialogs; 0 for none.
  const typedBy = (e) => {
    if (e.ctrlKey || e.metaKey || (e.altKey && !e.getModifierState('AltGraph'))) return 0;
    const characters = [...e.key];
    return characters.length === 1 ? characters[0].codePointAt(0) : 0;
  };

  // Keys meant for the page itself (a button, the file chooser) and the browser's own shortcuts
  // are left to them.
  const forPage = (e) => e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement;
  const forBrowser = (e) => e.code === 'F12' || e.ctrlKey || e.metaKey;

  let hinted = true;  // the page says, until the first key, that the sound starts with it

  window.addEventListener('keydown', (e) => {
    if (ended || forPage(e)) return;
    if (e.code === 'F11') {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (!forBrowser(e)) e.preventDefault();
    bloxenSpeaker.allow();
    if (hinted) say('');
    hinted = false;
    post({ kind: EventKind.KeyDown, code: e.code, typed: typedBy(e) });
  });
  window.addEventListener('keyup', (e) => {
    if (ended || forPage(e) || e.code === 'F11') return;
    if (!forBrowser(e)) e.preventDefault();
    post({ kind: EventKind.KeyUp, code: e.code });
  });
  // The releases of keys held now would go elsewhere.
  window.addEventListener('blur', () => post({ kind: EventKind.KeysLost }));
  document.addEventListener('visibilitychange', () => {
    const t = performance.now();
    bloxenSpeaker.hide(document.hidden);
    if (document.hidden) {
      hiddenSince = t;
      clearTimeout(timer);
      timer = null;
      post({ kind: EventKind.KeysLost });
    } else {
      hiddenTotal += t - hiddenSince;
      hiddenSince = null;
      wake();
    }
  });
  // Closing the page ends the program at once, which saves the high scores as they stand.
  window.addEventListener('pagehide', endProgram);
  window.addEventListener('pageshow', (e) => { if (e.persisted) location.reload(); });
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // --- The end, and the high-score table in and out of the browser --------------------------------

  const finished = () => {
    ended = true;
    say('BLOXEN has ended.');
    document.getElementById('again').hidden = false;
  };

  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('full-screen').addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus();
  });

  document.getElementById('download').addEventListener('click', (e) => {
    e.preventDefault();
    const bytes = bloxenStorage.read(TableFile);
    if (!bytes) {
      say(bloxenStorage.refused() ? refusedStorage
                                  : 'No high-score table is kept in this browser yet: the game saves one when the players leave it.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = TableFile;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  // A table loaded takes the place of the one kept here, and the game starts again with it.
  // The game reads no more than a table's 2400 bytes.
  const upload = document.getElementById('upload');
  upload.addEventListener('change', async () => {
    const file = upload.files[0];
    upload.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.slice(0, 2400).arrayBuffer());
    endProgram();
    const fault = bloxenStorage.store(TableFile, bytes);
    if (fault) {
      say(fault === 'full' ? 'The browser has no room left to keep the table.' : refusedStorage);
      return;
    }
    location.reload();
  });

  layout();
  canvas.focus();
  if (bloxenStorage.refused()) document.getElementById('storage-note').textContent = refusedStorage;

  return {
    now,
    sleep,
    takeEvent: () => events.shift() ?? null,
    closing: () => closing,
    draw,
    finished,
  };
})();

// The program's own settings (emscripten reads them as it starts).
var Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => {
    document.getElementById('status').textContent = 'The game stopped: ' + what;
  },
};
