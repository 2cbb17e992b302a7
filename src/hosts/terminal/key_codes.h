// The PC keys that terminal input names: the xterm, Linux console and rxvt escape sequences, and
// the key codes of the kitty keyboard protocol, each leading to a key of the PC's table of keys.
// The input decoder uses these tables; each answers "no key" (make code 0) for what a PC keyboard
// does not have.
#pragma once

#include <cstdint>

#include "pc/keyboard_keys.h"

namespace hosts::terminal {

namespace keys {
// Where a typed character goes whose key the US layout does not have: the backquote key, which
// the game binds to nothing, so the character still reaches a dialog.
constexpr pc::KeyCode UnplacedCharacter = pc::Key("Backquote");
}  // namespace keys

// Modifier bits as xterm counts them in "CSI 1;m" (m - 1) and kitty in its modifier field.
enum Modifier : uint8_t { ShiftModifier = 1, AltModifier = 2, CtrlModifier = 4 };

// F1..F12.
pc::KeyCode FunctionKey(int number);
// "CSI n ~" of the VT220 family (xterm, rxvt, the Linux console; kitty uses it too).
pc::KeyCode TildeKey(int number);
// "CSI x" and "SS3 x" with a letter: cursor keys, Home, End, keypad 5 and F1..F4.
pc::KeyCode LetterKey(char final);
// "SS3 x" of the application keypad: the digits, the point, Enter and the operators.
pc::KeyCode ApplicationKeypadKey(char final);
// A kitty key code that is not a printable character: Escape, Enter, Tab, Backspace and the
// functional keys of its private-use range, modifiers and keypad included.
pc::KeyCode KittyFunctionalKey(uint32_t code);
// True for the key codes of the modifier keys themselves (Shift, Ctrl, Alt, ...).
bool IsModifierKey(pc::KeyCode key);

}  // namespace hosts::terminal
