// The key step of every pass of the game loop: the Alt watch, one scan code from the key queue,
// the Alt shortcuts into the menu, the idle filter, and the command bound to the code.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_loop_state.h"

namespace game {

inline constexpr std::string_view PauseText = "Pause mode please any key to continued.";

// One key step; true when it took a key or opened the menu.
bool HandleKeys(GameLoopState& state);
// Carries out the command bound to a scan code; codes without one do nothing.
void DispatchKey(GameLoopState& state, uint8_t code);
// True for the codes that move, turn or drop a piece, and Space: discarded while no game runs.
bool InIdleFilter(uint8_t code);
// The menu letter of an Alt shortcut, or 0.
uint8_t MenuShortcut(uint8_t code);

}  // namespace game
