// Scan code set 1 for the keys that SDL names by their place on the keyboard, so that the game
// sees the codes a PC keyboard sends whatever layout the user has.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>

namespace hosts::sdl {

struct SetOneKey {
    uint8_t make = 0;       // 0x01..0x7F; the break code is make + 0x80
    bool extended = false;  // sent after an E0 prefix
    friend bool operator==(const SetOneKey&, const SetOneKey&) = default;
};

// The set 1 code of a key, or nothing for keys that a PC keyboard does not send as one make and
// break pair: media and power keys, Pause (an E1 sequence with no release), keys SDL cannot name.
std::optional<SetOneKey> SetOneKeyOf(SDL_Scancode scancode);

}  // namespace hosts::sdl
