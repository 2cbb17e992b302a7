// The key script as the browser test plays it: the commands the headless host runs (clock, wait,
// press, release, tap, type, png), each at the time the waits before it reached, and the key
// names as the browser's key events (KeyboardEvent.code and .key, US layout, Num Lock off).
'use strict';

// Times in nanoseconds, as the headless host counts them.
const TimerInputHz = 1193182n, TimerDivisor = 65536n, NsPerSecond = 1000000000n;
const timeOfTick = (n) => (n * TimerDivisor * NsPerSecond + TimerInputHz - 1n) / TimerInputHz;
const ticksBy = (ns) => (ns * TimerInputHz) / (TimerDivisor * NsPerSecond);

const key = (code, plain, shifted = plain) => ({ code, plain, shifted });
const Keys = {
  Esc: key('Escape', 'Escape'), Enter: key('Enter', 'Enter'), Space: key('Space', ' '),
  Backspace: key('Backspace', 'Backspace'), Tab: key('Tab', 'Tab'),
  Comma: key('Comma', ',', '<'), Period: key('Period', '.', '>'), Minus: key('Minus', '-', '_'),
  Shift: key('ShiftLeft', 'Shift'), Ctrl: key('ControlLeft', 'Control'), Alt: key('AltLeft', 'Alt'),
  RightAlt: key('AltRight', 'Alt'), CapsLock: key('CapsLock', 'CapsLock'), NumLock: key('NumLock', 'NumLock'),
  Up: key('ArrowUp', 'ArrowUp'), Down: key('ArrowDown', 'ArrowDown'), Left: key('ArrowLeft', 'ArrowLeft'),
  Right: key('ArrowRight', 'ArrowRight'), Home: key('Home', 'Home'), End: key('End', 'End'),
  PgUp: key('PageUp', 'PageUp'), PgDn: key('PageDown', 'PageDown'), Ins: key('Insert', 'Insert'),
  Del: key('Delete', 'Delete'), 'KP.': key('NumpadDecimal', 'Delete'),
};
for (let c = 65; c <= 90; ++c) {
  const letter = String.fromCharCode(c);
  Keys[letter] = key('Key' + letter, letter.toLowerCase(), letter);
}
'0123456789'.split('').forEach((digit, i) => { Keys[digit] = key('Digit' + digit, digit, ')!@#$%^&*('[i]); });
for (let n = 1; n <= 12; ++n) Keys['F' + n] = key('F' + n, 'F' + n);
['Insert', 'End', 'ArrowDown', 'PageDown', 'ArrowLeft', 'Clear', 'ArrowRight', 'Home', 'ArrowUp', 'PageUp']
  .forEach((name, n) => { Keys['KP' + n] = key('Numpad' + n, name); });

// The US layout's characters for `type`: the key, and whether Shift is held for it.
const Typed = new Map();
for (const [name, k] of Object.entries(Keys)) {
  if ([...k.plain].length === 1 && !Typed.has(k.plain)) Typed.set(k.plain, { name, shifted: false });
  if ([...k.shifted].length === 1 && !Typed.has(k.shifted)) Typed.set(k.shifted, { name, shifted: true });
}
[['=', '+', 'Equal'], ['[', '{', 'BracketLeft'], [']', '}', 'BracketRight'], [';', ':', 'Semicolon'],
 ["'", '"', 'Quote'], ['/', '?', 'Slash'], ['\\', '|', 'Backslash'], ['`', '~', 'Backquote']]
  .forEach(([plain, shifted, code]) => {
    Keys[code] = key(code, plain, shifted);
    Typed.set(plain, { name: code, shifted: false });
    Typed.set(shifted, { name: code, shifted: true });
  });

const keyNamed = (name) => {
  const found = Object.keys(Keys).find((k) => k.toLowerCase() === name.toLowerCase());
  if (!found) throw new Error(`unknown key ${name}`);
  return found;
};

// [{atMs, kind: 'key', name, down} | {atMs, kind: 'png', file} | {atMs, kind: 'disk', condition}],
// the clock at the start ({hours, minutes, seconds, hundredths}) and the time the last wait
// reaches.
function parseKeyScript(text) {
  let now = 0n;
  const clock = { hours: 12, minutes: 0, seconds: 0, hundredths: 0 };
  const commands = [];
  const add = (command) => commands.push({ atMs: Number(now) / 1e6, ...command });
  const keyEvent = (name, down) => add({ kind: 'key', name, down });
  text.split('\n').forEach((line, index) => {
    const trimmed = line.trim();
    if (!trimmed || trimmed.startsWith('#')) return;
    const [word, ...rest] = trimmed.split(/\s+/);
    const argument = trimmed.slice(word.length).trim();
    switch (word) {
      case 'clock': {
        const [h, m, s, hh] = argument.split(/[:.]/).map(Number);
        Object.assign(clock, { hours: h, minutes: m, seconds: s, hundredths: hh });
        break;
      }
      case 'wait':
        now = argument.toLowerCase().endsWith('ms')
          ? now + BigInt(argument.slice(0, -2)) * 1000000n
          : timeOfTick(ticksBy(now) + BigInt(argument));
        break;
      case 'press': keyEvent(keyNamed(rest[0]), true); break;
      case 'release': keyEvent(keyNamed(rest[0]), false); break;
      case 'tap': keyEvent(keyNamed(rest[0]), true); keyEvent(keyNamed(rest[0]), false); break;
      case 'type':
        for (const character of argument) {
          const typed = Typed.get(character);
          if (!typed) throw new Error(`line ${index + 1}: no key types ${character}`);
          if (typed.shifted) keyEvent('Shift', true);
          keyEvent(typed.name, true);
          keyEvent(typed.name, false);
          if (typed.shifted) keyEvent('Shift', false);
        }
        break;
      case 'png': add({ kind: 'png', file: argument }); break;
      case 'disk': add({ kind: 'disk', condition: argument }); break;
      case 'screen': case 'attrs': case 'expect': break;  // the headless run checks these
      default: throw new Error(`line ${index + 1}: ${word} is not played in the browser`);
    }
  });
  return { clock, commands, endMs: Number(now) / 1e6 };
}

// The DevTools key event for a key going down or up, with the modifiers held.
function keyEventParams(name, down, shiftHeld) {
  const k = Keys[name];
  const key = shiftHeld ? k.shifted : k.plain;
  const text = [...key].length === 1 ? key : undefined;
  return {
    type: down ? (text ? 'keyDown' : 'rawKeyDown') : 'keyUp',
    code: k.code,
    key,
    text: down ? text : undefined,
    modifiers: shiftHeld ? 8 : 0,
    location: k.code.startsWith('Numpad') ? 3 : /Right$/.test(k.code) ? 2 : /Left$/.test(k.code) && !k.code.startsWith('Arrow') ? 1 : 0,
  };
}

module.exports = { parseKeyScript, keyEventParams };
