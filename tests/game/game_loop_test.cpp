// The loop as a whole: it sleeps until something is due instead of spinning, and a run of RunGame
// from its about box to the exit offers every player's result again at the end and saves it.
#include <fstream>
#include <iterator>

#include "game_fixture.h"
#include "support/param_names.h"

namespace game::testing {
namespace {

class GameLoopTest : public GameTest {};

struct WaitingCase {
    const char* state;
    bool running;
    uint8_t startSpeed;
    int wakeUps;  // in 60 ticks
    friend void PrintTo(const WaitingCase& c, std::ostream* os) { *os << c.state; }
};

class LoopWaitTest : public GameLoopTest, public ::testing::WithParamInterface<WaitingCase> {};

// With no key the loop wakes only for a fall step; before a game only a key wakes it.
TEST_P(LoopWaitTest, WakesOnlyWhenSomethingIsDue) {
    Configure(1, 3);
    engine::gameSettings.startSpeed = GetParam().startSpeed;
    if (GetParam().running) {
        StartNewGame(gameLoop);
    } else {
        gameLoop.gameIdle = true;
    }
    const uint64_t start = Ticks();
    host.PressAt(JustAfterTick(60), key::Pad5);
    const int wakeUps = host.wakeUps;
    for (uint64_t passes = 0; Ticks() - start < 60; ++passes) {
        ASSERT_LT(passes, 1000u) << "the loop spins without waiting";
        Pass();
    }
    EXPECT_EQ(host.wakeUps - wakeUps, GetParam().wakeUps);
    if (GetParam().running) {
        EXPECT_FALSE(gameLoop.gameIdle) << "it should still be running";
    }
}

INSTANTIATE_TEST_SUITE_P(States, LoopWaitTest,
                         ::testing::Values(WaitingCase{"idle", false, 0, 1},
                                           WaitingCase{"slowest", true, 0, 6},
                                           WaitingCase{"fastest", true, 9, 60}),
                         testsupport::PrintedName);

// A held key wakes the loop for each of its repeats (4 ticks after the press, then every tick);
// after its release only the fall steps do.
TEST_F(GameLoopTest, AHeldKeyWakesTheLoopForEachRepeat) {
    Configure(1, 1);
    StartNewGame(gameLoop);  // speed 0: a fall step every 10 ticks
    const uint64_t start = Ticks();
    Deliver({key::Pad5, false, false, 0});
    host.ReleaseAt(JustAfterTick(9), key::Pad5);
    std::vector<uint64_t> wakeTicks;
    for (uint64_t passes = 0; Ticks() - start < 30; ++passes) {
        ASSERT_LT(passes, 1000u) << "the loop spins without waiting";
        const int wakeUps = host.wakeUps;
        Pass();
        if (host.wakeUps != wakeUps) wakeTicks.push_back(Ticks() - start);
    }
    // The release comes just after tick 9, so its wake-up is counted at tick 9 too.
    EXPECT_EQ(wakeTicks, (std::vector<uint64_t>{4, 5, 6, 7, 8, 9, 9, 10, 20, 30}));
}

// Every mode's table from 10 down to 1, so that any landing enters it.
scores::HighScoreTable LowTable() {
    scores::HighScoreTable table = scores::DefaultTable();
    for (size_t mode = 1; mode < scores::RowsInTable; ++mode)
        for (size_t place = 0; place < scores::PlacesPerRow; ++place)
            scores::SetEntryScore(table[mode][place], int32_t(10 - place));
    return table;
}

TEST_F(GameLoopTest, BeforeTheFirstGameTheMovesDoNothing) {
    Configure(1, 1);
    scores::highScores.table = LowTable();  // a landing's points would ask for a name at the exit
    input::SetKeyboardCapture(false);
    TapLater({key::Enter, key::Enter}, 200ms);
    TapLater({key::Down, key::End, key::Left, key::Pad5, key::Esc, key::Y}, 200ms);
    RunGame();
    EXPECT_EQ(Slot(0).counters.score, 0);
    EXPECT_EQ(gameTick.TickCounter, 0) << "nothing counts the ticks yet";
    EXPECT_TRUE(host.EveryPressHandedOut());
}

TEST_F(GameLoopTest, TheExitOffersEveryResultAgainAndSavesTheTable) {
    Configure(1, 2);
    engine::gameSettings.startSpeed = 9;
    for (auto& options : engine::gameSettings.options) options.wellHeight = 5;
    scores::highScores.table = LowTable();
    input::SetKeyboardCapture(false);  // as the loop finds it

    TapLater({key::Enter, key::Enter}, 200ms);  // the about box and the table after it
    RestLater(1s);
    TapLater({key::F2});  // both 5-row wells fill at the fastest speed within seconds
    RestLater(8s);
    // The game-over window or two, the two names and the table; the game ignores a spare Enter.
    TapLater({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}, 300ms);
    RestLater(2s);
    TapLater({key::Esc, key::Y, key::Enter, key::Enter}, 300ms);  // the exit and both names again
    RunGame();

    ASSERT_TRUE(gameLoop.gameIdle) << "the game was over before the exit";
    // The name entered after the game over is offered again at the exit, row count included.
    const scores::HighScoreRow& normal = scores::highScores.table[1];
    auto scoreOf = [&](const std::string& name) {
        for (const scores::HighScoreEntry& entry : normal)
            if (scores::EntryName(entry) == name) return scores::EntryScore(entry);
        return -1;
    };
    for (int player = 0; player < 2; ++player) {
        const int32_t score = Slot(player).counters.score;
        const std::string name = "Player " + std::to_string(player + 1) + "(0)";
        EXPECT_GT(scoreOf(name), 10) << "entered after the game over";
        // A landing of the last fall step is settled after that entry.
        EXPECT_LE(scoreOf(name), score);
        EXPECT_EQ(scoreOf(name + "(0)"), score) << "entered again at the exit";
    }
    std::ifstream file(scoreDirectory / "BLOXEN.HI3", std::ios::binary);
    const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(file), {}};
    const auto table = scores::TableBytes(scores::highScores.table);
    EXPECT_EQ(saved, std::vector<uint8_t>(table.begin(), table.end()));
    EXPECT_TRUE(host.EveryPressHandedOut());
}

}  // namespace
}  // namespace game::testing
