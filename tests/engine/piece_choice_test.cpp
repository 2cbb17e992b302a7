#include "engine/piece_choice.h"

#include <gtest/gtest.h>

#include <array>

#include "display/random.h"
#include "well_fixture.h"

namespace engine::testing {
namespace {

// Each mode's types as shares of every draw, from the mode table: a type in a group of n types
// drawn with share s (in 100) appears s / n / 100 of the time.
struct ModeOdds {
    GameMode mode;
    double tetrominoes, pentominoes, smallPieces;  // shares of the three groups, adding up to 1
};

const ModeOdds modeOdds[] = {
    {Normal, 1, 0, 0},
    {Funny, 0.89, 0.11, 0},
    {Medium, 0.69, 0.31, 0},
    {Hard, 0.49, 0.51, 0},
    {Expert, 7.0 / 25, 18.0 / 25, 0},
    {Super, 0, 1, 0},
    {NormalKid, 0.49, 0, 0.51},
    {SuperKid, 7.0 / 29, 18.0 / 29, 4.0 / 29},
    {Kid, 0, 0, 1},
};

double ExpectedShare(const ModeOdds& odds, int type) {
    if (type < FirstPentomino) return odds.tetrominoes / 7;
    if (type < FirstSmallPiece) return odds.pentominoes / 18;
    return odds.smallPieces / 4;
}

using ChoosePieceTypeTest = EngineTest;

// 200000 draws a mode: the standard error of a share is at most 0.0012, so the tolerance of one
// percentage point for a group and half a point for a single type is far beyond chance.
TEST_F(ChoosePieceTypeTest, EachModeDrawsOnlyItsTypesWithTheTablesOdds) {
    constexpr int Draws = 200000;
    for (const ModeOdds& odds : modeOdds) {
        display::SeedRandomWith(1000 + odds.mode);
        std::array<int, PieceTypeCount> counts{};
        for (int i = 0; i < Draws; ++i) {
            const uint8_t type = ChoosePieceType(odds.mode);
            ASSERT_LT(type, PieceTypeCount);
            ++counts[type];
        }
        std::array<double, 3> groupShares{};
        for (int type = 0; type < PieceTypeCount; ++type) {
            const double share = double(counts[type]) / Draws;
            const double expected = ExpectedShare(odds, type);
            if (expected == 0) {
                EXPECT_EQ(counts[type], 0) << "mode " << odds.mode << " type " << type;
            }
            EXPECT_NEAR(share, expected, 0.005) << "mode " << odds.mode << " type " << type;
            groupShares[type < FirstPentomino ? 0 : type < FirstSmallPiece ? 1 : 2] += share;
        }
        EXPECT_NEAR(groupShares[0], odds.tetrominoes, 0.01) << odds.mode;
        EXPECT_NEAR(groupShares[1], odds.pentominoes, 0.01) << odds.mode;
        EXPECT_NEAR(groupShares[2], odds.smallPieces, 0.01) << odds.mode;
    }
}

// The mode table as draws: a percentage first where two groups mix, then one number.
struct DrawRule {
    GameMode mode;
    int percentAbove;  // tetromino when the percentage draw is above this; -1: no percentage draw
    uint8_t first;     // otherwise (or always) first + Random(count)
    uint8_t count;
};

const DrawRule drawRules[] = {
    {Normal, -1, 0, 7},     {Funny, 10, 7, 18},    {Medium, 30, 7, 18},
    {Hard, 50, 7, 18},      {Expert, -1, 0, 25},   {Super, -1, 7, 18},
    {NormalKid, 50, 25, 4}, {SuperKid, -1, 0, 29}, {Kid, -1, 25, 4},
};

TEST_F(ChoosePieceTypeTest, TakesTheModesDrawsInOrderAndNoMore) {
    for (const DrawRule& rule : drawRules) {
        for (uint64_t seed = 0; seed < 200; ++seed) {
            display::SeedRandomWith(seed);
            const uint8_t chosen = ChoosePieceType(rule.mode);
            const uint32_t after = display::RandomBelow(1u << 31);

            display::SeedRandomWith(seed);
            uint8_t expected;
            if (rule.percentAbove >= 0 && int(display::RandomBelow(100)) > rule.percentAbove)
                expected = uint8_t(display::RandomBelow(7));
            else
                expected = uint8_t(rule.first + display::RandomBelow(rule.count));
            EXPECT_EQ(chosen, expected) << "mode " << rule.mode << " seed " << seed;
            EXPECT_EQ(after, display::RandomBelow(1u << 31)) << "mode " << rule.mode;
        }
    }
}

TEST_F(ChoosePieceTypeTest, AnUnknownModeDrawsAsNormal) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(ChoosePieceType(200), FirstPentomino);
}

using SpawnPieceTest = EngineTest;

TEST_F(SpawnPieceTest, TheWaitingPieceEntersAtTheTopAndANewOneIsDrawnAndCounted) {
    gameSettings.options[1].mode = Kid;
    PlayerState state = EmptyWell(20, 1);
    uint8_t next = 0;
    ASSERT_TRUE(SpawnPiece(next, state));
    EXPECT_EQ(state.pieceType, 0);  // the 0 that a game start leaves waiting
    EXPECT_GE(next, FirstSmallPiece);
    const uint8_t waiting = next;
    ASSERT_TRUE(SpawnPiece(next, state));
    EXPECT_EQ(state.pieceType, waiting);
    EXPECT_EQ(state.pieceX, SpawnColumn);
    EXPECT_EQ(state.pieceY, 0);
    EXPECT_EQ(state.rotation, 0);
    EXPECT_TRUE(state.PieceFalling());
    // Counted as drawn into the next slot: the first piece drawn and the one now waiting.
    std::array<uint32_t, PieceTypeCount> expected{};
    ++expected[waiting];
    ++expected[next];
    EXPECT_EQ(state.pieceCount, expected);
}

TEST_F(SpawnPieceTest, EveryTypeFitsInAnEmptyWellOfEveryHeight) {
    for (int16_t height = 5; height <= 30; height += 5) {
        for (uint8_t type = 0; type < PieceTypeCount; ++type) {
            PlayerState state = EmptyWell(height);
            uint8_t next = type;
            EXPECT_TRUE(SpawnPiece(next, state)) << "type " << int(type) << " height " << height;
            EXPECT_EQ(state.pieceType, type);
        }
    }
}

struct BlockCase {
    int row, column;
    uint8_t type;
    bool fits;
};

TEST_F(SpawnPieceTest, OnlyRotationZeroAtTheSpawnPointIsTried) {
    const BlockCase cases[] = {
        {0, 5, 0, false},                      // type 0 has a cell at (0,0)
        {0, 5, 5, true},                       // type 5 starts at (1,0)
        {2, 6, 13, false}, {2, 6, 16, false},  // the only types with a cell at (1,2)
        {1, 5, 12, false}, {0, 4, 0, true},   {0, 10, 7, true},
        {0, 9, 7, false},  {-1, 5, 7, true},  // a cell in the hidden rows is not in rotation 0's
                                              // way
    };
    for (const BlockCase& c : cases) {
        PlayerState state = EmptyWell(20);
        state.well.At(c.row, c.column) = 3;
        const auto wellBefore = state.well.cells;
        uint8_t next = c.type;
        EXPECT_EQ(SpawnPiece(next, state), c.fits)
            << "type " << int(c.type) << " cell " << c.row << "," << c.column;
        EXPECT_EQ(state.pieceType, c.fits ? c.type : NoPiece);
        EXPECT_EQ(state.well.cells, wellBefore);
    }
}

TEST_F(SpawnPieceTest, ACellAtRowTwoColumnSixBlocksNoTetromino) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        PlayerState state = EmptyWell(20);
        state.well.At(2, 6) = 1;
        uint8_t next = type;
        EXPECT_EQ(SpawnPiece(next, state), type != 13 && type != 16) << int(type);
    }
}

TEST_F(SpawnPieceTest, ABlockedSpawnLeavesNoFallingPieceButAdvancesAndCountsTheNext) {
    gameSettings.options[0].mode = Super;
    PlayerState state = EmptyWell(10);
    FillRow(state, 0);
    uint8_t next = 3;
    EXPECT_FALSE(SpawnPiece(next, state));
    EXPECT_EQ(state.pieceType, NoPiece);
    EXPECT_EQ(state.rotation, 0);
    EXPECT_EQ(state.pieceX, SpawnColumn);
    EXPECT_EQ(state.pieceY, 0);
    EXPECT_FALSE(state.PieceFalling());
    EXPECT_GE(next, FirstPentomino);
    EXPECT_EQ(state.pieceCount[next], 1u);
}

}  // namespace
}  // namespace engine::testing
