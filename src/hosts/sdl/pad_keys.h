// What a game pad's controls press on the PC keyboard. While the game reads the keyboard for play,
// each pad is its player's keys: the D-pad (or the stick) as that player's arrow-cluster keys,
// south and east turn forward and back, west drops a row, north is the player's new game, Start
// the pause and Back the exit key. While it reads it for the dialogs and the setup questions,
// every pad answers as the keys a dialog takes: the arrows, Enter, Escape, and Y and N on the
// shoulder buttons.
#pragma once

#include <cstdint>

#include "pc/host.h"
#include "pc/keyboard_keys.h"

namespace hosts::sdl {

enum class PadControl : uint8_t {
    Left,
    Right,
    Up,
    Down,
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
};
constexpr int PadControls = int(PadControl::Back) + 1;
constexpr int Players = 3;

// The key that `control` presses for player index `player` (0..2) while the program reads the
// keyboard for `use`; no key (make 0) for a control that presses none.
pc::KeyCode PadKey(PadControl control, int player, pc::KeyboardUse use);

}  // namespace hosts::sdl
