/*
 * Checks KeyOfDomCode against a table that pairs a browser's key code string with the PC key
 * expected for it. A single test walks the table. Numbered runs are sampled at their ends and
 * where the digits change, such as F9, F10 and F24, and the strings just outside them are expected
 * to give no key.
 */
#include "hosts/web/dom_codes.h"

#include <gtest/gtest.h>


namespace hosts::web {
namespace {

using pc::Key;

// An empty key code, written {}, stands for no key. The match is exact: "keya" fails on its case,
// "F01" on its leading zero, "KeyAA" on its extra letter and "F25" on its range.
struct CodeCase {
    const char* code;
    pc::KeyCode key;
};

// KeyboardEvent.code names the key by its place; the PC key in that place.
const CodeCase Cases[] = {
    {"KeyA", Key("A")},
    {"KeyQ", Key("Q")},
    {"KeyZ", Key("Z")},
    {"Digit1", Key("1")},
    {"Digit9", Key("9")},
    {"Digit0", Key("0")},
    {"F1", Key("F1")},
    {"F9", Key("F9")},
    {"F10", Key("F10")},
    {"F12", Key("F12")},
    {"F13", Key("F13")},
    {"F24", Key("F24")},
    {"Escape", Key("Esc")},
    {"Enter", Key("Enter")},
    {"Space", Key("Space")},
    {"Backspace", Key("Backspace")},
    {"Tab", Key("Tab")},
    {"CapsLock", Key("CapsLock")},
    {"Minus", Key("Minus")},
    {"Equal", Key("Equals")},
    {"BracketLeft", Key("LeftBracket")},
    {"Semicolon", Key("Semicolon")},
    {"Quote", Key("Quote")},
    {"Backquote", Key("Backquote")},
    {"Backslash", Key("Backslash")},
    {"Comma", Key("Comma")},
    {"Period", Key("Period")},
    {"Slash", Key("Slash")},
    {"IntlBackslash", Key("IntlBackslash")},
    {"IntlRo", Key("IntlRo")},
    {"IntlYen", Key("IntlYen")},
    {"ShiftLeft", Key("Shift")},
    {"ShiftRight", Key("RightShift")},
    {"ControlLeft", Key("Ctrl")},
    {"ControlRight", Key("RightCtrl")},
    {"AltLeft", Key("Alt")},
    {"AltRight", Key("RightAlt")},
    {"MetaLeft", Key("LeftWindows")},
    {"OSRight", Key("RightWindows")},
    {"ContextMenu", Key("Menu")},
    // The keypad, and the grey keys that share its make codes after E0.
    {"Numpad0", Key("KP0")},
    {"Numpad5", Key("KP5")},
    {"Numpad9", Key("KP9")},
    {"NumpadDecimal", Key("KP.")},
    {"NumpadEnter", Key("KPEnter")},
    {"NumpadDivide", Key("KP/")},
    {"NumpadAdd", Key("KP+")},
    {"NumLock", Key("NumLock")},
    {"ArrowLeft", Key("Left")},
    {"ArrowUp", Key("Up")},
    {"Home", Key("Home")},
    {"PageDown", Key("PgDn")},
    {"Insert", Key("Ins")},
    {"Delete", Key("Del")},
    // No PC key, or none sent as one make and break pair.
    {"Pause", {}},
    {"MediaPlayPause", {}},
    {"Unidentified", {}},
    {"", {}},
    {"Key", {}},
    {"keya", {}},
    {"KeyAA", {}},
    {"Digit10", {}},
    {"Digit01", {}},
    {"F0", {}},
    {"F25", {}},
    {"F01", {}},
    {"Numpad10", {}},
    {"Fn", {}},
};

// EXPECT_EQ does not stop the loop, so one run reports every row that differs, each with its
// string. For the empty string that text is blank.
TEST(KeyOfDomCode, ThePcKeyInTheSamePlace) {
    for (const CodeCase& c : Cases) EXPECT_EQ(KeyOfDomCode(c.code), c.key) << c.code;
}

}  // namespace
}  // namespace hosts::web
