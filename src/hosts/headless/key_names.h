// The key script's key names: those of the PC's table of keys, in any letter case.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard_keys.h"

namespace hosts::headless {

// The key a script names (`A`, `F11`, `PgUp`, `KP.`, ...).
std::optional<pc::KeyCode> KeyByName(std::string_view name);

}  // namespace hosts::headless
