/*
 * Turns keys from the keyboard driver into game actions. HandleKeys takes at most one key a call
 * and deals first with Alt, whose release opens the menu. Other keys go to DispatchKey, which
 * tries the fixed keys and then the player table, from which RunPlayerCommand acts on that
 * player's piece, counters and settings. Windows run with the driver's capture off, and it must be
 * on again before play goes on. GameLoopState carries a pending Alt from one call to the next.
 */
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
#include "pc/keyboard_keys.h"
#include "pc/machine.h"
#include "screens/information_screens.h"
#include "screens/setup_questionnaire.h"

namespace game {

using engine::gameSettings;

namespace {

enum class PlayerCommand { MoveLeft, MoveRight, TurnForward, TurnBackward, SoftDrop, HardDrop,
                           NewGame, NextMode, NextHeight };

using pc::MakeCode;

// Each command's key for players 1, 2 and 3. The grey keys send the keypad's codes, so player 1
// plays with either.
struct CommandKeys {
    PlayerCommand command;
    uint8_t codes[engine::MaxPlayers];
};

// The column in codes is the player index. DispatchKey stops at the first match, so a code entered
// twice would reach only its earlier entry.
constexpr CommandKeys PlayerKeys[] = {
    {PlayerCommand::MoveLeft, {MakeCode("KP4"), MakeCode("J"), MakeCode("A")}},
    {PlayerCommand::MoveRight, {MakeCode("KP6"), MakeCode("L"), MakeCode("D")}},
    {PlayerCommand::TurnForward, {MakeCode("KP5"), MakeCode("K"), MakeCode("S")}},
    {PlayerCommand::TurnBackward, {MakeCode("KP8"), MakeCode("I"), MakeCode("W")}},
    {PlayerCommand::SoftDrop, {MakeCode("KP1"), MakeCode("M"), MakeCode("Z")}},
    {PlayerCommand::HardDrop, {MakeCode("KP2"), MakeCode("Comma"), MakeCode("X")}},
    {PlayerCommand::NewGame, {MakeCode("KP0"), MakeCode("N"), MakeCode("CapsLock")}},
    {PlayerCommand::NextMode, {MakeCode("KP9"), MakeCode("O"), MakeCode("E")}},
    {PlayerCommand::NextHeight, {MakeCode("KP3"), MakeCode("P"), MakeCode("C")}},
};

// The moves, turns and drops of players 3, 2 and 1, and Space.
constexpr uint8_t IdleFilter[] = {
    MakeCode("W"), MakeCode("A"), MakeCode("S"), MakeCode("D"), MakeCode("Z"), MakeCode("X"),
    MakeCode("I"), MakeCode("J"), MakeCode("K"), MakeCode("L"), MakeCode("M"), MakeCode("Comma"),
    MakeCode("KP8"), MakeCode("KP4"), MakeCode("KP5"), MakeCode("KP6"), MakeCode("KP1"),
    MakeCode("KP2"), MakeCode("Space"),
};

// Every window opened from the game: it reads the keyboard through the BIOS, and the game's queue
// starts empty afterwards.
template <class Dialog>
void InWindowPattern(Dialog dialog) {
    input::SetKeyboardCapture(false);
    dialog();
    // Put back after the window, since a dialog may have replaced the line, as Pause does with
    // PauseText.
    display::StatusLine(StatusText);
    input::SetKeyboardCapture(true);
}

// The sideways moves and the soft drop leave the switch by break and share the redraw at the end;
// the other cases return because they redraw or restart the player themselves.
void RunPlayerCommand(GameLoopState& state, uint8_t player, PlayerCommand command) {
    PlayerSlot& p = state.players[player];
    engine::PlayerOptions& options = gameSettings.options[player];
    switch (command) {
        case PlayerCommand::MoveLeft: engine::MovePieceLeft(p.live); break;
        case PlayerCommand::MoveRight: engine::MovePieceRight(p.live); break;
        case PlayerCommand::TurnForward:
        case PlayerCommand::TurnBackward:
            // The result is ignored on purpose of the counting rule: a turn that does not fit
            // still costs a point of dropBonus.
            engine::RotatePiece(command == PlayerCommand::TurnForward, p.live);
            display::RedrawWell(p.shown, p.live);
            engine::CountTurn(p.counters);
            return;
        case PlayerCommand::SoftDrop:
            engine::CountSoftDrop(p.counters);
            // A press that cannot move the piece down locks it at once, without waiting for the
            // next fall step. The bonus point has been counted by then.
            p.landed = !engine::DropOneRow(p.live);
            if (p.landed) engine::LockPiece(p.live);
            break;
        case PlayerCommand::HardDrop:
            // HardDrop runs first, as the argument, so the piece is already at its lowest place
            // when its rows are counted. It must be locked after that, because HardDrop leaves it
            // falling.
            engine::CountHardDrop(p.counters, engine::HardDrop(p.live));
            engine::LockPiece(p.live);
            display::RedrawWell(p.shown, p.live);
            p.landed = true;
            return;
        case PlayerCommand::NewGame: RestartPlayer(state, player); return;
        case PlayerCommand::NextMode:
            options.mode = engine::NextMode(options.mode);
            // The restart follows the change so that the new game is set up with the new option.
            RestartPlayer(state, player);
            return;
        case PlayerCommand::NextHeight:
            // The live well still has its old floor at this point, while WellHeightOf already
            // gives the new height. The restart must follow before another rule works on the well.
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
        // Each player's flag is flipped on its own, so players with different settings stay
        // different.
        bool& showNext = gameSettings.options[i].showNext;
        showNext = !showNext;
        // Only switching off needs work on the screen here, to remove the piece already shown.
        if (!showNext) BlankNextPieceRows(gameSettings.wellColumn[i]);
    }
}

void ToggleOpponentLines() {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        // PushRows reads this option at each landing, so the change takes effect from the next
        // cleared rows without a restart.
        bool& option = gameSettings.options[i].increaseOpponentLines;
        option = !option;
    }
}

}  // namespace

// The keys for a new game, the next mode and the next height are not in the filter, so they still
// work while the game is idle, as do Esc and the function keys.
bool InIdleFilter(uint8_t code) {
    return std::find(std::begin(IdleFilter), std::end(IdleFilter), code) != std::end(IdleFilter);
}

uint8_t MenuShortcut(uint8_t code) {
    for (const MenuShortcutKey& shortcut : MenuShortcuts)
        if (shortcut.code == code) return shortcut.letter;
    // 0 stands for no shortcut, and HandleKeys tests the letter as a truth value.
    return 0;
}

void DispatchKey(GameLoopState& state, uint8_t code) {
    switch (code) {
        case MakeCode("Esc"):
            InWindowPattern([&] { screens::ConfirmExit(state.exitRequested); });
            return;
        case MakeCode("F1"): InWindowPattern(screens::ShowKeyboardHelp); return;
        case MakeCode("F2"): StartNewGame(state); return;
        case MakeCode("F3"):
            // Written out without InWindowPattern, so StatusText is not put back here. The new
            // game starts only after the questionnaire has filled the settings and capture is on
            // again.
            input::SetKeyboardCapture(false);
            screens::RunSetupQuestionnaire();
            screens::ShowAboutBox();
            input::SetKeyboardCapture(true);
            StartNewGame(state);
            return;
        case MakeCode("F4"): Pause(); return;
        case MakeCode("F6"): ToggleNextPieces(); return;
        case MakeCode("F7"): ToggleOpponentLines(); return;
        case MakeCode("F8"): gameSettings.colourOn = !gameSettings.colourOn; return;
        case MakeCode("F9"):
            // The subtraction is done in int, so a fallDelay of 0 gives max(1, -1) = 1 and does
            // not wrap to 255.
            gameSettings.fallDelay = uint8_t(std::max(1, gameSettings.fallDelay - 1));
            return;
        case MakeCode("F10"): InWindowPattern([&] { OpenMenu(state, 0); }); return;
        default: break;
    }
    for (const CommandKeys& keys : PlayerKeys)
        for (uint8_t player = 0; player < engine::MaxPlayers; ++player) {
            if (keys.codes[player] != code) continue;
            // While the player awaits a piece the key is used up without effect, and this holds
            // for the restart keys too.
            if (!state.players[player].awaitingPiece) RunPlayerCommand(state, player, keys.command);
            return;
        }
}

// Returns true when a menu was opened or a key was taken, even if the idle filter then dropped
// that key.
bool HandleKeys(GameLoopState& state) {
    input::KeyboardDriverState& driver = input::keyboardDriver;
    bool acted = false;
    if (driver.altHeld) {
        // Only noted while Alt is down, because it may yet turn out to be part of a shortcut. The
        // menu opens on the first call that finds Alt released.
        state.altPending = true;
    } else if (state.altPending) {
        InWindowPattern([&] {
            OpenMenu(state, 0);
            // Left set, this would open the menu again on the next call.
            state.altPending = false;
        });
        acted = true;
    }
    const uint8_t key = input::GetKey();
    if (key == 0) return acted;
    // The letter counts only while Alt is held; without Alt the same key goes on to DispatchKey as
    // an ordinary command.
    if (const uint8_t letter = MenuShortcut(key); driver.altHeld && letter) {
        InWindowPattern([&] {
            OpenMenu(state, letter);
            // Both flags are cleared, since a remaining one would make a later call take the end
            // of this shortcut for a lone Alt and open the menu again.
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
