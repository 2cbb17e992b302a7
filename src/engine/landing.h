// Settling one landing: the points of the piece, the full rows with their bonus, the shared
// speed-up and the rows pushed into the other wells. The game loop calls SettleLanding for each
// player whose piece locked in this pass, players 0 to lastPlayer in turn, and then shows the
// result itself: ShowSpeed when the game sped up, RedrawWell and ShowScore always.
#pragma once

#include <array>
#include <cstdint>

#include "engine/player_state.h"
#include "engine/score_counters.h"
#include "engine/settings.h"

namespace engine {

// Every player's live record by player index; entries past lastPlayer may be null.
using LiveRecords = std::array<PlayerState*, MaxPlayers>;

struct LandingResult {
    uint8_t rowsCleared;
    bool spedUp;         // fallDelay, the threshold and the level moved on
    uint8_t rowsPushed;  // into each other player's well; 0 when none were pushed
};

// Settles the landing of `player`, whose piece has just been locked into *live[player]:
// counters are that player's, speed and gameSettings.fallDelay are shared by all.
LandingResult SettleLanding(uint8_t player, const LiveRecords& live, ScoreCounters& counters,
                            SharedSpeed& speed);

}  // namespace engine
