#include "game/menu.h"

#include "display/panels.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "game/new_game.h"
#include "game/next_piece_box.h"
#include "scores/high_score_entry.h"
#include "screens/information_screens.h"
#include "ui/windows.h"

namespace game {

using engine::gameSettings;

namespace {

int NoChoice(uint8_t) { return 0; }

void RedrawEveryWell(GameLoopState& state) {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        engine::RequestRedraw(p.live, true);
        display::RedrawWell(p.shown, p.live);
        if (gameSettings.options[i].showNext) display::DrawNextPiece(p.nextPiece, i);
    }
}

void SetNumberOfPlayers(uint8_t players) {
    gameSettings.lastPlayer = uint8_t(players - 1);
    engine::SetWellColumns();
}

}  // namespace

MenuChoiceSource menuChoiceSource = NoChoice;

bool CarryOutMenuChoice(GameLoopState& state, int choice) {
    if (choice >= 21 && choice <= 26) {
        // Choice k sets mode k - 1 for player index k; indexes above 2 name no player.
        const int player = choice - 20;
        if (player < engine::MaxPlayers) gameSettings.options[player].mode = uint8_t(player - 1);
        StartNewGame(state);
        return false;
    }
    if (choice >= 31 && choice <= 33) {
        SetNumberOfPlayers(uint8_t(choice - 30));
        StartNewGame(state);
        return false;
    }
    if (choice >= 270 && choice <= 279) {
        gameSettings.startSpeed = uint8_t(choice - 270);
        return true;
    }
    if (choice >= 280 && choice <= 287) return true;
    switch (choice) {
        case 11: StartNewGame(state); return false;
        case 12: scores::ShowHighScores(); return false;
        case 13: screens::ConfirmExit(state.exitRequested); return false;
        case 34:
            // The choice names no player; it switches the option on for every one.
            for (engine::PlayerOptions& options : gameSettings.options) options.increaseOpponentLines = true;
            return true;
        case 35:
            // Every player's box follows its switch, as the F6 key leaves them.
            for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
                bool& showNext = gameSettings.options[i].showNext;
                showNext = !showNext;
                if (showNext) display::DrawNextPiece(state.players[i].nextPiece, i);
                else BlankNextPieceRows(uint8_t(gameSettings.wellColumn[i] + 8));
            }
            return true;
        case 36: return true;
        case 37:
            display::ToggleBlockFont();
            RedrawEveryWell(state);
            return true;
        case 38:
            display::SwitchColourOn();
            RedrawEveryWell(state);
            return true;
        case 41: screens::ShowKeyboardHelp(); return false;
        case 42: screens::ShowAboutBox(); return false;
        default: return false;
    }
}

void OpenMenu(GameLoopState& state, uint8_t letter) {
    bool stays = true;
    while (stays) {
        ui::HideCursor();
        stays = CarryOutMenuChoice(state, menuChoiceSource(letter));
        letter = 0;
    }
    ui::HideCursor();
}

}  // namespace game
