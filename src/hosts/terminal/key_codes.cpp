#include "hosts/terminal/key_codes.h"

namespace hosts::terminal {

namespace {

using pc::Key;

struct CodeKey {
    uint32_t code;
    pc::KeyCode key;
};

// clang-format off

// Kitty's private-use key codes (from 57344): the editing keys, the locks, the keypad (the same
// PC key with Num Lock on and off), the modifiers. F1..F12 (57364..57375) are counted apart.
constexpr CodeKey KittyPrivateKeys[] = {
    {57348, Key("Ins")}, {57349, Key("Del")},
    {57350, Key("Left")}, {57351, Key("Right")}, {57352, Key("Up")}, {57353, Key("Down")},
    {57354, Key("PgUp")}, {57355, Key("PgDn")}, {57356, Key("Home")}, {57357, Key("End")},
    {57358, Key("CapsLock")}, {57359, Key("ScrollLock")}, {57360, Key("NumLock")},
    {57361, Key("PrintScreen")}, {57363, Key("Menu")},
    {57399, Key("KP0")}, {57425, Key("KP0")},  // keypad 0, Insert
    {57400, Key("KP1")}, {57424, Key("KP1")},  // 1, End
    {57401, Key("KP2")}, {57420, Key("KP2")},  // 2, Down
    {57402, Key("KP3")}, {57422, Key("KP3")},  // 3, Page Down
    {57403, Key("KP4")}, {57417, Key("KP4")},  // 4, Left
    {57404, Key("KP5")}, {57427, Key("KP5")},  // 5, Begin
    {57405, Key("KP6")}, {57418, Key("KP6")},  // 6, Right
    {57406, Key("KP7")}, {57423, Key("KP7")},  // 7, Home
    {57407, Key("KP8")}, {57419, Key("KP8")},  // 8, Up
    {57408, Key("KP9")}, {57421, Key("KP9")},  // 9, Page Up
    {57409, Key("KP.")}, {57416, Key("KP.")}, {57426, Key("KP.")},  // decimal, separator, Delete
    {57410, Key("KP/")}, {57411, Key("KP*")}, {57412, Key("KP-")}, {57413, Key("KP+")},
    {57414, Key("KPEnter")},
    {57441, Key("Shift")}, {57442, Key("Ctrl")}, {57443, Key("Alt")}, {57444, Key("LeftWindows")},
    {57447, Key("RightShift")}, {57448, Key("RightCtrl")}, {57449, Key("RightAlt")},
    {57450, Key("RightWindows")},
    {57453, Key("RightAlt")},  // AltGr
};

// "CSI n ~": Home, Insert, Delete, End, Page Up, Page Down (1 and 4 on the Linux console, 7 and
// 8 on rxvt), F1..F5 (rxvt), F5..F12, and kitty's keypad Begin.
constexpr CodeKey TildeKeys[] = {
    {1, Key("Home")}, {2, Key("Ins")}, {3, Key("Del")}, {4, Key("End")}, {5, Key("PgUp")},
    {6, Key("PgDn")}, {7, Key("Home")}, {8, Key("End")},
    {11, Key("F1")}, {12, Key("F2")}, {13, Key("F3")}, {14, Key("F4")}, {15, Key("F5")},
    {17, Key("F6")}, {18, Key("F7")}, {19, Key("F8")}, {20, Key("F9")}, {21, Key("F10")},
    {23, Key("F11")}, {24, Key("F12")}, {57427, Key("KP5")},
};

// "CSI x" and "SS3 x": arrows, Home, End, keypad 5 with Num Lock off (E on xterm, G on the
// Linux console), F1..F4.
constexpr CodeKey LetterKeys[] = {
    {'A', Key("Up")}, {'B', Key("Down")}, {'C', Key("Right")}, {'D', Key("Left")},
    {'H', Key("Home")}, {'F', Key("End")}, {'E', Key("KP5")}, {'G', Key("KP5")},
    {'P', Key("F1")}, {'Q', Key("F2")}, {'R', Key("F3")}, {'S', Key("F4")},
};

// "SS3 x" of the application keypad: digits p..y, point, comma, Enter, * + - /.
constexpr CodeKey KeypadKeys[] = {
    {'p', Key("KP0")}, {'q', Key("KP1")}, {'r', Key("KP2")}, {'s', Key("KP3")}, {'t', Key("KP4")},
    {'u', Key("KP5")}, {'v', Key("KP6")}, {'w', Key("KP7")}, {'x', Key("KP8")}, {'y', Key("KP9")},
    {'n', Key("KP.")}, {'l', Key("KP.")}, {'M', Key("KPEnter")},
    {'j', Key("KP*")}, {'k', Key("KP+")}, {'m', Key("KP-")}, {'o', Key("KP/")},
};

constexpr pc::KeyCode FunctionKeys[] = {
    Key("F1"), Key("F2"), Key("F3"), Key("F4"), Key("F5"),  Key("F6"),
    Key("F7"), Key("F8"), Key("F9"), Key("F10"), Key("F11"), Key("F12"),
};

// clang-format on

template <size_t N>
pc::KeyCode Find(const CodeKey (&table)[N], uint32_t code) {
    for (const CodeKey& entry : table)
        if (entry.code == code) return entry.key;
    return pc::KeyCode{};
}

}  // namespace

pc::KeyCode FunctionKey(int number) {
    return number >= 1 && number <= 12 ? FunctionKeys[number - 1] : pc::KeyCode{};
}

pc::KeyCode TildeKey(int number) {
    return number > 0 ? Find(TildeKeys, uint32_t(number)) : pc::KeyCode{};
}
pc::KeyCode LetterKey(char final) {
    return Find(LetterKeys, uint8_t(final));
}
pc::KeyCode ApplicationKeypadKey(char final) {
    return Find(KeypadKeys, uint8_t(final));
}

pc::KeyCode KittyFunctionalKey(uint32_t code) {
    switch (code) {
        case 27:
            return Key("Esc");
        case 13:
            return Key("Enter");
        case 9:
            return Key("Tab");
        case 127:
        case 8:
            return Key("Backspace");
        default:
            break;
    }
    if (code >= 57364 && code <= 57375) return FunctionKey(int(code - 57364 + 1));
    return Find(KittyPrivateKeys, code);
}

bool IsModifierKey(pc::KeyCode key) {
    for (const pc::KeyCode modifier :
         {Key("Shift"), Key("RightShift"), Key("Ctrl"), Key("RightCtrl"), Key("Alt"),
          Key("RightAlt"), Key("LeftWindows"), Key("RightWindows")})
        if (key == modifier) return true;
    return false;
}

}  // namespace hosts::terminal
