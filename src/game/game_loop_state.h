// The state of one run of the game loop: every player's live and shown well with its counters,
// and what all players share. The command keys, the menu, new games and game over work on it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/player_state.h"
#include "engine/score_counters.h"
#include "engine/settings.h"
#include "pc/cp437.h"

namespace game {

struct PlayerSlot {
    engine::PlayerState live;   // the rules act on it
    engine::PlayerState shown;  // what the screen shows
    engine::ScoreCounters counters;
    bool landed;         // locked, not yet settled
    bool awaitingPiece;  // no piece falls; the next enters at the next fall step; keys ignored
    uint8_t nextPiece;
};

struct GameLoopState {
    std::array<PlayerSlot, engine::MaxPlayers> players;
    engine::SharedSpeed speed;
    bool gameIdle;          // no game runs: the movement keys are discarded
    bool nameEntryPending;  // a game over happened in this fall step
    bool altPending;        // Alt was seen down; the menu opens at its release
    bool exitRequested;
};

// Timer ticks counted while a game runs; the loop lets pieces fall when it passes fallDelay.
struct GameTick {
    uint8_t TickCounter;
};
extern GameTick gameTick;

// INT 1Ch while a game runs: chains to the handler that stood there before, then counts.
void GameTickHandler();

// Written back to the status line after every window and by a new game.
inline constexpr std::string_view StatusText =
    "ESC-Exit F2-New F3-Menu F4-Pause F6-Next F7-Person F8-Color F9-Speed";

// Every live record by player index, for the rules that reach other players' wells.
std::array<engine::PlayerState*, engine::MaxPlayers> LiveRecords(GameLoopState& state);

}  // namespace game
