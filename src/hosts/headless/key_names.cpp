#include "hosts/headless/key_names.h"

#include <array>
#include <cctype>

#include "hosts/headless/script_text.h"

namespace hosts::headless {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Letters, digits and F1..F10 follow from their rows of the keyboard; the rest are listed.
constexpr NamedKey OtherKeys[] = {
    {"F11", {0x57}},
    {"F12", {0x58}},
    {"Esc", {0x01}},
    {"Enter", {0x1C}},
    {"Space", {0x39}},
    {"Backspace", {0x0E}},
    {"Tab", {0x0F}},
    {"Comma", {0x33}},
    {"Period", {0x34}},
    {"Minus", {0x0C}},
    {"Shift", ShiftKey},
    {"Ctrl", {0x1D}},
    {"Alt", {0x38}},
    {"RightAlt", {0x38, true}},
    {"CapsLock", {0x3A}},
    {"NumLock", {0x45}},
    {"Up", {0x48, true}},
    {"Down", {0x50, true}},
    {"Left", {0x4B, true}},
    {"Right", {0x4D, true}},
    {"Home", {0x47, true}},
    {"End", {0x4F, true}},
    {"PgUp", {0x49, true}},
    {"PgDn", {0x51, true}},
    {"Ins", {0x52, true}},
    {"Del", {0x53, true}},
    // The keypad: the same codes as the grey keys, without the prefix.
    {"KP7", {0x47}},
    {"KP8", {0x48}},
    {"KP9", {0x49}},
    {"KP4", {0x4B}},
    {"KP5", {0x4C}},
    {"KP6", {0x4D}},
    {"KP1", {0x4F}},
    {"KP2", {0x50}},
    {"KP3", {0x51}},
    {"KP0", {0x52}},
    {"KP.", {0x53}},
};

// Scan codes of the letters A..Z, by the rows of the US keyboard.
constexpr std::array<uint8_t, 26> LetterCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// The digit row: 1..9 are 0x02..0x0A, 0 is 0x0B.
constexpr uint8_t DigitCode(char digit) {
    return digit == '0' ? 0x0B : uint8_t(digit - '1' + 0x02);
}

// The punctuation keys of the US layout: unshifted and shifted character, scan code.
struct PunctuationKey {
    char plain, shifted;
    uint8_t scanCode;
};
constexpr std::array<PunctuationKey, 11> PunctuationKeys{{
    {'-', '_', 0x0C},
    {'=', '+', 0x0D},
    {'[', '{', 0x1A},
    {']', '}', 0x1B},
    {';', ':', 0x27},
    {'\'', '"', 0x28},
    {'`', '~', 0x29},
    {'\\', '|', 0x2B},
    {',', '<', 0x33},
    {'.', '>', 0x34},
    {'/', '?', 0x35},
}};

// Shifted digits: ")!@#$%^&*(" stand over 0..9.
constexpr std::string_view ShiftedDigits = ")!@#$%^&*(";

}  // namespace

std::optional<KeyCode> KeyByName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return KeyCode{LetterCodes[c - 'A']};
        if (c >= '0' && c <= '9') return KeyCode{DigitCode(c)};
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string_view number = name.substr(1);
        if (number.size() == 1 && number[0] >= '1' && number[0] <= '9')
            return KeyCode{uint8_t(0x3B + number[0] - '1')};
        if (number == "10") return KeyCode{0x44};
    }
    for (const NamedKey& key : OtherKeys)
        if (SameIgnoringCase(key.name, name)) return key.key;
    return std::nullopt;
}

std::optional<TypedKey> KeyForCharacter(char c) {
    if (c >= 'a' && c <= 'z') return TypedKey{{LetterCodes[c - 'a']}, false};
    if (c >= 'A' && c <= 'Z') return TypedKey{{LetterCodes[c - 'A']}, true};
    if (c >= '0' && c <= '9') return TypedKey{{DigitCode(c)}, false};
    if (c == ' ') return TypedKey{{0x39}, false};
    if (const size_t digit = ShiftedDigits.find(c); digit != std::string_view::npos)
        return TypedKey{{DigitCode(char('0' + digit))}, true};
    for (const PunctuationKey& key : PunctuationKeys) {
        if (c == key.plain) return TypedKey{{key.scanCode}, false};
        if (c == key.shifted) return TypedKey{{key.scanCode}, true};
    }
    return std::nullopt;
}

}  // namespace hosts::headless
