// The key script's key names and the US layout that `type` uses, as set-1 scan codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hosts::headless {

struct KeyCode {
    uint8_t scanCode = 0;   // make code
    bool extended = false;  // a grey key, sent with an E0 prefix
    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

constexpr KeyCode ShiftKey{0x2A, false};  // the left Shift

// The key a script names (`A`, `F11`, `PgUp`, `KP.`, ...), in any letter case.
std::optional<KeyCode> KeyByName(std::string_view name);

// How a US keyboard types a printable ASCII character: the key, and whether Shift is held for it.
struct TypedKey {
    KeyCode key;
    bool shifted = false;
};
std::optional<TypedKey> KeyForCharacter(char c);

}  // namespace hosts::headless
