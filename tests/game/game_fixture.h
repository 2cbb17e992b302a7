// Shared set-up of the game-flow tests: a powered-on PC with the console, the window toolkit and
// the keyboard driver started as the program starts them, settings as the questionnaire leaves
// them, a default high-score table saved into a directory of the test's own, and helpers that run
// passes of the loop, let ticks pass, queue keys, build wells and read the screen memory.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "display/console.h"
#include "display/panels.h"
#include "display/random.h"
#include "display/screen.h"
#include "engine/piece_catalogue.h"
#include "engine/player_state.h"
#include "engine/settings.h"
#include "game/command_keys.h"
#include "game/game_loop.h"
#include "game/menu.h"
#include "game/new_game.h"
#include "game/run_program.h"
#include "input/keyboard_driver.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"
#include "scores/high_score_state.h"
#include "scores/high_score_table.h"
#include "support/fake_host.h"
#include "ui/windows.h"

namespace game::testing {

using namespace std::chrono_literals;

// Make codes of the game's keys (the grey keys queue the keypad's codes): the fake host's, and
// the players' letters and the other function keys.
namespace key {
using namespace testsupport::scan;
constexpr uint8_t A = MakeCode("A"), C = MakeCode("C"), D = MakeCode("D"), E = MakeCode("E");
constexpr uint8_t F = MakeCode("F"), H = MakeCode("H"), I = MakeCode("I"), J = MakeCode("J");
constexpr uint8_t K = MakeCode("K"), L = MakeCode("L"), M = MakeCode("M"), N = MakeCode("N");
constexpr uint8_t O = MakeCode("O"), P = MakeCode("P"), S = MakeCode("S"), W = MakeCode("W");
constexpr uint8_t X = MakeCode("X"), Y = MakeCode("Y"), Z = MakeCode("Z");
constexpr uint8_t Comma = MakeCode("Comma"), Pad5 = MakeCode("KP5");
constexpr uint8_t F2 = MakeCode("F2"), F3 = MakeCode("F3"), F4 = MakeCode("F4");
constexpr uint8_t F6 = MakeCode("F6"), F7 = MakeCode("F7"), F8 = MakeCode("F8");
constexpr uint8_t F9 = MakeCode("F9"), F10 = MakeCode("F10");
}  // namespace key

constexpr uint8_t FullBlock = 0xDB;

// What a test compares of one player's slot.
inline auto SlotFields(const PlayerSlot& p) {
    return std::tuple(p.live.well.cells, p.live.pieceX, p.live.pieceY, p.live.rotation,
                      p.live.pieceType, p.live.pieceCount, p.counters.score, p.counters.lines,
                      p.counters.levelLines, p.counters.dropBonus, p.landed, p.awaitingPiece,
                      p.nextPiece);
}

class GameTest : public ::testing::Test {
  protected:
    testsupport::FakeHost host;
    std::filesystem::path scoreDirectory;
    pc::HostTime restUntil{};  // the end of the last rest planned

    // The host the PC is powered on with; `host` unless a test of a real host says otherwise.
    virtual pc::Host& MachineHost() { return host; }

    void SetUp() override {
        char pattern[] = "/tmp/bloxen-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scoreDirectory = pattern;

        pc::PowerOn(MachineHost());
        display::console = {};
        engine::gameSettings = {};
        input::keyboardDriver = {};
        gameLoop = {};
        gameTick = {};
        program = {};
        scores::highScores = {};
        scores::highScores.table = scores::DefaultTable();
        scores::playerNames = {"Player 1", "Player 2", "Player 3"};
        setenv(scores::HighScoreFileVariable, (scoreDirectory / scores::HighScoreFileName).c_str(),
               1);
        display::SeedRandomWith(1);

        display::InitConsole();
        ui::InitWindowToolkit();
        input::InitKeyboardDriver();
        program.tickChainVector = pc::GetInterruptVector(0x1C);
    }
    void TearDown() override {
        unsetenv(scores::HighScoreFileVariable);
        std::filesystem::remove_all(scoreDirectory);
    }

    // The game screen as the questionnaire leaves it (screen mode 1 is 80x50, 2 is 80x25), with
    // the keyboard captured as the loop has it.
    static void Configure(uint8_t screenMode, int players) {
        auto& s = engine::gameSettings;
        engine::SetScreenMode(screenMode);
        s.lastPlayer = uint8_t(players - 1);
        s.colourOn = true;
        for (auto& options : s.options) {
            options = {};
            options.wellHeight = 20;
            options.increaseOpponentLines = true;
            options.showNext = true;
        }
        engine::SetWellColumns();
        display::SetTextMode(screenMode == 1 ? display::Colour80x50 : display::Colour80x25);
        display::TextAttribute() = 7;
        display::ClearWindow();
        input::SetKeyboardCapture(true);
    }

    static PlayerSlot& Slot(int player) { return gameLoop.players[player]; }
    static uint64_t Ticks() { return pc::TicksSincePowerOn(); }

    static void Pass() { RunPass(gameLoop); }
    // A key as the keyboard driver queues it, then the pass that takes it.
    static void Key(uint8_t code) {
        input::PutKey(code);
        Pass();
    }
    // Delivers one key event to the machine at once, with no tick before it.
    void Deliver(pc::KeyEvent event) {
        host.keys.push_back(event);
        pc::Poll();
        ASSERT_TRUE(host.keys.empty());
    }
    // Passes of the loop until `ticks` more timer ticks have come, waking at each so as to stop
    // there whatever the loop's wait planned; a loop that spins instead of waiting would never get
    // there, so the passes are bounded.
    void LetTicksPass(uint64_t ticks) {
        const uint64_t end = Ticks() + ticks;
        host.wakeEveryTick = true;
        for (uint64_t passes = 0; Ticks() < end; ++passes) {
            ASSERT_LT(passes, 3 * ticks + 3) << "the loop does not wait for the ticks";
            Pass();
        }
        host.wakeEveryTick = false;
    }
    // Runs passes until `done` holds, at most `ticks` ticks of them (and passes, for a loop that
    // would spin).
    template <typename Done>
    void PassUntil(Done done, uint64_t ticks) {
        const uint64_t end = Ticks() + ticks;
        for (uint64_t passes = 0; !done(); ++passes) {
            ASSERT_LT(Ticks(), end) << "it did not come in time";
            ASSERT_LT(passes, 3 * ticks + 3) << "the loop does not wait for the ticks";
            Pass();
        }
    }

    // Key taps that a person makes one after another, `gap` apart, starting `gap` from now (or
    // from the last key already planned).
    void TapLater(std::initializer_list<uint8_t> codes, pc::HostTime gap = 100ms) {
        pc::HostTime at = PlannedUntil();
        for (uint8_t code : codes) {
            host.PressAt(at += gap, code);
            host.ReleaseAt(at += gap, code);
        }
    }
    // A rest of the person's before the next planned tap.
    void RestLater(pc::HostTime rest) { restUntil = PlannedUntil() + rest; }
    // The time of the last key planned, or of the rest after it.
    pc::HostTime PlannedUntil() const {
        const pc::HostTime until = std::max(host.now, restUntil);
        return host.timed.empty() ? until : std::max(until, host.timed.back().at);
    }
    // The time at which timer tick `ticksFromNow` comes, and a little after it.
    pc::HostTime JustAfterTick(uint64_t ticksFromNow) const {
        return pc::TimeOfTick(Ticks() + ticksFromNow) + 1ms;
    }

    // Rows of a well filled at every column but `gaps`, as cell value 1.
    static void FillRow(engine::PlayerState& state, int row, std::initializer_list<int> gaps = {}) {
        for (int column = 1; column <= 10; ++column) {
            bool gap = false;
            for (int g : gaps) gap = gap || g == column;
            state.well.At(row, column) = gap ? 0 : 1;
        }
    }
    // A falling piece of `type` in rotation 0 with its origin at (x, y).
    static void PlacePiece(engine::PlayerState& state, uint8_t type, int x, int y) {
        state.pieceType = type;
        state.rotation = 0;
        state.pieceX = int8_t(x);
        state.pieceY = int8_t(y);
    }
    // The player's next piece will not fit: the top rows are taken and the next fall step spawns.
    static void BlockTheSpawn(int player) {
        PlayerSlot& p = Slot(player);
        FillRow(p.live, 0, {1});
        FillRow(p.live, 1, {1});
        p.live.rotation = engine::NoPiece;
        p.awaitingPiece = true;
    }
    // Makes the next pass a fall step.
    static void FallStepDue() {
        gameTick.TickCounter = uint8_t(engine::gameSettings.fallDelay + 1);
    }

    // The screen straight from its memory (column and row from 1).
    static uint8_t CharAt(int x, int y) { return pc::Video().Character(x - 1, y - 1); }
    static uint8_t AttrAt(int x, int y) { return pc::Video().Attribute(x - 1, y - 1); }
    static std::string TextAt(int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += char(CharAt(x + i, y));
        return text;
    }
    static std::string Blanks(int n) { return std::string(size_t(n), ' '); }
    static int Rows() { return pc::Video().rows; }
    static std::string StatusLineText() { return TextAt(1, Rows(), 80); }
    static std::vector<uint8_t> ScreenBytes() {
        const pc::VideoState& v = pc::Video();
        return {v.text, v.text + v.rows * pc::TextColumns * 2};
    }
    // The menu bar's highlighted title (its cells in the highlight's colours), or empty.
    static std::string HighlightedMenuTitle() {
        std::string title;
        for (int x = 1; x <= 80; ++x)
            if (AttrAt(x, 1) == 0x2F || AttrAt(x, 1) == 0x2E) title += char(CharAt(x, 1));
        return title;
    }
    // The status text as the status line shows it, filling the row.
    static std::string StatusRow(std::string_view text) {
        std::string row(text);
        row.resize(80, ' ');
        return row;
    }
};

}  // namespace game::testing
