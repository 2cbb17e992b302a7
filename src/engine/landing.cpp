#include "engine/landing.h"

#include <algorithm>

#include "engine/landing_gain.h"
#include "engine/opponent_rows.h"
#include "engine/row_clearing.h"

namespace engine {
namespace {

// At most one speed-up a landing, however many thresholds levelLines has passed.
bool SpeedUp(const ScoreCounters& counters, SharedSpeed& speed) {
    if (counters.levelLines < speed.speedUpThreshold) return false;
    if (gameSettings.fallDelay > 0) --gameSettings.fallDelay;
    speed.speedUpThreshold = AddSaturated(speed.speedUpThreshold, SpeedUpRows);
    ++speed.scoreLevel;
    return true;
}

// The clearing player's option decides; the receivers' options play no part.
uint8_t PushRows(uint8_t player, uint8_t rowsCleared, const LiveRecords& live) {
    if (!gameSettings.options[player].increaseOpponentLines) return 0;
    const uint8_t count = PushedRowCount(rowsCleared, gameSettings.lastPlayer);
    if (count == 0) return 0;
    const int last = std::min<int>(gameSettings.lastPlayer, MaxPlayers - 1);
    for (int other = 0; other <= last; ++other)
        if (other != player && live[other] != nullptr) AddRows(*live[other], count);
    return count;
}

}  // namespace

LandingResult SettleLanding(uint8_t player, const LiveRecords& live, ScoreCounters& counters,
                            SharedSpeed& speed) {
    LandingResult result{};
    // The landing bonus never goes below -6; a damaged one must not make the gain negative.
    const int base = std::max(counters.dropBonus + 10, 0);
    counters.score = AddSaturated(counters.score, LandingGain(uint32_t(base), speed.scoreLevel));
    counters.dropBonus = 0;
    result.rowsCleared = ClearFullRows(*live[player]);
    if (result.rowsCleared == 0) return result;
    counters.score = AddSaturated(counters.score, RowBonus(result.rowsCleared));
    counters.lines = AddSaturated(counters.lines, result.rowsCleared);
    counters.levelLines = AddSaturated(counters.levelLines, result.rowsCleared);
    result.spedUp = SpeedUp(counters, speed);
    result.rowsPushed = PushRows(player, result.rowsCleared, live);
    return result;
}

}  // namespace engine
