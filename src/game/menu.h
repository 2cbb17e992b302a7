// The in-game menu. It runs in passes: each shows the menu bar (game/menu_choices.h), takes one
// choice and carries it out; a choice that stays starts another pass, showing its new state.
#pragma once

#include <cstdint>

#include "game/game_loop_state.h"

namespace game {

// Called with the keyboard capture off, by F10, a lone Alt (letter 0) and the Alt shortcuts
// (the letter F, L, O or H, whose menu opens first).
void OpenMenu(GameLoopState& state, uint8_t letter);
// Carries out one choice; true when the menu stays open for another.
bool CarryOutMenuChoice(GameLoopState& state, int choice);

}  // namespace game
