// The loop in which every game is played, from the first screen after the setup questions until
// the players confirm the exit.
#pragma once

#include <cstdint>
#include <optional>

#include "game/game_loop_state.h"

namespace game {

// The state of the running loop (one run of RunGame; tests reach it here).
extern GameLoopState gameLoop;

// Called once by RunProgram after the block-font step and after tickChainVector was saved;
// returns after the exit was confirmed, the final name entry ran and the scores were saved.
void RunGame();

// The parts of one pass, in order. Each returns whether it did anything, so that the loop halts
// (instead of spinning) after a pass that took no key and made no fall step.
bool FallStep(GameLoopState& state);
void SettleLandings(GameLoopState& state);
// The earliest tick at which a pass that takes no key can find something to do: the next repeat
// of a held key, or the next fall step while a game runs; none when only a key can change anything.
std::optional<uint64_t> NextDueTick();
// One whole pass: keys, fall step, landings, then a Poll, or a halt until the next key event or
// NextDueTick when nothing happened.
void RunPass(GameLoopState& state);

}  // namespace game
