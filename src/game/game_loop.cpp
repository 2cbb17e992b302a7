#include "game/game_loop.h"

#include "display/console.h"
#include "display/panels.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "engine/landing.h"
#include "engine/movement.h"
#include "engine/piece_choice.h"
#include "game/command_keys.h"
#include "game/new_game.h"
#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "screens/information_screens.h"

namespace game {

using engine::gameSettings;

GameLoopState gameLoop{};

namespace {

void StartLoop(GameLoopState& state) {
    state = GameLoopState{};
    for (int i = 0; i < engine::MaxPlayers; ++i) {
        PlayerSlot& p = state.players[i];
        if (i <= gameSettings.lastPlayer) {
            engine::InitPlayerState(uint8_t(i), p.live);
            engine::InitPlayerState(uint8_t(i), p.shown);
        } else {
            p.awaitingPiece = true;  // so that the keys of absent players do nothing
        }
    }
    gameTick.TickCounter = 0;
    state.speed = engine::StartingSpeed(gameSettings.startSpeed);
    gameSettings.fallDelay = uint8_t(9 - gameSettings.startSpeed);
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        display::RedrawWell(p.shown, p.live);
        display::ShowScore(i, p.counters.score, p.counters.lines);
        display::ShowSpeed(gameSettings.wellColumn[i]);
    }
    state.gameIdle = true;
    screens::ShowAboutBox();
    display::StatusLine(StatusText);
    input::SetKeyboardCapture(true);
}

void EndLoop(GameLoopState& state) {
    input::SetKeyboardCapture(false);
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        bool entered = false;
        scores::EnterHighScore(state.players[i].counters.score, state.players[i].counters.lines, i,
                               entered);
    }
    scores::SaveHighScores();
}

}  // namespace

bool FallStep(GameLoopState& state) {
    if (gameTick.TickCounter <= gameSettings.fallDelay) return false;
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        if (p.landed) continue;
        if (p.awaitingPiece) {
            p.awaitingPiece = false;
            const bool fits = engine::SpawnPiece(p.nextPiece, p.live);
            if (gameSettings.options[i].showNext) display::DrawNextPiece(p.nextPiece, i);
            display::DrawStatistics(i, p.live);
            if (!fits) GameOver(state, i);
        } else {
            p.landed = !engine::DropOneRow(p.live);
            if (p.landed) engine::LockPiece(p.live);
        }
        display::RedrawWell(p.shown, p.live);
        display::ShowScore(i, p.counters.score, p.counters.lines);
    }
    if (state.nameEntryPending) RunNameEntry(state);
    gameTick.TickCounter = 0;
    return true;
}

void SettleLandings(GameLoopState& state) {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        if (!p.landed) continue;
        p.landed = false;
        const engine::LandingResult result =
            engine::SettleLanding(i, LiveRecords(state), p.counters, state.speed);
        if (result.spedUp) display::ShowSpeed(gameSettings.wellColumn[i]);
        display::RedrawWell(p.shown, p.live);
        display::ShowScore(i, p.counters.score, p.counters.lines);
        p.awaitingPiece = true;
    }
}

void RunPass(GameLoopState& state) {
    const bool keyTaken = HandleKeys(state);
    const bool fell = FallStep(state);
    SettleLandings(state);
    // Only an interrupt can change what the next pass sees, so a pass that did nothing waits.
    if (keyTaken || fell) {
        pc::Poll();
    } else {
        pc::Halt();
    }
}

void RunGame() {
    StartLoop(gameLoop);
    while (!gameLoop.exitRequested) RunPass(gameLoop);
    EndLoop(gameLoop);
}

}  // namespace game
