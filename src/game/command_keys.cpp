#include "game/command_keys.h"

#include <algorithm>

#include "display/console.h"
#include "display/panels.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "engine/movement.h"
#include "game/menu.h"
#include "game/menu_choices.h"
#include "game/next_piece_box.h"
#include "game/new_game.h"
#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "screens/information_screens.h"
#include "screens/setup_questionnaire.h"

namespace game {

using engine::gameSettings;

namespace {

enum class PlayerCommand { MoveLeft, MoveRight, TurnForward, TurnBackward, SoftDrop, HardDrop,
                           NewGame, NextMode, NextHeight };

struct PlayerBinding {
    uint8_t code;
    uint8_t player;
    PlayerCommand command;
};

constexpr PlayerBinding PlayerBindings[] = {
    {75, 0, PlayerCommand::MoveLeft},     {36, 1, PlayerCommand::MoveLeft},     {30, 2, PlayerCommand::MoveLeft},
    {77, 0, PlayerCommand::MoveRight},    {38, 1, PlayerCommand::MoveRight},    {32, 2, PlayerCommand::MoveRight},
    {76, 0, PlayerCommand::TurnForward},  {37, 1, PlayerCommand::TurnForward},  {31, 2, PlayerCommand::TurnForward},
    {72, 0, PlayerCommand::TurnBackward}, {23, 1, PlayerCommand::TurnBackward}, {17, 2, PlayerCommand::TurnBackward},
    {79, 0, PlayerCommand::SoftDrop},     {50, 1, PlayerCommand::SoftDrop},     {44, 2, PlayerCommand::SoftDrop},
    {80, 0, PlayerCommand::HardDrop},     {51, 1, PlayerCommand::HardDrop},     {45, 2, PlayerCommand::HardDrop},
    {82, 0, PlayerCommand::NewGame},      {49, 1, PlayerCommand::NewGame},      {58, 2, PlayerCommand::NewGame},
    {73, 0, PlayerCommand::NextMode},     {24, 1, PlayerCommand::NextMode},     {18, 2, PlayerCommand::NextMode},
    {81, 0, PlayerCommand::NextHeight},   {25, 1, PlayerCommand::NextHeight},   {46, 2, PlayerCommand::NextHeight},
};

constexpr uint8_t IdleFilter[] = {17, 30, 31, 32, 44, 45, 23, 36, 37, 38, 50, 51,
                                  72, 75, 76, 77, 79, 80, 57};

// Every window opened from the game: it reads the keyboard through the BIOS, and the game's queue
// starts empty afterwards.
template <class Dialog>
void InWindowPattern(Dialog dialog) {
    input::SetKeyboardCapture(false);
    dialog();
    display::StatusLine(StatusText);
    input::SetKeyboardCapture(true);
}

void RunPlayerCommand(GameLoopState& state, uint8_t player, PlayerCommand command) {
    PlayerSlot& p = state.players[player];
    engine::PlayerOptions& options = gameSettings.options[player];
    switch (command) {
        case PlayerCommand::MoveLeft: engine::MovePieceLeft(p.live); break;
        case PlayerCommand::MoveRight: engine::MovePieceRight(p.live); break;
        case PlayerCommand::TurnForward:
        case PlayerCommand::TurnBackward:
            engine::RotatePiece(command == PlayerCommand::TurnForward, p.live);
            display::RedrawWell(p.shown, p.live);
            engine::CountTurn(p.counters);
            return;
        case PlayerCommand::SoftDrop:
            engine::CountSoftDrop(p.counters);
            p.landed = !engine::DropOneRow(p.live);
            if (p.landed) engine::LockPiece(p.live);
            break;
        case PlayerCommand::HardDrop:
            engine::CountHardDrop(p.counters, engine::HardDrop(p.live));
            engine::LockPiece(p.live);
            display::RedrawWell(p.shown, p.live);
            p.landed = true;
            return;
        case PlayerCommand::NewGame: RestartPlayer(state, player); return;
        case PlayerCommand::NextMode:
            options.mode = engine::NextMode(options.mode);
            RestartPlayer(state, player);
            return;
        case PlayerCommand::NextHeight:
            options.wellHeight = engine::NextWellHeight(options.wellHeight, gameSettings.maxWellHeight);
            RestartPlayer(state, player);
            return;
    }
    display::RedrawWell(p.shown, p.live);
}

void Pause() {
    InWindowPattern([] {
        display::StatusLine(PauseText);
        // The key that ends the pause stays in the BIOS buffer; the next capture change empties it.
        while (!display::KeyWaiting()) pc::HaltUntilKey();
    });
}

void ToggleNextPieces() {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        bool& showNext = gameSettings.options[i].showNext;
        showNext = !showNext;
        if (!showNext) BlankNextPieceRows(gameSettings.wellColumn[i]);
    }
}

void ToggleOpponentLines() {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        bool& option = gameSettings.options[i].increaseOpponentLines;
        option = !option;
    }
}

}  // namespace

bool InIdleFilter(uint8_t code) {
    return std::find(std::begin(IdleFilter), std::end(IdleFilter), code) != std::end(IdleFilter);
}

uint8_t MenuShortcut(uint8_t code) {
    for (const MenuShortcutKey& shortcut : MenuShortcuts)
        if (shortcut.code == code) return shortcut.letter;
    return 0;
}

void DispatchKey(GameLoopState& state, uint8_t code) {
    switch (code) {
        case 1:  // Escape
            InWindowPattern([&] { screens::ConfirmExit(state.exitRequested); });
            return;
        case 59: InWindowPattern(screens::ShowKeyboardHelp); return;      // F1
        case 60: StartNewGame(state); return;                             // F2
        case 61:                                                          // F3
            input::SetKeyboardCapture(false);
            screens::RunSetupQuestionnaire();
            screens::ShowAboutBox();
            input::SetKeyboardCapture(true);
            StartNewGame(state);
            return;
        case 62: Pause(); return;                                         // F4
        case 64: ToggleNextPieces(); return;                              // F6
        case 65: ToggleOpponentLines(); return;                           // F7
        case 66: gameSettings.colourOn = !gameSettings.colourOn; return;  // F8
        case 67:                                                          // F9
            gameSettings.fallDelay = uint8_t(std::max(1, gameSettings.fallDelay - 1));
            return;
        case 68: InWindowPattern([&] { OpenMenu(state, 0); }); return;  // F10
        default: break;
    }
    for (const PlayerBinding& binding : PlayerBindings) {
        if (binding.code != code) continue;
        if (!state.players[binding.player].awaitingPiece)
            RunPlayerCommand(state, binding.player, binding.command);
        return;
    }
}

bool HandleKeys(GameLoopState& state) {
    input::KeyboardDriverState& driver = input::keyboardDriver;
    bool acted = false;
    if (driver.altHeld) {
        state.altPending = true;
    } else if (state.altPending) {
        InWindowPattern([&] {
            OpenMenu(state, 0);
            state.altPending = false;
        });
        acted = true;
    }
    const uint8_t key = input::GetKey();
    if (key == 0) return acted;
    if (const uint8_t letter = MenuShortcut(key); driver.altHeld && letter) {
        InWindowPattern([&] {
            OpenMenu(state, letter);
            driver.altHeld = false;
            state.altPending = false;
        });
        // The shortcut only opens the menu; it is not also a command key.
        return true;
    }
    if (!(state.gameIdle && InIdleFilter(key))) DispatchKey(state, key);
    return true;
}

}  // namespace game
