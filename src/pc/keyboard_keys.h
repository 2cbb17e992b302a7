// The PC keyboard: every key a host can send, with its scan code set 1 code, what the US layout
// types with it and the USB usage of the same key. The one table of keys: the BIOS translates by
// it, the key script names keys by it, and every host's own key codes lead to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

// A key as scan code set 1 sends it.
struct KeyCode {
    uint8_t make = 0;       // 0x01..0x7F, 0 for no key; the break code is make + 0x80
    bool extended = false;  // sent after an E0 prefix (the grey keys, right Ctrl and Alt, ...)
    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

struct KeyboardKey {
    std::string_view name;  // as the key script names it
    KeyCode code;
    // What the US layout types with the key, without and with Shift; 0 for nothing. The keypad's
    // are its Num Lock characters.
    char plain = 0, shifted = 0;
    uint8_t usbUsage = 0;  // on the USB keyboard page, which SDL and the browsers follow
};

namespace detail {
constexpr bool E0 = true;
}

// clang-format off
// In make code order, each code before its E0 twin: the first key that types a character is the
// one the US layout types it with.
inline constexpr KeyboardKey KeyboardKeys[] = {
    {"Esc", {0x01}, 27, 27, 0x29},
    {"1", {0x02}, '1', '!', 0x1E},       {"2", {0x03}, '2', '@', 0x1F},
    {"3", {0x04}, '3', '#', 0x20},       {"4", {0x05}, '4', '$', 0x21},
    {"5", {0x06}, '5', '%', 0x22},       {"6", {0x07}, '6', '^', 0x23},
    {"7", {0x08}, '7', '&', 0x24},       {"8", {0x09}, '8', '*', 0x25},
    {"9", {0x0A}, '9', '(', 0x26},       {"0", {0x0B}, '0', ')', 0x27},
    {"Minus", {0x0C}, '-', '_', 0x2D},   {"Equals", {0x0D}, '=', '+', 0x2E},
    {"Backspace", {0x0E}, 8, 8, 0x2A},   {"Tab", {0x0F}, 9, 0, 0x2B},
    {"Q", {0x10}, 'q', 'Q', 0x14},       {"W", {0x11}, 'w', 'W', 0x1A},
    {"E", {0x12}, 'e', 'E', 0x08},       {"R", {0x13}, 'r', 'R', 0x15},
    {"T", {0x14}, 't', 'T', 0x17},       {"Y", {0x15}, 'y', 'Y', 0x1C},
    {"U", {0x16}, 'u', 'U', 0x18},       {"I", {0x17}, 'i', 'I', 0x0C},
    {"O", {0x18}, 'o', 'O', 0x12},       {"P", {0x19}, 'p', 'P', 0x13},
    {"LeftBracket", {0x1A}, '[', '{', 0x2F}, {"RightBracket", {0x1B}, ']', '}', 0x30},
    {"Enter", {0x1C}, 13, 13, 0x28},     {"KPEnter", {0x1C, detail::E0}, 13, 13, 0x58},
    {"Ctrl", {0x1D}, 0, 0, 0xE0},        {"RightCtrl", {0x1D, detail::E0}, 0, 0, 0xE4},
    {"A", {0x1E}, 'a', 'A', 0x04},       {"S", {0x1F}, 's', 'S', 0x16},
    {"D", {0x20}, 'd', 'D', 0x07},       {"F", {0x21}, 'f', 'F', 0x09},
    {"G", {0x22}, 'g', 'G', 0x0A},       {"H", {0x23}, 'h', 'H', 0x0B},
    {"J", {0x24}, 'j', 'J', 0x0D},       {"K", {0x25}, 'k', 'K', 0x0E},
    {"L", {0x26}, 'l', 'L', 0x0F},       {"Semicolon", {0x27}, ';', ':', 0x33},
    {"Quote", {0x28}, '\'', '"', 0x34},  {"Backquote", {0x29}, '`', '~', 0x35},
    {"Shift", {0x2A}, 0, 0, 0xE1},       {"Backslash", {0x2B}, '\\', '|', 0x31},
    {"Z", {0x2C}, 'z', 'Z', 0x1D},       {"X", {0x2D}, 'x', 'X', 0x1B},
    {"C", {0x2E}, 'c', 'C', 0x06},       {"V", {0x2F}, 'v', 'V', 0x19},
    {"B", {0x30}, 'b', 'B', 0x05},       {"N", {0x31}, 'n', 'N', 0x11},
    {"M", {0x32}, 'm', 'M', 0x10},       {"Comma", {0x33}, ',', '<', 0x36},
    {"Period", {0x34}, '.', '>', 0x37},  {"Slash", {0x35}, '/', '?', 0x38},
    {"KP/", {0x35, detail::E0}, '/', '/', 0x54},
    {"RightShift", {0x36}, 0, 0, 0xE5},
    {"KP*", {0x37}, '*', '*', 0x55},     {"PrintScreen", {0x37, detail::E0}, 0, 0, 0x46},
    {"Alt", {0x38}, 0, 0, 0xE2},         {"RightAlt", {0x38, detail::E0}, 0, 0, 0xE6},
    {"Space", {0x39}, ' ', ' ', 0x2C},   {"CapsLock", {0x3A}, 0, 0, 0x39},
    {"F1", {0x3B}, 0, 0, 0x3A},          {"F2", {0x3C}, 0, 0, 0x3B},
    {"F3", {0x3D}, 0, 0, 0x3C},          {"F4", {0x3E}, 0, 0, 0x3D},
    {"F5", {0x3F}, 0, 0, 0x3E},          {"F6", {0x40}, 0, 0, 0x3F},
    {"F7", {0x41}, 0, 0, 0x40},          {"F8", {0x42}, 0, 0, 0x41},
    {"F9", {0x43}, 0, 0, 0x42},          {"F10", {0x44}, 0, 0, 0x43},
    {"NumLock", {0x45}, 0, 0, 0x53},     {"ScrollLock", {0x46}, 0, 0, 0x47},
    // The keypad and, after E0, the grey keys that share its codes.
    {"KP7", {0x47}, '7', '7', 0x5F},     {"Home", {0x47, detail::E0}, 0, 0, 0x4A},
    {"KP8", {0x48}, '8', '8', 0x60},     {"Up", {0x48, detail::E0}, 0, 0, 0x52},
    {"KP9", {0x49}, '9', '9', 0x61},     {"PgUp", {0x49, detail::E0}, 0, 0, 0x4B},
    {"KP-", {0x4A}, '-', '-', 0x56},
    {"KP4", {0x4B}, '4', '4', 0x5C},     {"Left", {0x4B, detail::E0}, 0, 0, 0x50},
    {"KP5", {0x4C}, '5', '5', 0x5D},
    {"KP6", {0x4D}, '6', '6', 0x5E},     {"Right", {0x4D, detail::E0}, 0, 0, 0x4F},
    {"KP+", {0x4E}, '+', '+', 0x57},
    {"KP1", {0x4F}, '1', '1', 0x59},     {"End", {0x4F, detail::E0}, 0, 0, 0x4D},
    {"KP2", {0x50}, '2', '2', 0x5A},     {"Down", {0x50, detail::E0}, 0, 0, 0x51},
    {"KP3", {0x51}, '3', '3', 0x5B},     {"PgDn", {0x51, detail::E0}, 0, 0, 0x4E},
    {"KP0", {0x52}, '0', '0', 0x62},     {"Ins", {0x52, detail::E0}, 0, 0, 0x49},
    {"KP.", {0x53}, '.', '.', 0x63},     {"Del", {0x53, detail::E0}, 0, 0, 0x4C},
    {"SysReq", {0x54}, 0, 0, 0x9A},
    // ISO, Japanese and Brazilian keys, which the US layout does not have, and F13..F24.
    {"IntlBackslash", {0x56}, 0, 0, 0x64},
    {"F11", {0x57}, 0, 0, 0x44},         {"F12", {0x58}, 0, 0, 0x45},
    {"KP=", {0x59}, 0, 0, 0x67},
    {"LeftWindows", {0x5B, detail::E0}, 0, 0, 0xE3},
    {"RightWindows", {0x5C, detail::E0}, 0, 0, 0xE7},
    {"Menu", {0x5D, detail::E0}, 0, 0, 0x65},
    {"F13", {0x64}, 0, 0, 0x68},         {"F14", {0x65}, 0, 0, 0x69},
    {"F15", {0x66}, 0, 0, 0x6A},         {"F16", {0x67}, 0, 0, 0x6B},
    {"F17", {0x68}, 0, 0, 0x6C},         {"F18", {0x69}, 0, 0, 0x6D},
    {"F19", {0x6A}, 0, 0, 0x6E},         {"F20", {0x6B}, 0, 0, 0x6F},
    {"F21", {0x6C}, 0, 0, 0x70},         {"F22", {0x6D}, 0, 0, 0x71},
    {"F23", {0x6E}, 0, 0, 0x72},         {"KanaMode", {0x70}, 0, 0, 0x88},
    {"IntlRo", {0x73}, 0, 0, 0x87},      {"F24", {0x76}, 0, 0, 0x73},
    {"Convert", {0x79}, 0, 0, 0x8A},     {"NonConvert", {0x7B}, 0, 0, 0x8B},
    {"IntlYen", {0x7D}, 0, 0, 0x89},     {"KP,", {0x7E}, 0, 0, 0x85},
};
// clang-format on

// The code of the key with this name, as the table writes it; any other name does not compile.
consteval KeyCode Key(std::string_view name) {
    for (const KeyboardKey& key : KeyboardKeys)
        if (key.name == name) return key.code;
    throw "no key has this name";
}
// Its make code alone, where the E0 prefix does not count (the game's keys, the BIOS's cases).
consteval uint8_t MakeCode(std::string_view name) {
    return Key(name).make;
}

// The key with this USB usage, or no key (make 0).
KeyCode KeyOfUsbUsage(unsigned usage);

// How the US layout types a printable ASCII character: the key, and whether Shift is held for it.
struct UsLayoutKey {
    KeyCode key;
    bool shifted = false;
};
std::optional<UsLayoutKey> UsLayoutKeyOf(char32_t character);

}  // namespace pc
