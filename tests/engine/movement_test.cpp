/*
 * Runs the engine's moves, turns, drops and locking on wells set up by hand and checks the player
 * state they leave. A table of cases feeds one parameterised test: Apply picks the engine call,
 * and the table row gives the expected success, origin and rotation. The tests after it cover hard
 * drops, the cells that locking writes, calls made while no piece is falling, and the bounds that
 * CellsFree keeps. A refused call has to leave the state as it was, which is checked by comparing
 * whole records.
 */
#include "engine/movement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "well_fixture.h"
#include "support/param_names.h"

namespace engine::testing {
namespace {

enum class Move { Left, Right, Down, TurnForward, TurnBack };

bool Apply(Move move, PlayerState& state) {
    switch (move) {
        case Move::Left:
            return MovePieceLeft(state);
        case Move::Right:
            return MovePieceRight(state);
        case Move::Down:
            return DropOneRow(state);
        case Move::TurnForward:
            return RotatePiece(true, state);
        case Move::TurnBack:
            return RotatePiece(false, state);
    }
    // Each enumerator returns from the switch, so only a value outside the enum gets here.
    return false;
}

struct MoveCase {
    const char* name;
    uint8_t type, rotation;
    int x, y;
    std::vector<Cell> occupied;  // cells set before the move
    Move move;
    bool succeeds;
    int xAfter, yAfter;
    uint8_t rotationAfter;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
// its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

// Compares byte by byte, so a refused call that altered a field no test names would show up too.
bool SameRecord(const PlayerState& a, const PlayerState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class MoveTest : public EngineTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesAllOrNothing) {
    const MoveCase& c = GetParam();
    PlayerState state = EmptyWell(20);
    for (const Cell& cell : c.occupied) state.well.At(cell.row, cell.column) = 9;
    PlacePiece(state, c.type, c.rotation, c.x, c.y);
    // Taken after the set-up, so the copy holds the placed piece and the locked cells that a
    // refused move must preserve.
    PlayerState before = state;

    EXPECT_EQ(Apply(c.move, state), c.succeeds);
    EXPECT_EQ(state.pieceX, c.xAfter);
    EXPECT_EQ(state.pieceY, c.yAfter);
    EXPECT_EQ(state.rotation, c.rotationAfter);
    EXPECT_EQ(state.well.cells, before.well.cells);  // only LockPiece writes the well
    if (!c.succeeds) {
        EXPECT_TRUE(SameRecord(state, before));
    }
}

// x and y are the piece's origin, which need not be one of its cells. The flat I (type 3) covers
// columns x to x + 3, so at 7 it fills 7 to 10 and touches the right wall. The standing long I
// (type 7) lies two columns right of its origin, so origin -1 puts it in column 1, and lying down
// from there would reach into the left wall.
const MoveCase moveCases[] = {
    {"flat I at column 1 meets the left wall", 3, 0, 1, 5, {}, Move::Left, false, 1, 5, 0},
    {"flat I at column 2 reaches column 1", 3, 0, 2, 5, {}, Move::Left, true, 1, 5, 0},
    {"flat I at column 7 meets the right wall", 3, 0, 7, 5, {}, Move::Right, false, 7, 5, 0},
    {"flat I at column 6 reaches column 10", 3, 0, 6, 5, {}, Move::Right, true, 7, 5, 0},
    {"standing long I reaches origin -1", 7, 1, 0, 5, {}, Move::Left, true, -1, 5, 1},
    {"standing long I at origin -1 is at the wall", 7, 3, -1, 5, {}, Move::Left, false, -1, 5, 3},
    {"long I at origin -1 cannot lie down", 7, 1, -1, 5, {}, Move::TurnForward, false, -1, 5, 1},
    {"nor the other way", 7, 3, -1, 5, {}, Move::TurnBack, false, -1, 5, 3},
    {"long I stands up into the hidden rows", 7, 0, 5, 0, {}, Move::TurnForward, true, 5, 0, 1},
    {"unless a hidden cell is taken", 7, 0, 5, 0, {{-2, 7}}, Move::TurnBack, false, 5, 0, 0},
    {"a locked cell blocks a move", 0, 0, 4, 4, {{5, 3}}, Move::Left, false, 4, 4, 0},
    {"a locked cell blocks a fall", 0, 0, 4, 4, {{6, 4}}, Move::Down, false, 4, 4, 0},
    {"a free row lets it fall", 0, 0, 4, 4, {{7, 4}}, Move::Down, true, 4, 5, 0},
    {"the floor stops a flat I in row 20", 3, 0, 3, 20, {}, Move::Down, false, 3, 20, 0},
    {"a standing I stops with its foot in row 20", 3, 1, 3, 18, {}, Move::Down, false, 3, 18, 1},
    {"forward is the next index", 0, 3, 4, 4, {}, Move::TurnForward, true, 4, 4, 0},
    {"backward is the one before", 0, 0, 4, 4, {}, Move::TurnBack, true, 4, 4, 3},
    {"a turn into a locked cell fails", 0, 0, 4, 4, {{3, 5}}, Move::TurnForward, false, 4, 4, 0},
    {"no shift away from a block", 3, 0, 4, 10, {{9, 5}}, Move::TurnForward, false, 4, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveTest, ::testing::ValuesIn(moveCases),
                         testsupport::PrintedName);

using MovementTest = EngineTest;

TEST_F(MovementTest, TheSymmetricPiecesOnlyChangeTheirRotationIndexWhenTurned) {
    for (uint8_t type : {6, 16, 25}) {
        PlayerState state = EmptyWell(20);
        PlacePiece(state, type, 0, 4, 6);
        // Vectors compare element by element, so a turn must keep the cells in the same order as
        // well as in the same places.
        const std::vector<Cell> cells = PieceCells(state);
        for (uint8_t r = 1; r <= 4; ++r) {
            ASSERT_TRUE(RotatePiece(true, state)) << int(type);
            // Four forward turns give 1, 2, 3 and then 0, so the last pass checks the wrap.
            EXPECT_EQ(state.rotation, r % 4);
            EXPECT_EQ(PieceCells(state), cells) << int(type);
        }
    }
}

TEST_F(MovementTest, HardDropFallsToTheFloorAndReportsTheRows) {
    for (int16_t height = 5; height <= 30; height += 5) {
        PlayerState state = EmptyWell(height);
        PlacePiece(state, 3, 0, SpawnColumn, 0);
        EXPECT_EQ(HardDrop(state), height) << height;
        EXPECT_EQ(state.pieceY, height);  // its cells now in the last row of the well
        EXPECT_FALSE(DropOneRow(state));
    }
}

TEST_F(MovementTest, HardDropOfAPieceAlreadyRestingIsZeroRows) {
    PlayerState state = EmptyWell(20);
    FillRowBut(state, 20, 1);
    // Type 6 covers rows 18 and 19 in columns 4 and 5, directly above row 20, whose gap in column
    // 1 is not under it.
    PlacePiece(state, 6, 0, 4, 18);
    EXPECT_EQ(HardDrop(state), 0);
    EXPECT_EQ(state.pieceY, 18);
}

TEST_F(MovementTest, LockWritesTypePlusOneIntoEveryCoveredCellAndEndsThePiece) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        for (uint8_t r = 0; r < 4; ++r) {
            PlayerState state = EmptyWell(20);
            PlacePiece(state, type, r, 4, 7);
            // The expected well is built before LockPiece runs, because locking sets the rotation
            // to NoPiece and the covered cells could no longer be looked up. Storing type + 1
            // keeps type 0 apart from an empty cell, which is 0.
            Well expected = state.well;
            for (const Cell& cell : PieceCells(state))
                expected.At(cell.row, cell.column) = type + 1;
            LockPiece(state);
            EXPECT_EQ(state.well.cells, expected.cells)
                << "type " << int(type) << " rotation " << int(r);
            EXPECT_EQ(state.rotation, NoPiece);
            EXPECT_EQ(state.pieceType, type);
            EXPECT_EQ(state.pieceX, 4);
            EXPECT_EQ(state.pieceY, 7);
        }
    }
}

TEST_F(MovementTest, ALockNearTheTopWritesIntoTheHiddenRows) {
    PlayerState state = EmptyWell(20);
    PlacePiece(state, 7, 1, 5, 0);
    LockPiece(state);
    EXPECT_EQ(state.well.At(-2, 7), 8);
    EXPECT_EQ(state.well.At(-1, 7), 8);
    EXPECT_EQ(state.well.At(2, 7), 8);
}

TEST_F(MovementTest, WithoutAFallingPieceNothingMovesAndNothingIsWritten) {
    struct NoPieceCase {
        const char* name;
        uint8_t rotation, type;
    };
    // NoPiece in either field means that nothing is falling: locking puts it in the rotation,
    // while a blocked spawn puts it in the type and leaves the rotation at 0.
    const NoPieceCase cases[] = {
        {"empty", NoPiece, 0}, {"locked", NoPiece, 4}, {"blocked", 0, NoPiece}};
    for (const NoPieceCase& c : cases) {
        PlayerState state = EmptyWell(20);
        PlacePiece(state, c.type, c.rotation, 5, 3);
        const PlayerState before = state;
        EXPECT_FALSE(MovePieceLeft(state)) << c.name;
        EXPECT_FALSE(MovePieceRight(state)) << c.name;
        EXPECT_FALSE(DropOneRow(state)) << c.name;
        EXPECT_EQ(HardDrop(state), 0) << c.name;
        EXPECT_FALSE(RotatePiece(true, state)) << c.name;
        LockPiece(state);
        EXPECT_TRUE(SameRecord(state, before)) << c.name;
    }
}

TEST_F(MovementTest, CellsFreeLooksOnlyAtTheWellAndNeverPastTheArray) {
    PlayerState state = EmptyWell(20);
    EXPECT_TRUE(CellsFree(state, 3, 0, 1, 0));
    EXPECT_FALSE(CellsFree(state, 3, 0, 0, 0));    // wall
    EXPECT_TRUE(CellsFree(state, 7, 1, 5, 0));     // hidden rows are open space
    EXPECT_FALSE(CellsFree(state, 7, 1, 5, 31));   // floor
    EXPECT_FALSE(CellsFree(state, 25, 0, 20, 5));  // past the array counts as taken
    EXPECT_FALSE(CellsFree(state, 25, 0, 5, -5));
    // A type or rotation outside the catalogue, here NoPiece and then rotation 4, has to give
    // false even though the position is open.
    EXPECT_FALSE(CellsFree(state, NoPiece, 0, 5, 5));
    EXPECT_FALSE(CellsFree(state, 0, 4, 5, 5));
}

}  // namespace
}  // namespace engine::testing
