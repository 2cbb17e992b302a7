// The in-game menu. It runs in passes, each carrying out one choice number; the game has no menu
// display, so no choice comes and the menu closes at once, having only hidden the cursor.
#pragma once

#include <cstdint>

#include "game/game_loop_state.h"

namespace game {

// Where the menu's choices come from: the first pass is offered the shortcut letter (0 for
// none), later passes none. A number the menu does not list (0 included) ends it.
using MenuChoiceSource = int (*)(uint8_t letter);

// The source in use; the default gives no choice. A menu display would set its own.
extern MenuChoiceSource menuChoiceSource;

// Called with the keyboard capture off, by F10, a lone Alt and the Alt shortcuts.
void OpenMenu(GameLoopState& state, uint8_t letter);
// Carries out one choice; true when the menu stays open for another.
bool CarryOutMenuChoice(GameLoopState& state, int choice);

}  // namespace game
