/*
 * Takes the program from the loaded scores through title, questions and game to the closing text.
 * The INT 1Ch vector must be saved before RunGame, because a new game installs a tick handler that
 * chains to it. The text mode goes from 80x25 for the title to 80x50 for the questions and the
 * game, and back to 80x25 for the closing lines.
 */
#include "game/run_program.h"

#include <string>

#include "display/console.h"
#include "display/playfield.h"
#include "display/screen.h"
#include "engine/program_version.h"
#include "engine/settings.h"
#include "game/game_loop.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "screens/setup_questionnaire.h"
#include "screens/title_sequence.h"
#include "ui/windows.h"

namespace game {

ProgramState program{};

namespace {

constexpr std::string_view TitleYears = "2026";

// The closing lines after the version line; ours to write.
constexpr std::string_view CreditLines[] = {
    "Falling blocks for one to three players at one keyboard.",
    "Drawn on the PC colour text screen, rebuilt for today's machines.",
    "Thank you for playing!",
};

void WriteClosingLines() {
    display::WriteText("BLOXEN! version ");
    display::WriteText(engine::ProgramVersion);
    display::WriteLineEnd();
    for (std::string_view line : CreditLines) {
        display::WriteText(line);
        display::WriteLineEnd();
    }
    display::WriteLineEnd();
}

}  // namespace

void RunProgram() {
    using engine::gameSettings;
    scores::LoadHighScores();
    display::SeedRandom();
    display::SetTextMode(display::Mono80x25);
    display::SetTextMode(display::Colour80x25);
    display::TextAttribute() = 7;
    display::ClearWindow();

    screens::PlayTitleSequence(engine::ProgramVersion, TitleYears);

    display::TextAttribute() = 7;
    display::SetTextMode(display::Colour80x50);
    display::ClearWindow();
    screens::RunSetupQuestionnaire();
    display::ClearWindow();

    // Set before the VGA check below, so that the toggle starts from a known state.
    gameSettings.blockFont = false;
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i) {
        display::DrawWellFrame(i);
        // Players are counted from 0 but named from 1, so index 0 becomes Player 1.
        scores::playerNames[i] = "Player " + std::to_string(i + 1);
    }
    if (display::IsVga()) display::ToggleBlockFont();

    // INT 1Ch holds the keyboard driver's repeat handler now; the game tick will run in front of it.
    program.tickChainVector = pc::GetInterruptVector(0x1C);
    RunGame();
    // Needed when the players leave during a game, as GameTickHandler is then still installed;
    // after a game over it changes nothing.
    pc::SetInterruptVector(0x1C, program.tickChainVector);

    ui::ShowCursor();
    display::TextAttribute() = 7;
    display::ClearWindow();
    display::SetTextMode(display::Colour80x25);
    WriteClosingLines();
}

}  // namespace game
