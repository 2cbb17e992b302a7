// A game's three events besides play: a new game for all players, a fresh well for one player,
// and the game over that stops everybody, with the name entry that follows it.
#pragma once

#include <cstdint>

#include "game/game_loop_state.h"

namespace game {

// F2, F3 and the menu: every player starts anew; the game tick runs. Keyboard stays captured.
void StartNewGame(GameLoopState& state);
// A player's new-game, mode and height keys: the abandoned result is offered to the table first;
// the other players and the shared speed are left alone.
void RestartPlayer(GameLoopState& state, uint8_t player);
// Player `player`'s next piece did not fit: the game tick stops, the game-over window shows.
void GameOver(GameLoopState& state, uint8_t player);
// At the end of a fall step with a game over: every player's result is offered to the table.
void RunNameEntry(GameLoopState& state);

}  // namespace game
