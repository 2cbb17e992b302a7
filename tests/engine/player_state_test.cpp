/*
 * Checks how a player's record is built from the height settings and how its small state queries
 * behave. The settings are global: a height is written to the options of one player first, then
 * InitPlayerState reads it for the player number it is given. Built wells are compared cell by
 * cell, and fields that the build resets or leaves alone are given telling values beforehand. The
 * last two tests need no well and work on a plain record.
 */
#include "engine/player_state.h"

#include <gtest/gtest.h>

#include "well_fixture.h"
#include "support/param_names.h"

namespace engine::testing {
namespace {

constexpr uint8_t Leftover = 0xAB;  // what the record held before it was built

class InitPlayerStateTest : public EngineTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(InitPlayerStateTest, BuildsWallsFloorAndAnEmptyFieldAndLeavesTheRowsBelow) {
    const int16_t h = GetParam();
    gameSettings.options[2].wellHeight = h;
    PlayerState state{};
    // A byte that is neither open (0) nor wall (1), so each cell shows whether the build wrote it.
    state.well.cells.fill(Leftover);
    // The counts must come through the build unchanged; the piece fields set next must not.
    state.pieceCount.fill(7);
    PlacePiece(state, 13, 2, 8, 11);
    state.redraw = true;

    InitPlayerState(2, state);

    for (int row = WellFirstRow; row <= WellLastRow; ++row) {
        for (int column = WellFirstColumn; column <= WellLastColumn; ++column) {
            const bool field = column >= 1 && column <= 10;
            uint8_t expected = 1;  // walls and floor
            // This test comes first because below the floor even the wall columns stay unwritten.
            // For h = 5, rows up to 5 are open between the walls, rows 6 and 7 are solid and row 8
            // onwards keeps 0xAB.
            if (row > h + 2)
                expected = Leftover;
            else if (row <= h && field)
                expected = 0;
            EXPECT_EQ(state.well.At(row, column), expected)
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(state.player, 2);
    EXPECT_EQ(state.pieceX, SpawnColumn);
    EXPECT_EQ(state.pieceY, 0);
    EXPECT_EQ(state.rotation, NoPiece);
    EXPECT_EQ(state.pieceType, 0);
    EXPECT_FALSE(state.redraw);
    EXPECT_FALSE(state.PieceFalling());
    for (uint32_t count : state.pieceCount) EXPECT_EQ(count, 7u);
}

INSTANTIATE_TEST_SUITE_P(Heights, InitPlayerStateTest, ::testing::Values(5, 20, 30),
                         testsupport::PrintedName);

using PlayerStateTest = EngineTest;

TEST_F(PlayerStateTest, KeepsItsLayoutWhenTheHeightChangesUntilItIsBuiltAgain) {
    PlayerState state = EmptyWell(20);
    gameSettings.options[0].wellHeight = 5;
    // Nothing rebuilds the well behind the caller's back: row 20 is still open, 21 still floor.
    EXPECT_EQ(state.well.At(20, 4), 0);
    EXPECT_EQ(state.well.At(21, 4), 1);
    InitPlayerState(0, state);
    EXPECT_EQ(state.well.At(5, 4), 0);
    EXPECT_EQ(state.well.At(6, 4), 1);
    EXPECT_EQ(state.well.At(7, 4), 1);
}

TEST_F(PlayerStateTest, TakesTheHeightOfItsOwnPlayer) {
    gameSettings.options[0].wellHeight = 30;
    gameSettings.options[1].wellHeight = 10;
    PlayerState state{};
    InitPlayerState(1, state);
    EXPECT_EQ(WellHeightOf(state), 10);
    // Row 11 is the first floor row for height 10; with player 0's height of 30 it would be open.
    EXPECT_EQ(state.well.At(11, 5), 1);
}

TEST(RequestRedraw, SetsTheRequestToTheValueGiven) {
    PlayerState state{};
    RequestRedraw(state, true);
    EXPECT_TRUE(state.redraw);
    RequestRedraw(state, false);
    EXPECT_FALSE(state.redraw);
}

struct FallingCase {
    const char* name;
    uint8_t rotation;
    uint8_t pieceType;
    bool falling;
};

TEST(PieceFalling, OnlyWhenNeitherFieldIsNoPiece) {
    // Either field holding NoPiece is enough to say no. A fresh record has type 0, itself a valid
    // type, so there only the rotation tells that nothing falls.
    const FallingCase cases[] = {
        {"empty", NoPiece, 0, false},
        {"falling", 3, 28, true},
        {"locked", NoPiece, 12, false},
        {"blocked", 0, NoPiece, false},
    };
    for (const FallingCase& c : cases) {
        PlayerState state{};
        state.rotation = c.rotation;
        state.pieceType = c.pieceType;
        EXPECT_EQ(state.PieceFalling(), c.falling) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing
