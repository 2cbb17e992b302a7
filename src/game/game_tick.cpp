/*
 * Counts timer ticks in an interrupt handler and gathers pointers to the players' live records for
 * the rules.
 */
#include "game/game_loop_state.h"
#include "game/run_program.h"
#include "pc/machine.h"

namespace game {

GameTick gameTick{};

void GameTickHandler() {
    pc::CallInterrupt(program.tickChainVector);
    // The uint8_t count wraps from 255 to 0.
    ++gameTick.TickCounter;
}

std::array<engine::PlayerState*, engine::MaxPlayers> LiveRecords(GameLoopState& state) {
    return {&state.players[0].live, &state.players[1].live, &state.players[2].live};
}

}  // namespace game
