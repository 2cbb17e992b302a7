/*
 * Plays the game as a run of passes over one shared state: keys, fall step, landings, then a wait.
 * A piece moves through the passes by two flags in its player's slot. FallStep locks it and sets
 * landed, SettleLandings trades that for awaitingPiece, and the next FallStep brings in a new
 * piece. The interrupt handler raises the tick count that FallStep tests and zeroes, and
 * NextDueTick works out from the same count how long an idle pass may sleep.
 */
#include "game/game_loop.h"

#include <algorithm>
#include <optional>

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
    // Speed 0 gives a delay of 9 and speed 9 a delay of 0; a startSpeed above 9 would wrap in the
    // uint8_t.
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
    // The count has to pass the delay, not just reach it, so a delay of 9 means a fall on the
    // tenth tick and a delay of 0 on the first.
    if (gameTick.TickCounter <= gameSettings.fallDelay) return false;
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        if (p.landed) continue;
        if (p.awaitingPiece) {
            p.awaitingPiece = false;
            const bool fits = engine::SpawnPiece(p.nextPiece, p.live);
            if (gameSettings.options[i].showNext) display::DrawNextPiece(p.nextPiece, i);
            display::DrawStatistics(i, p.live);
            // The loop goes on after a game over, so the other players finish this step; name
            // entry waits until after it.
            if (!fits) GameOver(state, i);
        } else {
            p.landed = !engine::DropOneRow(p.live);
            if (p.landed) engine::LockPiece(p.live);
        }
        display::RedrawWell(p.shown, p.live);
        display::ShowScore(i, p.counters.score, p.counters.lines);
    }
    if (state.nameEntryPending) RunNameEntry(state);
    // Zeroed last: a count still above the delay would start another fall step on the next pass,
    // even with the game over.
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

std::optional<uint64_t> NextDueTick() {
    std::optional<uint64_t> ticks = input::TicksToNextRepeat();
    // The installed handler is the sign that a game runs; without it the count stands still and no
    // fall is due.
    if (pc::GetInterruptVector(0x1C) == pc::HandlerAddress(GameTickHandler)) {
        const uint8_t counter = gameTick.TickCounter, delay = gameSettings.fallDelay;
        // With delay 9 and count 4 this gives 6, since the count must reach 10; a count already
        // past the delay gives 1.
        const uint64_t toFall = counter > delay ? 1 : delay + 1 - counter;
        ticks = ticks ? std::min<uint64_t>(*ticks, toFall) : toFall;
    }
    if (!ticks) return std::nullopt;
    return pc::TicksSincePowerOn() + *ticks;
}

void RunPass(GameLoopState& state) {
    const bool keyTaken = HandleKeys(state);
    // A separate statement, so that a taken key never skips the fall step.
    const bool fell = FallStep(state);
    SettleLandings(state);
    // Only an interrupt can change what the next pass sees, so a pass that did nothing waits, and
    // sleeps through the ticks at which the next pass would find nothing to do either.
    if (keyTaken || fell) {
        pc::Poll();
    } else if (const std::optional<uint64_t> due = NextDueTick()) {
        pc::HaltUntilTick(*due);
    } else {
        pc::HaltUntilKey();
    }
}

void RunGame() {
    StartLoop(gameLoop);
    while (!gameLoop.exitRequested) RunPass(gameLoop);
    EndLoop(gameLoop);
}

}  // namespace game
