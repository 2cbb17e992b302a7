// The keyboard help: the keys of every player in the game, in a window as wide as they need.
#include <algorithm>
#include <array>
#include <string_view>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/cp437.h"
#include "screens/information_screens.h"
#include "ui/dialog.h"
#include "ui/ok_button.h"

namespace screens {
namespace {

using pc::operator""_cp437;

struct HelpPage {
    uint8_t left, right;  // the window's columns; its rows are always 8 to 18
    uint8_t okColumn;     // the OK button's column in the window's interior
    std::array<std::string_view, 6> lines;
};

// Indexed by lastPlayer. The one-player window is narrower than its last line, which runs on.
const std::array<HelpPage, 3> HelpPages = {{
    {26,
     55,
     13,
     {"Player 1: ←-Move left"_cp437, "          →-Move right"_cp437, "        5,8-Rotate block",
      "          ↓-Drop block"_cp437, "          0-New game  ",
      "[ESC]-Quit  F3-Menu 3-Size 9-Type"}},
    {14,
     67,
     25,
     {"Player 2: J-Move Left     Player 1: ←-Move left"_cp437,
      "          L-Move right              →-Move right"_cp437,
      "        I,K-Rotate block          5,8-Rotate block",
      "        M,,-Drop block              ↓-Drop block"_cp437,
      "          N-New game                0-New game  ", "[ESC]-Quit  F3-Menu 3,P-Size 9,O-Type"}},
    {1,
     80,
     38,
     {"Player 3: A-Move left     Player 2: J-Move left     Player 1: ←-Move left"_cp437,
      "          D-Move right              L-Move right              →-Move right"_cp437,
      "        W,S-Rotate block          I,K-Rotate block          5,8-Rotate block",
      "        Z,X-Drop block            M,,-Drop block              ↓-Drop block"_cp437,
      "       CAPS-New game                N-New game                0-New game  ",
      "[ESC]-Quit  F3-Menu 3,P,C-Size 9,O,E-Type"}},
}};

constexpr uint8_t HelpTop = 8, HelpBottom = 18, OkRow = 8;

}  // namespace

void ShowKeyboardHelp() {
    // lastPlayer is 0..2; a damaged value shows the widest page rather than reading past the table.
    const HelpPage& page = HelpPages[std::min<size_t>(engine::gameSettings.lastPlayer, 2)];
    display::StatusLine("Press ENTER to continue. . .");
    const ui::Dialog window(page.left, HelpTop, page.right, HelpBottom,
                            ui::StandardDialogLook(" Keyboard Help "));
    display::WriteLineEnd();
    for (std::string_view line : page.lines) {
        display::WriteText(line);
        display::WriteLineEnd();
    }
    ui::OkButton(page.okColumn, OkRow);
}

}  // namespace screens
