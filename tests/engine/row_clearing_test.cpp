/*
 * Checks ClearFullRows on wells filled row by row. Each case compares the whole cell array, walls,
 * floor and hidden rows included, with a copy or with a second well built to look like the result,
 * so a stray write anywhere shows. The return value is checked as the number of rows removed.
 */
#include "engine/row_clearing.h"

#include <gtest/gtest.h>

#include "well_fixture.h"

namespace engine::testing {
namespace {

using ClearFullRowsTest = EngineTest;

TEST_F(ClearFullRowsTest, AWellWithoutFullRowsIsLeftAlone) {
    PlayerState state = EmptyWell(10);
    FillRowBut(state, 10, 3);
    FillRowBut(state, 9, 10);
    // A block in a hidden row, above row 0, must survive too.
    state.well.At(-1, 4) = 5;
    const Well before = state.well;
    EXPECT_EQ(ClearFullRows(state), 0);
    EXPECT_EQ(state.well.cells, before.cells);
}

TEST_F(ClearFullRowsTest, RowsBetweenFullOnesMoveDownUnchanged) {
    PlayerState state = EmptyWell(20);
    FillRow(state, 20, 2);
    FillRowBut(state, 19, 6, 3);
    FillRow(state, 18, 4);
    FillRowBut(state, 17, 2, 5);
    state.well.At(16, 9) = 6;

    // Rows 20 and 18 go. Row 19 has one full row below it and lands on 20; rows 17 and 16 have two
    // and land on 19 and 18.
    EXPECT_EQ(ClearFullRows(state), 2);

    PlayerState expected = EmptyWell(20);
    FillRowBut(expected, 20, 6, 3);
    FillRowBut(expected, 19, 2, 5);
    expected.well.At(18, 9) = 6;
    EXPECT_EQ(state.well.cells, expected.well.cells);
}

TEST_F(ClearFullRowsTest, FullRowsStackedTogetherAllGoAndTheRestFallsByTheirCount) {
    PlayerState state = EmptyWell(5);
    for (int row = 2; row <= 5; ++row) FillRow(state, row, uint8_t(row));
    state.well.At(1, 1) = 7;
    state.well.At(0, 10) = 8;
    EXPECT_EQ(ClearFullRows(state), 4);
    PlayerState expected = EmptyWell(5);
    // Rows 2 to 5 are gone, so the blocks fall by four: row 1 to row 5 and row 0 to row 4.
    expected.well.At(5, 1) = 7;
    expected.well.At(4, 10) = 8;
    EXPECT_EQ(state.well.cells, expected.well.cells);
}

TEST_F(ClearFullRowsTest, AFullTopRowIsClearedAndTheHiddenRowsStay) {
    PlayerState state = EmptyWell(20);
    FillRow(state, 0, 3);
    FillRow(state, -1, 4);  // never tested as a row, never moves
    state.well.At(-2, 5) = 6;
    FillRowBut(state, 20, 1);
    EXPECT_EQ(ClearFullRows(state), 1);
    // Only row 0 is removed. Row -1 is just as full but keeps its place, and row 20 has a gap.
    PlayerState expected = EmptyWell(20);
    FillRow(expected, -1, 4);
    expected.well.At(-2, 5) = 6;
    FillRowBut(expected, 20, 1);
    EXPECT_EQ(state.well.cells, expected.well.cells);
}

TEST_F(ClearFullRowsTest, EveryRowOfAFullWellGoes) {
    for (int16_t height = 5; height <= 30; height += 5) {
        PlayerState state = EmptyWell(height);
        for (int row = 0; row <= height; ++row) FillRow(state, row, 9);
        // Row 0 counts as well, so a well of height 5 loses six rows.
        EXPECT_EQ(ClearFullRows(state), height + 1);
        EXPECT_EQ(state.well.cells, EmptyWell(height).well.cells) << height;
    }
}

}  // namespace
}  // namespace engine::testing
