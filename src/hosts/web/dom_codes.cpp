#include "hosts/web/dom_codes.h"

#include <optional>

namespace hosts::web {

namespace {

struct DomCode {
    std::string_view code;
    uint8_t usbUsage;  // the browsers name the keys of the USB keyboard page
};

// The codes that are not one of a run of letters, digits or function keys.
constexpr DomCode NamedCodes[] = {
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"Minus", 0x2D},
    {"Equal", 0x2E},
    {"BracketLeft", 0x2F},
    {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"Semicolon", 0x33},
    {"Quote", 0x34},
    {"Backquote", 0x35},
    {"Comma", 0x36},
    {"Period", 0x37},
    {"Slash", 0x38},
    {"CapsLock", 0x39},
    {"PrintScreen", 0x46},
    {"ScrollLock", 0x47},
    {"Insert", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Delete", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"ArrowRight", 0x4F},
    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumLock", 0x53},
    {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56},
    {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58},
    {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},
    {"ContextMenu", 0x65},
    {"NumpadEqual", 0x67},
    {"NumpadComma", 0x85},
    {"IntlRo", 0x87},
    {"KanaMode", 0x88},
    {"IntlYen", 0x89},
    {"Convert", 0x8A},
    {"NonConvert", 0x8B},
    {"ControlLeft", 0xE0},
    {"ShiftLeft", 0xE1},
    {"AltLeft", 0xE2},
    {"MetaLeft", 0xE3},
    {"ControlRight", 0xE4},
    {"ShiftRight", 0xE5},
    {"AltRight", 0xE6},
    {"MetaRight", 0xE7},
    // Firefox named the Windows keys so before version 118.
    {"OSLeft", 0xE3},
    {"OSRight", 0xE7},
};

// Codes that differ only in a number after the same name, as "F1" to "F12".
struct NumberedRun {
    std::string_view prefix;
    int first, last;
    uint8_t firstUsage;
};

constexpr NumberedRun NumberedRuns[] = {
    {"Digit", 1, 9, 0x1E},  {"Digit", 0, 0, 0x27}, {"Numpad", 1, 9, 0x59},
    {"Numpad", 0, 0, 0x62}, {"F", 1, 12, 0x3A},    {"F", 13, 24, 0x68},
};

// The number that ends `code` after `prefix`: one or two digits, none of them a leading zero.
std::optional<int> NumberAfter(std::string_view code, std::string_view prefix) {
    if (!code.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = code.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

unsigned UsbUsageOf(std::string_view code) {
    for (const DomCode& named : NamedCodes)
        if (named.code == code) return named.usbUsage;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return 0x04 + unsigned(code[3] - 'A');
    for (const NumberedRun& run : NumberedRuns) {
        const auto number = NumberAfter(code, run.prefix);
        if (number && *number >= run.first && *number <= run.last)
            return run.firstUsage + unsigned(*number - run.first);
    }
    return 0;
}

}  // namespace

pc::KeyCode KeyOfDomCode(std::string_view code) {
    return pc::KeyOfUsbUsage(UsbUsageOf(code));
}

}  // namespace hosts::web
