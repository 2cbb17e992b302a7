/*
 * Leads USB usages and printable ASCII characters to scan codes through two tables built at
 * compile time from KeyboardKeys, so that each lookup is a range check and an index.
 */
#include "pc/keyboard_keys.h"

#include <array>

namespace pc {

namespace {

constexpr auto KeysByUsbUsage = [] {
    std::array<KeyCode, 256> table{};
    for (const KeyboardKey& key : KeyboardKeys) table[key.usbUsage] = key.code;
    // Usage 0 stays no key, even if an entry leaves its usage at the default.
    table[0] = KeyCode{};
    return table;
}();

constexpr char32_t FirstPrintable = 0x20, LastPrintable = 0x7E;

// The first key of the table that types each printable character, by character.
constexpr auto UsLayout = [] {
    std::array<std::optional<UsLayoutKey>, LastPrintable - FirstPrintable + 1> table{};
    auto place = [&](char c, KeyCode code, bool shifted) {
        const auto u = char32_t(uint8_t(c));
        // A filled place is kept: '7' stays with make code 0x08, and the keypad's 0x47 is passed
        // over.
        if (u >= FirstPrintable && u <= LastPrintable && !table[u - FirstPrintable])
            table[u - FirstPrintable] = UsLayoutKey{code, shifted};
    };
    for (const KeyboardKey& key : KeyboardKeys) {
        place(key.plain, key.code, false);
        place(key.shifted, key.code, true);
    }
    return table;
}();

}  // namespace

KeyCode KeyOfUsbUsage(unsigned usage) {
    return usage < KeysByUsbUsage.size() ? KeysByUsbUsage[usage] : KeyCode{};
}

std::optional<UsLayoutKey> UsLayoutKeyOf(char32_t character) {
    if (character < FirstPrintable || character > LastPrintable) return std::nullopt;
    return UsLayout[character - FirstPrintable];
}

}  // namespace pc
