// The PC key of each key that SDL names by its place on the keyboard, so that the game sees the
// codes a PC keyboard sends whatever layout the user has.
#pragma once

#include <SDL_scancode.h>

#include <optional>

#include "pc/keyboard_keys.h"

namespace hosts::sdl {

// The set 1 code of a key, or nothing for keys that a PC keyboard does not send as one make and
// break pair: media and power keys, Pause (an E1 sequence with no release), keys SDL cannot name.
std::optional<pc::KeyCode> SetOneKeyOf(SDL_Scancode scancode);

}  // namespace hosts::sdl
