/*
 * Checks how AddRows pushes randomly drawn rows in at the bottom of a well, and how PushedRowCount
 * turns cleared rows into rows to push. The expected rows come from seeding the shared generator,
 * calling AddRows, seeding it again with the same number and repeating the draws in DrawRow. This
 * works only while both sides draw in the same order and nothing else draws in between. Further
 * tests cover the falling piece, which is lifted with the stack when it rests on it and otherwise
 * keeps its row.
 */
#include "engine/opponent_rows.h"

#include <gtest/gtest.h>

#include <array>

#include "display/random.h"
#include "engine/movement.h"
#include "engine/piece_choice.h"
#include "well_fixture.h"

namespace engine::testing {
namespace {

using AddRowsTest = EngineTest;

// The row that the next ten cells' draws make: a percentage, then a value when above 40.
std::array<uint8_t, 10> DrawRow() {
    std::array<uint8_t, 10> row{};
    // A percentage of 0 to 40 leaves the cell empty after one draw. From 41 to 99 a second draw
    // gives 0 to 28, which may itself be 0. The number of draws differs from cell to cell, so one
    // draw too many or too few would shift all the cells after it.
    for (uint8_t& cell : row)
        cell = display::RandomBelow(100) > 40 ? uint8_t(display::RandomBelow(29)) : 0;
    return row;
}

// Leaves out the walls: columns 1 to 10 of the well become indexes 0 to 9, matching what DrawRow
// returns.
std::array<uint8_t, 10> FieldOf(const PlayerState& state, int row) {
    std::array<uint8_t, 10> cells{};
    for (int column = 1; column <= 10; ++column) cells[column - 1] = state.well.At(row, column);
    return cells;
}

TEST_F(AddRowsTest, CountZeroChangesNothingAndDrawsNothing) {
    PlayerState state = EmptyWell(10);
    FillRowBut(state, 10, 2);
    const Well before = state.well;
    display::SeedRandomWith(5);
    AddRows(state, 0);
    EXPECT_EQ(state.well.cells, before.cells);
    // If AddRows had drawn anything, this number would be a later one in the sequence than the
    // first draw after the same seed below.
    const uint32_t next = display::RandomBelow(1000000);
    display::SeedRandomWith(5);
    EXPECT_EQ(next, display::RandomBelow(1000000));
}

TEST_F(AddRowsTest, EachNewRowComesFromTheDrawsInColumnOrderAndTheRestMovesUp) {
    PlayerState state = EmptyWell(10);
    FillRowBut(state, 10, 2, 7);
    state.well.At(9, 4) = 3;
    const std::array<uint8_t, 10> oldBottom = FieldOf(state, 10);
    display::SeedRandomWith(99);
    AddRows(state, 2);
    display::SeedRandomWith(99);
    const std::array<uint8_t, 10> first = DrawRow();
    const std::array<uint8_t, 10> second = DrawRow();
    // Rows enter one at a time from below, so the row drawn first ends up above the second. With
    // two rows added, old row 10 moves to 8 and the cell at row 9 moves to 7.
    EXPECT_EQ(FieldOf(state, 10), second);
    EXPECT_EQ(FieldOf(state, 9), first);
    EXPECT_EQ(FieldOf(state, 8), oldBottom);
    EXPECT_EQ(state.well.At(7, 4), 3);
}

TEST_F(AddRowsTest, RowsPushedOutAtTheTopAreLostAndTheHiddenRowsWallsAndFloorStay) {
    PlayerState state = EmptyWell(5);
    FillRow(state, -1, 4);
    state.well.At(-2, 9) = 6;
    uint8_t next = 0;
    // SpawnPiece draws from the same generator, so both calls come before the seeding. The second
    // one brings in the type that the first one drew.
    SpawnPiece(next, state);
    SpawnPiece(next, state);
    const uint32_t counted = state.pieceCount[next];
    display::SeedRandomWith(4);
    AddRows(state, 15);  // the most start rows, in the shortest well

    display::SeedRandomWith(4);
    std::array<std::array<uint8_t, 10>, 15> drawn{};
    for (auto& row : drawn) row = DrawRow();
    // Rows 0 to 5 hold six rows, so of the fifteen drawn only the last six remain, numbers 9 to
    // 14, with number 14 at the bottom.
    for (int row = 0; row <= 5; ++row) EXPECT_EQ(FieldOf(state, row), drawn[9 + row]) << row;

    // An untouched well of the same height supplies the wall values to compare with.
    PlayerState frame = EmptyWell(5);
    for (int row = WellFirstRow; row <= WellLastRow; ++row)
        for (int column : {-1, 0, 11, 12})
            EXPECT_EQ(state.well.At(row, column), frame.well.At(row, column));
    for (int column = 1; column <= 10; ++column) {
        EXPECT_EQ(state.well.At(6, column), 1);
        EXPECT_EQ(state.well.At(7, column), 1);
        EXPECT_EQ(state.well.At(-1, column), 4);
        EXPECT_EQ(state.well.At(-2, column), column == 9 ? 6 : 0);
    }
    // The first piece at the top is never lifted, and the receiver's counts stay.
    EXPECT_EQ(state.pieceY, 0);
    EXPECT_EQ(state.pieceCount[next], counted);
}

TEST_F(AddRowsTest, NewCellsAreEmptyOrHoldTheColoursOfTypesZeroToTwentySeven) {
    constexpr int Rows = 20000;  // 200000 cells: one standard error of a share is under 0.0012
    std::array<int, 30> counts{};
    PlayerState state = EmptyWell(5);
    for (int i = 0; i < Rows; ++i) {
        AddRows(state, 1);
        // Adding one row at a time puts fresh draws in row 5, so reading just that row counts each
        // drawn cell once.
        for (uint8_t cell : FieldOf(state, 5)) ++counts[cell];
    }
    const double cells = Rows * 10.0;
    // A cell is empty in 41 of 100 percentage draws, and also when the second draw gives 0: 0.41 +
    // 0.59 / 29 is about 0.430. Each value from 1 to 28 has a share of about 0.020.
    EXPECT_NEAR(counts[0] / cells, 0.41 + 0.59 / 29, 0.01);
    for (int value = 1; value <= 28; ++value)
        EXPECT_NEAR(counts[value] / cells, 0.59 / 29, 0.005) << value;
    EXPECT_EQ(counts[29], 0);
}

struct LiftCase {
    const char* name;
    uint8_t type, rotation;
    int x, y;
    int stackTop;  // first filled row under the piece's columns
    uint8_t rows;
    int yAfter;
};

TEST_F(AddRowsTest, AFallingPieceRisesOnlyWhenItRestsOnSomething) {
    // The resting test must use the well as it was before the rise. In the second case type 6
    // covers rows 9 and 10 over a stack starting at row 12; one added row brings the stack to row
    // 11, and testing only then would lift the piece to 8. In the fifth case 1 - 3 would be -2,
    // and the rise stops at 0.
    const LiftCase cases[] = {
        {"resting at row 10", 6, 0, 4, 10, 12, 2, 8},
        {"hovering one row above", 6, 0, 4, 9, 12, 1, 9},
        {"hovering two rows above", 3, 1, 2, 7, 12, 2, 7},
        {"resting at row 0 is not lifted", 3, 0, 3, 0, 1, 3, 0},
        {"resting at row 1 rises to 0 and no further", 6, 0, 4, 1, 3, 3, 0},
        {"a standing I resting on the stack", 3, 1, 6, 8, 11, 3, 5},
    };
    for (const LiftCase& c : cases) {
        PlayerState state = EmptyWell(20);
        // A full-width stack would clear; leave column 10 open but never under the piece.
        for (int row = c.stackTop; row <= 20; ++row) FillRowBut(state, row, 10, 2);
        PlacePiece(state, c.type, c.rotation, c.x, c.y);
        AddRows(state, c.rows);
        EXPECT_EQ(state.pieceY, c.yAfter) << c.name;
        EXPECT_EQ(state.pieceX, c.x) << c.name;
        EXPECT_EQ(state.rotation, c.rotation) << c.name;
    }
}

TEST_F(AddRowsTest, ALiftedPieceStillRestsOnTheSameCells) {
    PlayerState state = EmptyWell(20);
    for (int row = 12; row <= 20; ++row) FillRowBut(state, row, 10, 2);
    PlacePiece(state, 6, 0, 4, 10);
    AddRows(state, 2);
    // The new random cells lie in rows 19 and 20, so neither check here depends on the draws.
    EXPECT_EQ(state.well.At(10, 4), 2);  // the old row 12 under it, two rows up
    EXPECT_FALSE(DropOneRow(state));
}

TEST_F(AddRowsTest, AHoveringPieceRestsOnTheRaisedStackAfterwards) {
    PlayerState state = EmptyWell(20);
    for (int row = 12; row <= 20; ++row) FillRowBut(state, row, 10, 2);
    PlacePiece(state, 6, 0, 4, 9);
    AddRows(state, 1);
    EXPECT_EQ(state.pieceY, 9);
    // The piece covers rows 9 and 10, and the raised stack now starts at row 11, right under it.
    EXPECT_FALSE(DropOneRow(state));
}

TEST_F(AddRowsTest, WithoutAFallingPieceThereIsNoLiftTest) {
    struct NoPieceCase {
        const char* name;
        uint8_t rotation, type;
    };
    const NoPieceCase cases[] = {{"locked", NoPiece, 6}, {"blocked", 0, NoPiece}};
    for (const NoPieceCase& c : cases) {
        PlayerState state = EmptyWell(20);
        for (int row = 12; row <= 20; ++row) FillRowBut(state, row, 10, 2);
        PlacePiece(state, c.type, c.rotation, 4, 10);
        AddRows(state, 2);
        EXPECT_EQ(state.pieceY, 10) << c.name;
        EXPECT_EQ(state.well.At(10, 4), 2) << c.name;  // the well rose all the same
    }
}

TEST(PushedRowCount, FollowsTheNumberOfPlayers) {
    struct Count {
        uint8_t rowsCleared, lastPlayer, pushed;
    };
    // With last player 0 nothing is pushed. With 1 the cleared rows are pushed in full, except
    // that a single row pushes none. With 2 it is one row fewer than was cleared, so 12 gives 11.
    const Count counts[] = {
        {5, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4},   {5, 1, 5},
        {1, 2, 0}, {2, 2, 1}, {3, 2, 2}, {4, 2, 3}, {5, 2, 4}, {12, 2, 11},
    };
    for (const Count& c : counts)
        EXPECT_EQ(PushedRowCount(c.rowsCleared, c.lastPlayer), c.pushed)
            << int(c.rowsCleared) << " rows, last player " << int(c.lastPlayer);
}

}  // namespace
}  // namespace engine::testing
