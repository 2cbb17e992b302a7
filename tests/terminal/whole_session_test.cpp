// The whole program, from the title to the closing lines, on the headless host's timeline, with
// every frame it shows also drawn by the terminal host's renderer into emulated terminals (24-bit
// and 16 colours): after each frame they hold exactly the video memory's characters, colours and
// cursor, in terminals as tall as the screen and in the smallest ones each screen size plays in
// (80x24 for 25 rows, 80x49 for 50), where only rows that show nothing are left out; and in one
// without UTF-8, where only the characters change.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "display/console.h"
#include "engine/settings.h"
#include "game/program.h"
#include "game/run_program.h"
#include "hosts/headless/headless_host.h"
#include "hosts/terminal/narrow_charset.h"
#include "hosts/terminal/screen_renderer.h"
#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_location.h"
#include "video_match.h"
#include "vterm_screen.h"

namespace hosts::terminal {
namespace {

using testing::CursorDifference;
using testing::Differences;
using testing::ShownCharacters;
using testing::VtermScreen;

// The title with its fade, the questions at their defaults (50 rows), the about box and the
// table, a game with moves and falling pieces, the keyboard help with its button held and let go,
// the exit dialog refused once and then taken: the program ends by itself, on 25 rows.
constexpr std::string_view FiftyRowSession = R"(clock 21:15:00.00
wait 3000ms
tap Space
wait 7000ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Y
wait 200ms
tap Y
wait 500ms
tap Enter
wait 500ms
tap Space
wait 500ms
tap F2
wait 1000ms
tap Left
wait 100ms
tap Up
wait 100ms
tap Right
wait 100ms
tap KP5
wait 100ms
tap Down
wait 2000ms
tap F1
wait 500ms
press Space
wait 200ms
release Space
wait 1500ms
tap Esc
wait 500ms
tap N
wait 1000ms
tap Esc
wait 500ms
tap Y
wait 5000ms
)";

// The 25-row screen: three players with 5-row wells at the fastest speed, the two tables of
// high scores, a game with moves, the keyboard help over all three wells, a game over, the exit.
constexpr std::string_view TwentyFiveRowSession = R"(clock 21:15:00.00
wait 3000ms
tap Space
wait 7000ms
type 2
tap Enter
wait 200ms
type 9
tap Enter
wait 200ms
type 3
tap Enter
wait 200ms
tap Enter
tap Enter
type 1
tap Enter
tap Y
tap N
wait 200ms
tap Enter
tap Enter
type 1
tap Enter
tap N
tap Y
wait 200ms
tap Enter
tap Enter
type 1
tap Enter
tap Y
tap Y
wait 500ms
tap Enter
wait 500ms
tap Space
wait 500ms
tap Space
wait 500ms
tap F2
wait 300ms
tap Left
wait 100ms
tap J
wait 100ms
tap D
wait 100ms
tap F1
wait 500ms
tap Space
wait 4000ms
tap Enter
wait 500ms
tap Esc
wait 500ms
tap N
wait 500ms
tap Esc
wait 500ms
tap Y
wait 5000ms
)";

struct Session {
    const char* name;
    std::string_view script;
    int terminalRows;
    // Screens the session must pass through, in this order.
    std::vector<std::string> milestones;
};

const std::vector<std::string> FiftyRowMilestones = {
    "P  R  E  S  E  N  T  S", "Input screen mode",      "About BLOXEN!",       "High Score",
    "ESC-Exit F2-New",        "Keyboard Help",          "Are you sure (y/n)?", "ESC-Exit F2-New",
    "Are you sure (y/n)?",    "Thank you for playing!",
};
const std::vector<std::string> TwentyFiveRowMilestones = {
    "P  R  E  S  E  N  T  S",
    "Input screen mode",
    "Input start speeds",
    "Player 3",
    "About BLOXEN!",
    "- Hard -",
    "- Kid -",
    "ESC-Exit F2-New",
    "Keyboard Help",
    "Game Over!",
    "Are you sure (y/n)?",
    "Thank you for playing!",
};

const Session Sessions[] = {
    {"fifty_rows_in_fifty", FiftyRowSession, 50, FiftyRowMilestones},
    {"fifty_rows_in_forty_nine", FiftyRowSession, 49, FiftyRowMilestones},
    {"twenty_five_rows_in_twenty_four", TwentyFiveRowSession, 24, TwentyFiveRowMilestones},
};

bool ScreenShows(const pc::VideoState& video, const std::string& text) {
    for (int row = 0; row < video.rows; ++row) {
        std::string line;
        for (int column = 0; column < pc::TextColumns; ++column)
            line += pc::Utf8(pc::Cp437ToUnicode[video.Character(column, row)]);
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// What libvterm shows for a character drawn without UTF-8: the nearest ASCII, or a character of
// the DEC line-drawing set, which it draws as these.
char32_t AsShownWithoutUtf8(char32_t character) {
    const NarrowGlyph glyph = NarrowGlyphOf(character);
    if (!glyph.lineDrawing) return char32_t(glyph.byte);
    const std::u32string_view set = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│⩽⩾π≠£·";
    return set[size_t(glyph.byte - '`')];
}

// One emulated terminal and the renderer that draws into it.
struct EmulatedTerminal {
    EmulatedTerminal(ColourDepth depth, int rows, bool utf8 = true)
        : depth(depth),
          utf8(utf8),
          renderer({depth, true, true, utf8}),
          vt(pc::TextColumns, rows) {}

    std::string Name() const {
        return std::string(depth == ColourDepth::TrueColour ? "24-bit" : "16 colours") +
               (utf8 ? "" : " without UTF-8");
    }

    ColourDepth depth;
    bool utf8;
    ScreenRenderer renderer;
    VtermScreen vt;
    int framesDiffering = 0;
    std::string firstDifference;
};

// Forwards everything to the headless host; each frame shown is also drawn into the terminals
// and compared with the video memory.
class CheckingHost final : public pc::Host {
  public:
    CheckingHost(headless::HeadlessHost& inner, const Session& session)
        : trueColour(ColourDepth::TrueColour, session.terminalRows),
          ansi16(ColourDepth::Ansi16, session.terminalRows),
          narrow(ColourDepth::TrueColour, session.terminalRows, false),
          inner_(inner),
          milestones_(session.milestones) {}

    pc::MachineConfig Configuration() override { return inner_.Configuration(); }
    pc::HostTime Now() override { return inner_.Now(); }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override {
        return inner_.WaitKeyEvent(until);
    }
    void Present(const pc::VideoState& video) override {
        inner_.Present(video);
        Check(video);
    }
    void Tone(unsigned hertz) override { inner_.Tone(hertz); }
    std::optional<int> QuitRequested() override {
        const std::optional<int> status = inner_.QuitRequested();
        // The program is about to leave early, ending the test binary: say why.
        if (status) std::cerr << "the key script ended before the program did\n";
        return status;
    }
    pc::DiskState Disk(pc::DiskStep step) override { return inner_.Disk(step); }
    int Finish(int exitCode) override { return inner_.Finish(exitCode); }

    int frames = 0;
    int dacChanges = 0;  // frames whose DAC differs from the frame before: the fade
    size_t milestonesSeen = 0;
    EmulatedTerminal trueColour, ansi16, narrow;

  private:
    void Check(const pc::VideoState& video) {
        if (!video.text) return;
        ++frames;
        if (frames > 1 && video.dac != lastDac_) ++dacChanges;
        lastDac_ = video.dac;
        if (milestonesSeen < milestones_.size() && ScreenShows(video, milestones_[milestonesSeen]))
            ++milestonesSeen;
        const std::array<char32_t, 256> characters = ShownCharacters(video);
        std::array<char32_t, 256> narrowCharacters;
        for (int code = 0; code < 256; ++code)
            narrowCharacters[code] = AsShownWithoutUtf8(characters[code]);
        for (EmulatedTerminal* terminal : {&trueColour, &ansi16, &narrow}) {
            terminal->vt.Feed(
                terminal->renderer.Frame(video, {pc::TextColumns, terminal->vt.Rows()}));
            const testing::RowMatch match =
                testing::MatchRows(terminal->vt, video, terminal->depth,
                                   terminal->utf8 ? characters : narrowCharacters);
            std::string difference = match.difference;
            if (difference.empty()) difference = CursorDifference(terminal->vt, video, match.rows);
            if (difference.empty() || terminal->framesDiffering++) continue;
            terminal->firstDifference = "frame " + std::to_string(frames) + " at tick " +
                                        std::to_string(pc::TicksBy(inner_.Now())) + ": " +
                                        difference;
        }
    }

    headless::HeadlessHost& inner_;
    const std::vector<std::string>& milestones_;
    std::array<pc::Rgb6, 256> lastDac_{};
};

class WholeSessionTest : public ::testing::TestWithParam<Session> {
  protected:
    void SetUp() override {
        // The high-score file goes to a directory of the test's own.
        std::string pattern = ::testing::TempDir() + "bloxen-session-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scoreDirectory_ = pattern;
        setenv(scores::HighScoreFileVariable, (scoreDirectory_ + "/BLOXEN.HI3").c_str(), 1);
        // The program's state as a program just started finds it, for the next session.
        display::console = {};
        input::keyboardDriver = {};
        engine::gameSettings = {};
        game::program = {};
        scores::playerNames = {};
    }
    void TearDown() override {
        unsetenv(scores::HighScoreFileVariable);
        std::filesystem::remove_all(scoreDirectory_);
    }

    std::string scoreDirectory_;
};

TEST_P(WholeSessionTest, TheTerminalHoldsTheVideoMemoryAfterEveryFrame) {
    const Session& session = GetParam();
    headless::Script script;
    headless::ScriptError error;
    ASSERT_TRUE(headless::ParseScript(session.script, script, error))
        << "line " << error.line << ": " << error.message;
    std::ostringstream dumps, messages;
    headless::HeadlessHost headlessHost(
        std::move(script), "session", [&](std::string_view text) { dumps << text; },
        [&](std::string_view text) { messages << text; });
    CheckingHost host(headlessHost, session);

    pc::PowerOn(host);
    host.Present(pc::Video());
    const int exitCode = game::ProgramEntry();
    host.Present(pc::Video());
    EXPECT_EQ(host.Finish(exitCode), 0) << messages.str();

    ASSERT_EQ(host.milestonesSeen, session.milestones.size())
        << "the session never showed \"" << session.milestones[host.milestonesSeen] << "\"";
    EXPECT_GT(host.dacChanges, 0) << "no frame of the title's fade was seen";
    for (const EmulatedTerminal* terminal : {&host.trueColour, &host.ansi16, &host.narrow}) {
        EXPECT_EQ(terminal->framesDiffering, 0)
            << terminal->Name() << ", of " << host.frames
            << " frames; the first: " << terminal->firstDifference;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, WholeSessionTest, ::testing::ValuesIn(Sessions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosts::terminal
