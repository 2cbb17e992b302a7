// The about box: the version and a few words about the game, then the high-score table.
#include <array>
#include <string_view>

#include "display/console.h"
#include "display/screen.h"
#include "engine/program_version.h"
#include "scores/high_score_entry.h"
#include "screens/information_screens.h"
#include "ui/dialog.h"
#include "ui/ok_button.h"
#include "ui/windows.h"

namespace screens {
namespace {

// Inner rows 3 to 5 of the 50-column interior.
constexpr std::array<std::string_view, 3> AboutLines = {
    "    Falling blocks for one, two or three players",
    "         at one keyboard, on the PC text screen.",
    "            Made by CubeSoft.  Have fun!",
};

constexpr uint8_t OkColumn = 23, OkRow = 6;

}  // namespace

void ShowAboutBox() {
    display::StatusLine("Press ENTER to continue. . .");
    {
        const ui::Dialog window(15, 9, 66, 17, ui::StandardDialogLook(" About BLOXEN! "));
        ui::HideCursor();
        display::WriteText("            BLOXEN! version ");
        display::WriteText(engine::ProgramVersion);
        display::WriteLineEnd();
        display::WriteLineEnd();
        for (std::string_view line : AboutLines) {
            display::WriteText(line);
            display::WriteLineEnd();
        }
        ui::HideCursor();
        ui::OkButton(OkColumn, OkRow);
    }
    scores::ShowHighScores();
}

}  // namespace screens
