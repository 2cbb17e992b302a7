// The key script's key names, those of the PC's table of keys in any letter case, and the keys
// that `type` taps.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "pc/host.h"
#include "pc/keyboard_keys.h"

namespace hosts::headless {

// The key a script names (`A`, `F11`, `PgUp`, `KP.`, ...).
std::optional<pc::KeyCode> KeyByName(std::string_view name);

// The key events that type a character on the US layout: its key tapped, inside Shift where the
// layout needs it; none for a character the layout does not type.
struct TypedKeys {
    std::array<pc::KeyEvent, 4> events;
    size_t count = 0;
};
TypedKeys KeysTyping(char32_t character);

}  // namespace hosts::headless
