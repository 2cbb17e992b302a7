/*
 * Starts, restarts and ends games by resetting player slots, redrawing wells and switching the INT
 * 1Ch handler. StartNewGame installs the tick handler and GameOver puts the earlier one back, so
 * program.tickChainVector must be filled before either runs. GameOver leaves nameEntryPending for
 * FallStep, which calls RunNameEntry once all players have had their step. RestartPlayer, GameOver
 * and RunNameEntry turn the keyboard capture off around their dialogs and on again after them.
 */
#include "game/new_game.h"

#include "display/console.h"
#include "display/panels.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "engine/opponent_rows.h"
#include "engine/piece_choice.h"
#include "game/command_keys.h"
#include "game/run_program.h"
#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "ui/dialog.h"
#include "ui/ok_button.h"
#include "ui/windows.h"

namespace game {

using engine::gameSettings;

namespace {

// A fresh well with its first piece falling and the next one waiting; counters zero.
void ResetPlayer(PlayerSlot& p, uint8_t player) {
    p.counters.score = p.counters.lines = p.counters.levelLines = 0;
    engine::InitPlayerState(player, p.live);
    p.nextPiece = 0;
    // Cleared before the two spawns, not after, because the menu's HasNextPiece takes a nonzero
    // count as the sign that pieces were drawn.
    p.live.pieceCount.fill(0);
    engine::SpawnPiece(p.nextPiece, p.live);
    engine::SpawnPiece(p.nextPiece, p.live);
    engine::InitPlayerState(player, p.shown);
    p.counters.dropBonus = 0;
    p.landed = false;
    p.awaitingPiece = false;
}

void AddStartRows(PlayerSlot& p, uint8_t player) {
    const uint8_t rows = gameSettings.options[player].startRows;
    if (rows > 0) engine::AddRows(p.live, rows);
}

}  // namespace

void StartNewGame(GameLoopState& state) {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) ResetPlayer(state.players[i], i);
    state.gameIdle = false;
    gameTick.TickCounter = 0;
    state.speed = engine::StartingSpeed(gameSettings.startSpeed);
    // Worked out again because the menu can have changed startSpeed since the last game; speed 4
    // gives a delay of 5.
    gameSettings.fallDelay = uint8_t(9 - gameSettings.startSpeed);
    display::ClearWindow();
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        display::DrawWellFrame(i);
        display::RedrawWell(p.shown, p.live);
        display::ShowScore(i, p.counters.score, p.counters.lines);
        if (gameSettings.options[i].showNext) display::DrawNextPiece(p.nextPiece, i);
        display::ShowSpeed(gameSettings.wellColumn[i]);
        AddStartRows(p, i);  // they show at the well's next redraw
    }
    // Slots left over from a larger game are held still: with two players, lastPlayer is 1 and
    // slot 2 is marked.
    for (int i = gameSettings.lastPlayer + 1; i < engine::MaxPlayers; ++i)
        state.players[i].awaitingPiece = true;
    // Chains to the handler saved before the loop, so a second new game does not chain twice.
    pc::SetInterruptVector(0x1C, pc::HandlerAddress(GameTickHandler));
    display::StatusLine(StatusText);
    display::DrawKeyLegend();
}

void RestartPlayer(GameLoopState& state, uint8_t player) {
    PlayerSlot& p = state.players[player];
    input::SetKeyboardCapture(false);
    bool entered = false;
    // Has to come before ResetPlayer, which zeroes the score and lines offered here.
    scores::EnterHighScore(p.counters.score, p.counters.lines, player, entered);
    input::SetKeyboardCapture(true);
    ResetPlayer(p, player);
    display::DrawWellFrame(player);
    display::RedrawWell(p.shown, p.live);
    display::ShowScore(player, p.counters.score, p.counters.lines);
    if (gameSettings.options[player].showNext) {
        display::DrawNextPiece(p.nextPiece, player);
        display::DrawStatistics(player, p.live);
    }
    display::ShowSpeed(gameSettings.wellColumn[player]);
    AddStartRows(p, player);
}

void GameOver(GameLoopState& state, uint8_t player) {
    input::SetKeyboardCapture(false);
    // Players later in the fall step have not been redrawn yet, so every well is brought up to
    // date before the window stops play.
    for (uint8_t j = 0; j <= gameSettings.lastPlayer; ++j)
        display::RedrawWell(state.players[j].shown, state.players[j].live);
    state.gameIdle = true;
    // Stops the count, and NextDueTick then sees no game running.
    pc::SetInterruptVector(0x1C, program.tickChainVector);
    const uint8_t column = gameSettings.wellColumn[player];
    {
        // The braces end the dialog's life before the keyboard is captured again.
        const ui::Dialog window(column, 10, uint8_t(column + 21), 16,
                                ui::StandardDialogLook(" BLOXEN! "));
        display::WriteText("      Player ");
        display::WriteNumber(player + 1, 0);
        display::WriteLineEnd();
        display::WriteText("     Game Over!");
        display::WriteLineEnd();
        ui::HideCursor();
        ui::OkButton(8, 4);
    }
    state.nameEntryPending = true;
    input::SetKeyboardCapture(true);
}

void RunNameEntry(GameLoopState& state) {
    input::SetKeyboardCapture(false);
    bool anyEntered = false;
    for (uint8_t j = 0; j <= gameSettings.lastPlayer; ++j) {
        bool entered = false;
        // Called for each player whatever the earlier results, while the table is shown at most
        // once, after the last.
        scores::EnterHighScore(state.players[j].counters.score, state.players[j].counters.lines, j, entered);
        anyEntered = anyEntered || entered;
    }
    if (anyEntered) scores::ShowHighScores();
    state.nameEntryPending = false;
    input::SetKeyboardCapture(true);
}

}  // namespace game
