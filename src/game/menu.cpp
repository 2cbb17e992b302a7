#include "game/menu.h"

#include <algorithm>

#include "display/panels.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "game/menu_choices.h"
#include "game/new_game.h"
#include "game/next_piece_box.h"
#include "scores/high_score_entry.h"
#include "screens/information_screens.h"
#include "ui/menu_bar.h"
#include "ui/windows.h"

namespace game {

using engine::gameSettings;

namespace {

// Every new game draws a player's first two pieces; before that there is no next piece to show.
bool HasNextPiece(const PlayerSlot& p) {
    const auto& counts = p.live.pieceCount;
    return std::any_of(counts.begin(), counts.end(), [](uint32_t count) { return count > 0; });
}

void DrawNextPieceIfShown(const PlayerSlot& p, uint8_t player) {
    if (gameSettings.options[player].showNext && HasNextPiece(p))
        display::DrawNextPiece(p.nextPiece, player);
}

void RedrawEveryWell(GameLoopState& state) {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        PlayerSlot& p = state.players[i];
        engine::RequestRedraw(p.live, true);
        display::RedrawWell(p.shown, p.live);
        DrawNextPieceIfShown(p, i);
    }
}

void SetNumberOfPlayers(uint8_t players) {
    gameSettings.lastPlayer = uint8_t(players - 1);
    engine::SetWellColumns();
}

}  // namespace

bool CarryOutMenuChoice(GameLoopState& state, int choice) {
    if (choice >= 21 && choice <= 26) {
        // The menu is everyone's: a mode chosen there is the mode of every player in the game.
        for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i)
            gameSettings.options[i].mode = uint8_t(choice - 21);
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
            // Every player in the game, as the F7 key; it only ever switches the option on.
            for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i)
                gameSettings.options[i].increaseOpponentLines = true;
            return true;
        case 35:
            // Every player's box follows its switch, blanked as the F6 key blanks it.
            for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
                bool& showNext = gameSettings.options[i].showNext;
                showNext = !showNext;
                if (showNext) DrawNextPieceIfShown(state.players[i], i);
                else BlankNextPieceRows(gameSettings.wellColumn[i]);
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
    // The letter names the menu of the first pass; later passes open where the last one was.
    ui::MenuPosition position = ui::MenuOpeningAt(GameMenus(), letter);
    bool stays = true;
    while (stays) {
        ui::HideCursor();
        const std::vector<ui::Menu> menus = GameMenus();
        stays = CarryOutMenuChoice(state, ui::ChooseFromMenuBar(menus, position));
    }
    ui::HideCursor();
}

}  // namespace game
