// The table of all nine modes: one window on 50 rows, two one after the other on 25 rows.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/cp437.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_state.h"
#include "ui/dialog.h"
#include "ui/text.h"

namespace scores {

using pc::operator""_cp437;

namespace {

constexpr std::array<std::string_view, 9> ModeTitles = {
    "- Normal -", "- Funny -",      "- Medium -",    "- Hard -", "- Expert -",
    "- Super -",  "- Normal Kid -", "- Super Kid -", "- Kid -",
};
constexpr std::array<std::string_view, 3> ColumnEnds = {" │"_cp437, " │"_cp437, "  "};
constexpr uint8_t ColumnWidth = 26;
constexpr uint8_t BandHeight = 12;
constexpr uint8_t ScoreWidth = 6;

// Modes `first` to `last` (from 0) placed from band 0 on, three to a band.
void WriteModes(size_t first, size_t last) {
    for (size_t mode = first; mode <= last; ++mode) {
        const size_t slot = mode - first;
        const uint8_t x = uint8_t(ColumnWidth * (slot % 3) + 1);
        const uint8_t y = uint8_t(BandHeight * (slot / 3) + 1);
        display::WriteAt(x, y, ModeTitles[mode]);
        for (size_t place = 1; place <= PlacesPerRow; ++place)
            display::WriteAt(x, uint8_t(y + place),
                             HighScoreLine(highScores.table[mode + 1][place - 1], slot % 3));
    }
}

void ShowWindow(uint8_t bottom, size_t firstMode, size_t lastMode) {
    const ui::Dialog window(1, 1, 80, bottom, ui::StandardDialogLook(" High Score "));
    WriteModes(firstMode, lastMode);
    display::WaitForKey();
}

}  // namespace

std::string HighScoreLine(const HighScoreEntry& entry, size_t column) {
    const std::string score = ui::NumberText(EntryScore(entry), ScoreWidth);
    // A score wider than its six places takes them from the name's field, so the columns stay put.
    const size_t nameWidth =
        MaxNameLength + ScoreWidth - std::min(score.size(), MaxNameLength + ScoreWidth);
    const std::string name = EntryName(entry).substr(0, nameWidth);
    return ui::PadRight(name, uint8_t(nameWidth)) + score + std::string(ColumnEnds[column % 3]);
}

void ShowHighScores() {
    if (engine::gameSettings.screenMode == 1) {
        ShowWindow(37, 0, 8);
    } else {
        ShowWindow(25, 0, 5);
        ShowWindow(13, 6, 8);
    }
}

}  // namespace scores
