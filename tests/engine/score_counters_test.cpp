/*
 * Checks the arithmetic of scoring: the drop bonus that turns lower and drops raise, sums that
 * stop at the 16-bit limit, the bonus for rows and the starting speed. The functions work on plain
 * values, so no well or settings are set up.
 */
#include "engine/score_counters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(DropBonus, TurnsLowerItToMinusSixAndNoFurther) {
    ScoreCounters counters{};
    for (int press = 1; press <= 10; ++press) {
        CountTurn(counters);
        // Presses 1 to 6 give -1 to -6, and presses 7 to 10 stay at -6.
        EXPECT_EQ(counters.dropBonus, std::max(-press, -6)) << press;
    }
}

TEST(DropBonus, DropsRaiseItByOnePressOrByTheRowsFallen) {
    ScoreCounters counters{};
    counters.dropBonus = -6;
    CountSoftDrop(counters);
    EXPECT_EQ(counters.dropBonus, -5);
    // The bonus grows by the rows fallen: -5 + 15 = 10.
    CountHardDrop(counters, 15);
    EXPECT_EQ(counters.dropBonus, 10);
    CountHardDrop(counters, 0);
    EXPECT_EQ(counters.dropBonus, 10);
    CountTurn(counters);
    EXPECT_EQ(counters.dropBonus, 9);
}

TEST(DropBonus, StopsAtTheTopOfItsRange) {
    ScoreCounters counters{};
    // 32764 + 30 does not fit in 16 signed bits, so the result must stop at 32767 instead of
    // turning negative.
    counters.dropBonus = INT16_MAX - 3;
    CountHardDrop(counters, 30);
    EXPECT_EQ(counters.dropBonus, INT16_MAX);
    CountSoftDrop(counters);
    EXPECT_EQ(counters.dropBonus, INT16_MAX);
}

TEST(AddSaturated, AddsUpToTheSixteenBitLimitAndStopsThere) {
    struct Sum {
        uint16_t value;
        uint32_t points;
        uint16_t result;
    };
    // 65525 + 10 reaches the limit exactly and 65530 + 10 passes it. 1 + UINT32_MAX would wrap to
    // 0 even in 32 bits, so the limit can't be tested on a plain 32-bit sum.
    const Sum sums[] = {
        {0, 10, 10},         {65525, 10, 65535},     {65530, 10, 65535},
        {65000, 800, 65535}, {1, UINT32_MAX, 65535}, {65535, 0, 65535},
    };
    for (const Sum& s : sums)
        EXPECT_EQ(AddSaturated(s.value, s.points), s.result) << s.value << "+" << s.points;
}

TEST(RowBonus, DoublesWithEveryRowAndStopsFromElevenRows) {
    // 50 doubled once per row: ten rows give 51200, and eleven would give 102400, too much for 16
    // bits.
    const uint16_t bonuses[] = {50, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200};
    for (uint8_t rows = 0; rows <= 10; ++rows)
        EXPECT_EQ(RowBonus(rows), bonuses[rows]) << int(rows);
    for (uint8_t rows : {11, 12, 31, 255}) EXPECT_EQ(RowBonus(rows), 65535) << int(rows);
}

TEST(StartingSpeed, StartsAtTheChosenLevelWithTheFirstThresholdAtTwentyRows) {
    for (uint8_t speed = 0; speed <= 9; ++speed) {
        const SharedSpeed shared = StartingSpeed(speed);
        EXPECT_EQ(shared.speedUpThreshold, 20);
        EXPECT_EQ(shared.scoreLevel, speed);
    }
}

}  // namespace
}  // namespace engine
