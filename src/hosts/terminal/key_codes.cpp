#include "hosts/terminal/key_codes.h"

#include <array>

namespace hosts::terminal {

namespace {

constexpr PcKey Grey(uint8_t scan) {
    return PcKey{scan, true};
}
constexpr PcKey Plain(uint8_t scan) {
    return PcKey{scan, false};
}

struct UsEntry {
    uint8_t scan, shifted;
};
struct CodeKey {
    uint32_t code;
    PcKey key;
};

// clang-format off

// The US layout, printable ASCII 0x20..0x7E: scan code, and 1 when Shift types it.
constexpr std::array<UsEntry, 95> UsLayout = {{
    {0x39, 0}, {0x02, 1}, {0x28, 1}, {0x04, 1}, {0x05, 1}, {0x06, 1}, {0x08, 1}, {0x28, 0},  //  !"#$%&'
    {0x0A, 1}, {0x0B, 1}, {0x09, 1}, {0x0D, 1}, {0x33, 0}, {0x0C, 0}, {0x34, 0}, {0x35, 0},  // ()*+,-./
    {0x0B, 0}, {0x02, 0}, {0x03, 0}, {0x04, 0}, {0x05, 0}, {0x06, 0}, {0x07, 0}, {0x08, 0},  // 01234567
    {0x09, 0}, {0x0A, 0}, {0x27, 1}, {0x27, 0}, {0x33, 1}, {0x0D, 0}, {0x34, 1}, {0x35, 1},  // 89:;<=>?
    {0x03, 1}, {0x1E, 1}, {0x30, 1}, {0x2E, 1}, {0x20, 1}, {0x12, 1}, {0x21, 1}, {0x22, 1},  // @ABCDEFG
    {0x23, 1}, {0x17, 1}, {0x24, 1}, {0x25, 1}, {0x26, 1}, {0x32, 1}, {0x31, 1}, {0x18, 1},  // HIJKLMNO
    {0x19, 1}, {0x10, 1}, {0x13, 1}, {0x1F, 1}, {0x14, 1}, {0x16, 1}, {0x2F, 1}, {0x11, 1},  // PQRSTUVW
    {0x2D, 1}, {0x15, 1}, {0x2C, 1}, {0x1A, 0}, {0x2B, 0}, {0x1B, 0}, {0x07, 1}, {0x0C, 1},  // XYZ[\]^_
    {0x29, 0}, {0x1E, 0}, {0x30, 0}, {0x2E, 0}, {0x20, 0}, {0x12, 0}, {0x21, 0}, {0x22, 0},  // `abcdefg
    {0x23, 0}, {0x17, 0}, {0x24, 0}, {0x25, 0}, {0x26, 0}, {0x32, 0}, {0x31, 0}, {0x18, 0},  // hijklmno
    {0x19, 0}, {0x10, 0}, {0x13, 0}, {0x1F, 0}, {0x14, 0}, {0x16, 0}, {0x2F, 0}, {0x11, 0},  // pqrstuvw
    {0x2D, 0}, {0x15, 0}, {0x2C, 0}, {0x1A, 1}, {0x2B, 1}, {0x1B, 1}, {0x29, 1},             // xyz{|}~
}};

// Kitty's private-use key codes (from 57344): the editing keys, the locks, the keypad (the same
// PC key with Num Lock on and off), the modifiers. F1..F12 (57364..57375) are counted apart.
constexpr CodeKey KittyPrivateKeys[] = {
    {57348, Grey(0x52)}, {57349, Grey(0x53)},                       // Insert, Delete
    {57350, Grey(0x4B)}, {57351, Grey(0x4D)}, {57352, Grey(0x48)}, {57353, Grey(0x50)},  // arrows
    {57354, Grey(0x49)}, {57355, Grey(0x51)}, {57356, Grey(0x47)}, {57357, Grey(0x4F)},  // PgUp PgDn Home End
    {57358, Plain(0x3A)}, {57359, Plain(0x46)}, {57360, Plain(0x45)},  // Caps, Scroll, Num Lock
    {57361, Grey(0x37)}, {57363, Grey(0x5D)},                          // Print Screen, Menu
    {57399, Plain(0x52)}, {57425, Plain(0x52)},  // keypad 0, Insert
    {57400, Plain(0x4F)}, {57424, Plain(0x4F)},  // 1, End
    {57401, Plain(0x50)}, {57420, Plain(0x50)},  // 2, Down
    {57402, Plain(0x51)}, {57422, Plain(0x51)},  // 3, Page Down
    {57403, Plain(0x4B)}, {57417, Plain(0x4B)},  // 4, Left
    {57404, Plain(0x4C)}, {57427, Plain(0x4C)},  // 5, Begin
    {57405, Plain(0x4D)}, {57418, Plain(0x4D)},  // 6, Right
    {57406, Plain(0x47)}, {57423, Plain(0x47)},  // 7, Home
    {57407, Plain(0x48)}, {57419, Plain(0x48)},  // 8, Up
    {57408, Plain(0x49)}, {57421, Plain(0x49)},  // 9, Page Up
    {57409, Plain(0x53)}, {57416, Plain(0x53)}, {57426, Plain(0x53)},  // decimal, separator, Delete
    {57410, Grey(0x35)}, {57411, Plain(0x37)}, {57412, Plain(0x4A)}, {57413, Plain(0x4E)},  // / * - +
    {57414, Grey(0x1C)},                                                // keypad Enter
    {57441, Plain(0x2A)}, {57442, Plain(0x1D)}, {57443, Plain(0x38)}, {57444, Grey(0x5B)},  // left Shift Ctrl Alt Super
    {57447, Plain(0x36)}, {57448, Grey(0x1D)}, {57449, Grey(0x38)}, {57450, Grey(0x5C)},    // right ones
    {57453, Grey(0x38)},                                                // AltGr is the right Alt
};

// "CSI n ~": Home, Insert, Delete, End, Page Up, Page Down (1 and 4 on the Linux console, 7 and
// 8 on rxvt), F1..F5 (rxvt), F5..F12, and kitty's keypad Begin.
constexpr CodeKey TildeKeys[] = {
    {1, Grey(0x47)}, {2, Grey(0x52)}, {3, Grey(0x53)}, {4, Grey(0x4F)}, {5, Grey(0x49)},
    {6, Grey(0x51)}, {7, Grey(0x47)}, {8, Grey(0x4F)},
    {11, Plain(0x3B)}, {12, Plain(0x3C)}, {13, Plain(0x3D)}, {14, Plain(0x3E)}, {15, Plain(0x3F)},
    {17, Plain(0x40)}, {18, Plain(0x41)}, {19, Plain(0x42)}, {20, Plain(0x43)}, {21, Plain(0x44)},
    {23, Plain(0x57)}, {24, Plain(0x58)}, {57427, Plain(0x4C)},
};

// "CSI x" and "SS3 x": arrows, Home, End, keypad 5 with Num Lock off (E on xterm, G on the
// Linux console), F1..F4.
constexpr CodeKey LetterKeys[] = {
    {'A', Grey(0x48)}, {'B', Grey(0x50)}, {'C', Grey(0x4D)}, {'D', Grey(0x4B)},
    {'H', Grey(0x47)}, {'F', Grey(0x4F)}, {'E', Plain(0x4C)}, {'G', Plain(0x4C)},
    {'P', Plain(0x3B)}, {'Q', Plain(0x3C)}, {'R', Plain(0x3D)}, {'S', Plain(0x3E)},
};

// "SS3 x" of the application keypad: digits p..y, point, comma, Enter, * + - /.
constexpr CodeKey KeypadKeys[] = {
    {'p', Plain(0x52)}, {'q', Plain(0x4F)}, {'r', Plain(0x50)}, {'s', Plain(0x51)}, {'t', Plain(0x4B)},
    {'u', Plain(0x4C)}, {'v', Plain(0x4D)}, {'w', Plain(0x47)}, {'x', Plain(0x48)}, {'y', Plain(0x49)},
    {'n', Plain(0x53)}, {'l', Plain(0x53)}, {'M', Grey(0x1C)},
    {'j', Plain(0x37)}, {'k', Plain(0x4E)}, {'m', Plain(0x4A)}, {'o', Grey(0x35)},
};

// clang-format on

template <size_t N>
PcKey Find(const CodeKey (&table)[N], uint32_t code) {
    for (const CodeKey& entry : table)
        if (entry.code == code) return entry.key;
    return PcKey{};
}

}  // namespace

std::optional<UsLayoutKey> UsKeyOf(char32_t character) {
    if (character < 0x20 || character > 0x7E) return std::nullopt;
    const UsEntry e = UsLayout[character - 0x20];
    return UsLayoutKey{Plain(e.scan), e.shifted != 0};
}

PcKey FunctionKey(int number) {
    if (number >= 1 && number <= 10) return Plain(uint8_t(0x3A + number));
    if (number == 11) return Plain(0x57);
    if (number == 12) return Plain(0x58);
    return PcKey{};
}

PcKey TildeKey(int number) {
    return number > 0 ? Find(TildeKeys, uint32_t(number)) : PcKey{};
}
PcKey LetterKey(char final) {
    return Find(LetterKeys, uint8_t(final));
}
PcKey ApplicationKeypadKey(char final) {
    return Find(KeypadKeys, uint8_t(final));
}

PcKey KittyFunctionalKey(uint32_t code) {
    switch (code) {
        case 27:
            return keys::Escape;
        case 13:
            return keys::Enter;
        case 9:
            return keys::Tab;
        case 127:
        case 8:
            return keys::Backspace;
        default:
            break;
    }
    if (code >= 57364 && code <= 57375) return FunctionKey(int(code - 57364 + 1));
    return Find(KittyPrivateKeys, code);
}

bool IsModifierKey(PcKey key) {
    switch (key.scanCode) {
        case 0x1D:
        case 0x38:
            return true;  // Ctrl, Alt (either side)
        case 0x2A:
        case 0x36:
            return !key.extended;  // Shift
        case 0x5B:
        case 0x5C:
            return key.extended;  // Super
        default:
            return false;
    }
}

}  // namespace hosts::terminal
