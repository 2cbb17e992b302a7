// The PC keys that terminal input names: the US layout's characters, the xterm, Linux console and
// rxvt escape sequences, and the key codes of the kitty keyboard protocol. The input decoder uses
// these tables; each answers "no key" (scan code 0) for what a PC keyboard does not have.
#pragma once

#include <cstdint>
#include <optional>

namespace hosts::terminal {

// A key of the PC keyboard as scan code set 1 names it.
struct PcKey {
    uint8_t scanCode = 0;   // 0: no PC key
    bool extended = false;  // sent with an E0 prefix
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

namespace keys {
constexpr PcKey Escape{0x01}, Backspace{0x0E}, Tab{0x0F}, Enter{0x1C}, Space{0x39};
constexpr PcKey LeftCtrl{0x1D}, LeftShift{0x2A}, LeftAlt{0x38};
// Where a typed character goes whose key the US layout does not have: the backquote key, which
// the game binds to nothing, so the character still reaches a dialog.
constexpr PcKey UnplacedCharacter{0x29};
}  // namespace keys

// Modifier bits as xterm counts them in "CSI 1;m" (m - 1) and kitty in its modifier field.
enum Modifier : uint8_t { ShiftModifier = 1, AltModifier = 2, CtrlModifier = 4 };

// The key that types an ASCII character on the US layout, and whether Shift is needed for it.
struct UsLayoutKey {
    PcKey key;
    bool shifted = false;
};
std::optional<UsLayoutKey> UsKeyOf(char32_t character);

// F1..F12.
PcKey FunctionKey(int number);
// "CSI n ~" of the VT220 family (xterm, rxvt, the Linux console; kitty uses it too).
PcKey TildeKey(int number);
// "CSI x" and "SS3 x" with a letter: cursor keys, Home, End, keypad 5 and F1..F4.
PcKey LetterKey(char final);
// "SS3 x" of the application keypad: the digits, the point, Enter and the operators.
PcKey ApplicationKeypadKey(char final);
// A kitty key code that is not a printable character: Escape, Enter, Tab, Backspace and the
// functional keys of its private-use range, modifiers and keypad included.
PcKey KittyFunctionalKey(uint32_t code);
// True for the key codes of the modifier keys themselves (Shift, Ctrl, Alt, ...).
bool IsModifierKey(PcKey key);

}  // namespace hosts::terminal
