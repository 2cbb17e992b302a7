/*
 * Checks what SettleLanding does when a piece has landed: it clears full rows, scores the piece
 * and the rows, speeds the game up at a threshold, and pushes rows into the other wells. The
 * fixture keeps three wells, their counters and one speed record shared by all players. A test
 * fills bottom rows, settles one player, and then reads the result, the counters and the wells; a
 * marker cell in each well tells how far it was pushed up.
 */
#include "engine/landing.h"

#include <gtest/gtest.h>

#include "display/random.h"
#include "engine/opponent_rows.h"
#include "well_fixture.h"

namespace engine::testing {
namespace {

constexpr uint8_t Marker = 29;  // a value pushed rows never hold, to follow how far a well rose

class SettleLandingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gameSettings.lastPlayer = 2;
        gameSettings.fallDelay = 9;
        // Different heights, so that a row computed from another player's well height would show.
        const int16_t heights[MaxPlayers] = {20, 10, 30};
        for (uint8_t p = 0; p < MaxPlayers; ++p) {
            wells[p] = EmptyWell(heights[p], p);
            wells[p].well.At(heights[p], 1) = Marker;
        }
    }

    void FillBottomRows(uint8_t player, int rows) {
        const int h = WellHeightOf(wells[player]);
        // Filling the bottom row also overwrites the marker there, so RiseOf is of use only for
        // wells that were not filled.
        for (int row = h; row > h - rows; --row) FillRow(wells[player], row, 2);
    }

    // How many rows the player's well has risen since SetUp.
    int RiseOf(uint8_t player) const {
        // A marker found in row 7 of a 10-row well means a rise of 3; -1 means that it is gone.
        const int h = WellHeightOf(wells[player]);
        for (int row = h; row >= 0; --row)
            if (wells[player].well.At(row, 1) == Marker) return h - row;
        return -1;
    }

    LandingResult Settle(uint8_t player) {
        return SettleLanding(player, live, counters[player], speed);
    }

    std::array<PlayerState, MaxPlayers> wells{};
    // These point into wells, so assigning to wells[p] in a test or in SetUp changes what
    // SettleLanding works on.
    LiveRecords live{&wells[0], &wells[1], &wells[2]};
    std::array<ScoreCounters, MaxPlayers> counters{};
    SharedSpeed speed = StartingSpeed(0);
};

TEST_F(SettleLandingTest, ALandingWithoutRowsScoresThePieceAndResetsTheBonus) {
    counters[0].dropBonus = 15;
    const LandingResult result = Settle(0);
    EXPECT_EQ(counters[0].score, 25);
    EXPECT_EQ(counters[0].dropBonus, 0);
    EXPECT_EQ(result.rowsCleared, 0);
    EXPECT_FALSE(result.spedUp);
    EXPECT_EQ(result.rowsPushed, 0);
    // A second landing adds the bare 10, which proves that the bonus of 15 was not counted twice.
    EXPECT_EQ(Settle(0).rowsCleared, 0);
    EXPECT_EQ(counters[0].score, 35);
}

TEST_F(SettleLandingTest, TheGainFollowsTheLevelAndTheRowBonusDoesNot) {
    speed.scoreLevel = 1;
    counters[1].dropBonus = 2;
    FillBottomRows(1, 4);
    const LandingResult result = Settle(1);
    EXPECT_EQ(result.rowsCleared, 4);
    // The piece gives (10 + 2) * 1.05 = 12.6, rounded to 13; the 800 for four rows is the same at
    // any level.
    EXPECT_EQ(counters[1].score, 13 + 800);
    EXPECT_EQ(counters[1].lines, 4);
    EXPECT_EQ(counters[1].levelLines, 4);
    EXPECT_EQ(wells[1].well.cells, EmptyWell(10, 1).well.cells);
}

TEST_F(SettleLandingTest, PassingTheThresholdSpeedsUpOnceForEveryone) {
    counters[2].levelLines = 18;
    counters[2].lines = 18;
    // 18 + 4 = 22 passes the first threshold of 20, and the next one lies 20 further on.
    FillBottomRows(2, 4);
    const LandingResult result = Settle(2);
    EXPECT_TRUE(result.spedUp);
    EXPECT_EQ(counters[2].levelLines, 22);
    EXPECT_EQ(gameSettings.fallDelay, 8);
    EXPECT_EQ(speed.speedUpThreshold, 40);
    EXPECT_EQ(speed.scoreLevel, 1u);
    // The next landing of anybody scores at the new level: 10.5 rounds down, 12.6 up.
    EXPECT_FALSE(Settle(0).spedUp);
    EXPECT_EQ(counters[0].score, 10);
    counters[0].dropBonus = 2;
    Settle(0);
    EXPECT_EQ(counters[0].score, 23);
}

TEST_F(SettleLandingTest, AtFallDelayZeroOnlyTheThresholdAndLevelMoveOn) {
    gameSettings.fallDelay = 0;
    // 19 + 1 = 20 only just reaches the threshold, which is enough. The delay must stay at 0 and
    // not wrap around below it.
    counters[0].levelLines = 19;
    FillBottomRows(0, 1);
    EXPECT_TRUE(Settle(0).spedUp);
    EXPECT_EQ(gameSettings.fallDelay, 0);
    EXPECT_EQ(speed.speedUpThreshold, 40);
    EXPECT_EQ(speed.scoreLevel, 1u);
}

TEST_F(SettleLandingTest, ThresholdsPassedTogetherGiveOneSpeedUpALanding) {
    // 38 + 4 = 42 is past both 20 and 40, yet a landing moves the threshold by one step only. The
    // second step waits for the next landing that clears a row.
    counters[0].levelLines = 38;
    FillBottomRows(0, 4);
    EXPECT_TRUE(Settle(0).spedUp);
    EXPECT_EQ(speed.speedUpThreshold, 40);
    EXPECT_FALSE(Settle(0).spedUp);  // no rows: no test
    FillBottomRows(0, 1);
    EXPECT_TRUE(Settle(0).spedUp);  // 43 rows against 40
    EXPECT_EQ(speed.speedUpThreshold, 60);
    EXPECT_EQ(gameSettings.fallDelay, 7);
    EXPECT_EQ(speed.scoreLevel, 2u);
}

TEST_F(SettleLandingTest, TheScoreStopsAt65535) {
    counters[0].score = 65530;
    // 65530 + 10 would be 65540, more than 16 bits hold; without the limit the score would wrap
    // round to 4.
    Settle(0);
    EXPECT_EQ(counters[0].score, 65535);

    counters[2].score = 100;
    FillBottomRows(2, 12);  // only pushed rows that came out full can give so many
    EXPECT_EQ(Settle(2).rowsCleared, 12);
    EXPECT_EQ(counters[2].score, 65535);
    EXPECT_EQ(counters[2].lines, 12);
}

struct PushCase {
    uint8_t lastPlayer;
    uint8_t clearer;
    uint8_t rowsCleared;
    bool clearerOption;
    bool othersOption;
    int pushed;  // rows into each other well
};

// Only the clearer's own option counts. A single row pushes nothing; from two rows on, two players
// push as many as were cleared and three players one fewer.
const PushCase pushCases[] = {
    {0, 0, 4, true, true, 0},  {1, 0, 1, true, true, 0},  {1, 1, 2, true, false, 2},
    {1, 0, 3, true, false, 3}, {1, 0, 5, true, true, 5},  {1, 0, 4, false, true, 0},
    {2, 0, 1, true, true, 0},  {2, 1, 2, true, false, 1}, {2, 2, 3, true, false, 2},
    {2, 0, 4, true, false, 3}, {2, 1, 5, true, true, 4},  {2, 0, 4, false, true, 0},
};

TEST_F(SettleLandingTest, PushesByTheClearersOptionAndTheNumberOfPlayers) {
    for (const PushCase& c : pushCases) {
        // Gives each case new wells and settings. The counters and the speed run on from case to
        // case, but the checks here do not read them.
        SetUp();
        gameSettings.lastPlayer = c.lastPlayer;
        for (uint8_t p = 0; p < MaxPlayers; ++p)
            gameSettings.options[p].increaseOpponentLines =
                p == c.clearer ? c.clearerOption : c.othersOption;
        FillBottomRows(c.clearer, c.rowsCleared);

        const LandingResult result = Settle(c.clearer);

        EXPECT_EQ(result.rowsPushed, c.pushed)
            << int(c.lastPlayer) << " " << int(c.clearer) << " " << int(c.rowsCleared);
        for (uint8_t p = 0; p <= c.lastPlayer; ++p) {
            if (p != c.clearer) {
                EXPECT_EQ(RiseOf(p), c.pushed)
                    << "player " << int(p) << " of " << int(c.lastPlayer) + 1;
            }
        }
        // Absent players still have a well in live, so the push has to stop at lastPlayer.
        for (uint8_t p = c.lastPlayer + 1; p < MaxPlayers; ++p)
            EXPECT_EQ(RiseOf(p), 0) << "absent " << int(p);
    }
}

TEST_F(SettleLandingTest, TheOtherWellsReceiveTheirRowsInPlayerOrder) {
    gameSettings.options[1].increaseOpponentLines = true;
    FillBottomRows(1, 4);
    std::array<PlayerState, MaxPlayers> expected = wells;
    display::SeedRandomWith(77);
    Settle(1);
    // The same seed replays the same random rows, so the wells match only if SettleLanding fills
    // well 0 before well 2. Four rows among three players push three into each.
    display::SeedRandomWith(77);
    AddRows(expected[0], 3);
    AddRows(expected[2], 3);
    EXPECT_EQ(wells[0].well.cells, expected[0].well.cells);
    EXPECT_EQ(wells[2].well.cells, expected[2].well.cells);
}

}  // namespace
}  // namespace engine::testing
