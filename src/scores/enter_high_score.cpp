// Offering one player's result to the table of the player's mode, with the name window.
#include <string>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_state.h"
#include "scores/table_save.h"
#include "ui/dialog.h"
#include "ui/line_editor.h"
#include "ui/windows.h"

namespace scores {

std::array<std::string, 3> playerNames{};

namespace {

constexpr uint8_t NameEditLength = 13;

// The row count in parentheses, cut to three characters so that 13 + 5 fill the name field.
std::string RowCountSuffix(int32_t lines) {
    std::string suffix(1, '(');  // appended: GCC 12 warns falsely of "literal" + std::string
    suffix += std::to_string(lines).substr(0, 3);
    return suffix += ')';
}

std::string AskForName(uint8_t player, int32_t lines) {
    const ui::Dialog window(26, 12, 55, 15, ui::StandardDialogLook(" High Score "));
    display::WriteText("Player ");
    display::WriteText(std::to_string(player + 1));
    display::WriteText(" Enter your name:-");
    display::WriteLineEnd();
    ui::ShowCursor();
    const std::string name =
        ui::EditLine(playerNames[player], NameEditLength) + RowCountSuffix(lines);
    ui::HideCursor();
    return name.substr(0, MaxNameLength);
}

}  // namespace

void EnterHighScore(int32_t score, int32_t lines, uint8_t player, bool& entered) {
    entered = false;
    if (player >= playerNames.size()) return;
    const uint8_t mode = engine::gameSettings.options[player].mode;
    if (mode >= engine::GameModeCount) return;
    HighScoreEntry* const place =
        MakeRoomForResult(highScores.table, highScores.unsaved, mode + 1, score);
    if (!place) return;
    HighScoreEntry& entry = *place;
    const HighScoreEntry beforeName = entry;
    // Should the program be closed while the name is asked for, the table saved on leaving holds
    // the name that Enter would have given, not a copy of the neighbour's.
    SetEntryName(entry, playerNames[player].substr(0, NameEditLength) + RowCountSuffix(lines));

    playerNames[player] = AskForName(player, lines);
    entry = beforeName;
    SetEntryName(entry, playerNames[player]);
    entered = true;
    // On the disk at once: whatever ends the program later, the result stays.
    SaveSilently();
}

}  // namespace scores
