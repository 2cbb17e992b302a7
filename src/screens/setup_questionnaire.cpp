#include "screens/setup_questionnaire.h"

#include <string>
#include <string_view>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "screens/key_answers.h"
#include "screens/number_input.h"
#include "ui/windows.h"

namespace screens {
namespace {

using engine::gameSettings;

constexpr std::string_view HeaderRule = "====================================================";
constexpr uint8_t FirstPlayerColour = 13;  // light magenta, then yellow and white
constexpr uint8_t NormalColour = 7;
// On 25 rows each player's block is written over the one before, below the two first questions.
constexpr uint8_t PlayerBlockRow = 5;

void WriteLine(std::string_view text) {
    display::WriteText(text);
    display::WriteLineEnd();
}

// A numeric question: its hint in the status line (none for an empty hint), the prompt on a line
// of its own, the answer on the line below.
int32_t AskQuestion(std::string_view hint, std::string_view prompt, int32_t least,
                    int32_t greatest) {
    if (!hint.empty()) display::StatusLine(hint);
    WriteLine(prompt);
    return AskLongNumber(least, greatest);
}

bool AskYesNoQuestion(std::string_view prompt) {
    WriteLine(prompt);
    const uint8_t key = AskYesNoEscape();
    const bool yes = key == EscapeKey || key == 'Y';
    WriteLine(yes ? "Yes, I do." : "No, I don't");
    return yes;
}

void AskScreenSize() {
    WriteLine("Input screen mode 1(50x80) or 2-(25x80)->");
    if (AskNumber(0, 2) == 2) {
        display::SetTextMode(display::Colour80x25);
        engine::SetScreenMode(2);
    } else {
        display::SetTextMode(display::Colour80x50);
        engine::SetScreenMode(1);
    }
}

void AskPlayerOptions(uint8_t player) {
    engine::PlayerOptions& options = gameSettings.options[player];
    const bool shortScreen = gameSettings.screenMode == 2;
    if (shortScreen) display::MoveCursor(1, PlayerBlockRow);
    display::SetTextColour(uint8_t(FirstPlayerColour + player));
    WriteLine(HeaderRule);
    WriteLine("Player " + std::to_string(player + 1));
    WriteLine(HeaderRule);

    options.startRows = uint8_t(AskQuestion("Start row 0-None 15-15 lines",
                                            "Input start rows(0..15)? Default=0 ->", 0, 15));
    const int32_t mode = AskQuestion(
        "Mode 1-7 Normal 2-Funny 3-Mediam 4-Hard 5-Expert 6-Super 7-N-Kid 8-S-Kid 9-Kid",
        "Input start mode(1..9)? Default=1 ->", 0, 9);
    options.mode = uint8_t(mode == 0 ? 0 : mode - 1);
    // The 25-row screen offers three sizes under the same prompt as the 50-row one.
    const int32_t size =
        shortScreen ? AskQuestion("Y-dimension 1-Very Short 2-Short 3-Normal",
                                  "Input size(1..5)? Default=1 ->", 0, 3)
                    : AskQuestion("Y-dimension 1-Very Short 2-Short 3-Normal 4-Long 5-Very Long",
                                  "Input size(1..5)? Default=1 ->", 0, 5);
    options.wellHeight = engine::WellHeightOfSize(size);
    // Start rows leave the top five rows of the well free.
    if (options.startRows > options.wellHeight - 5)
        options.startRows = uint8_t(options.wellHeight - 5);

    options.increaseOpponentLines = AskYesNoQuestion("Increase opponent lines(Y/n)? Default=Y ->");
    options.showNext = AskYesNoQuestion("Show next pieces(Y/n)? Default=Y ->");
    display::SetTextColour(NormalColour);
}

}  // namespace

void RunSetupQuestionnaire() {
    display::ClearWindow();
    // The screen size is chosen once a run: the wells are laid out for it.
    if (gameSettings.screenMode != 1 && gameSettings.screenMode != 2) AskScreenSize();
    display::ClearWindow();

    gameSettings.startSpeed = uint8_t(
        AskQuestion("Speed 0-Slowest 9-Fastest", "Input start speeds(0..9)? Default=0 ->", 0, 9));
    const int32_t players = AskQuestion("Player 1-one players 2-two players 3- three players",
                                        "Input number playerd(1..3)? Default=1 ->", 0, 3);
    gameSettings.lastPlayer = uint8_t(players == 0 ? 0 : players - 1);

    for (uint8_t player = 0; player <= gameSettings.lastPlayer; ++player) AskPlayerOptions(player);

    gameSettings.colourOn = true;
    ui::HideCursor();
    engine::SetWellColumns();
}

}  // namespace screens
