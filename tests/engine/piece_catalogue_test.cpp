/*
 * Checks the piece tables themselves: cell counts, offset ranges, connected shapes, the turning
 * direction, repeated rotations, duplicate shapes and colours. FilledCells turns a catalogue entry
 * into a sorted list of offsets, which makes comparisons independent of slot order. Normalised
 * then removes the position, for the tests that care about shape alone. Tests that compare raw
 * offsets instead also pin down where a piece lands when it turns.
 */
#include "engine/piece_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (dx, dy), sorted

Cells FilledCells(uint8_t type, int rotation) {
    Cells cells;
    // Unused slots hold NoCell in dx and must be skipped, or the marker would be taken for an
    // offset.
    for (const CellOffset& cell : PieceCatalogue[type][rotation])
        if (cell.dx != NoCell) cells.emplace_back(cell.dx, cell.dy);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Moved so that the smallest dx and dy are 0: the shape without its offset.
Cells Normalised(Cells cells) {
    // 99 lies above any offset in the catalogue, so the first cell replaces it.
    int minX = 99, minY = 99;
    for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
    for (auto& [x, y] : cells) x -= minX, y -= minY;
    // Subtracting the minimum keeps a sorted list sorted, but TurnedCounterClockwise passes its
    // cells in unsorted, and comparing lists needs one fixed order.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// A quarter turn counter-clockwise on the screen, where rows grow downwards: right becomes up.
Cells TurnedCounterClockwise(const Cells& cells) {
    Cells turned;
    // The cell to the right, (1, 0), becomes (0, -1), one row up. The negative rows this creates
    // are shifted away by Normalised.
    for (auto [x, y] : cells) turned.emplace_back(y, -x);
    return Normalised(turned);
}

int FilledCount(uint8_t type) {
    if (type < FirstPentomino) return 4;
    if (type < FirstSmallPiece) return 5;
    // The last group does not share one size: its four types have 1, 2, 3 and 3 cells, in type
    // order.
    constexpr int small[] = {1, 2, 3, 3};
    return small[type - FirstSmallPiece];
}

TEST(PieceCatalogue, EachGroupHasItsCellCountAndEmptySlotsComeLast) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        for (int r = 0; r < RotationCount; ++r) {
            const PieceShape& shape = PieceCatalogue[type][r];
            const int filled = FilledCount(type);
            for (int slot = 0; slot < PieceSlots; ++slot) {
                const bool empty = shape[slot].dx == NoCell;
                // Checks both directions at once: no gap before the last filled slot, and no
                // filled slot after it.
                EXPECT_EQ(empty, slot >= filled) << "type " << int(type) << " rotation " << r;
                if (empty) {
                    EXPECT_EQ(shape[slot].dy, NoCell);
                }
            }
        }
    }
}

TEST(PieceCatalogue, OffsetsStayWithinTheRangeTheWallsAreBuiltFor) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type)
        for (int r = 0; r < RotationCount; ++r)
            for (auto [dx, dy] : FilledCells(type, r)) {
                EXPECT_TRUE(dx >= -1 && dx <= 4) << "type " << int(type) << " rotation " << r;
                EXPECT_TRUE(dy >= -2 && dy <= 2) << "type " << int(type) << " rotation " << r;
            }
}

TEST(PieceCatalogue, RotationZeroHasNoNegativeOffsetSoANewPieceFitsInColumnsFiveToNine) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type)
        for (auto [dx, dy] : FilledCells(type, 0)) {
            EXPECT_GE(dx, 0) << int(type);
            // A new piece has its origin in row 0, so a negative dy here would start it in the
            // hidden rows.
            EXPECT_GE(dy, 0) << int(type);
            EXPECT_LE(SpawnColumn + dx, 9) << int(type);
        }
}

TEST(PieceCatalogue, CellsOfARotationAreDistinctAndJoined) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        for (int r = 0; r < RotationCount; ++r) {
            const Cells cells = FilledCells(type, r);
            ASSERT_EQ(std::set(cells.begin(), cells.end()).size(), cells.size()) << int(type);
            // Grow a region from the first cell through side neighbours; it must reach all.
            std::set<std::pair<int, int>> reached = {cells.front()};
            // If the piece is joined, each round adds at least one cell until all are reached, so
            // as many rounds as there are cells are enough.
            for (size_t round = 0; round < cells.size(); ++round)
                for (auto [x, y] : cells)
                    for (auto [nx, ny] : reached)
                        if (std::abs(nx - x) + std::abs(ny - y) == 1) {
                            // Inserting into a std::set leaves its iterators valid, and the break
                            // ends the walk over reached once the cell is known to touch it.
                            reached.insert({x, y});
                            break;
                        }
            EXPECT_EQ(reached.size(), cells.size()) << "type " << int(type) << " rotation " << r;
        }
    }
}

// Both sides are normalised, so this fixes the shape of each rotation but not where it sits around
// the origin. The remainder makes rotation 3 lead back to rotation 0, which closes the circle.
TEST(PieceCatalogue, EachRotationIsTheLastTurnedCounterClockwise) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type)
        for (int r = 0; r < RotationCount; ++r)
            EXPECT_EQ(TurnedCounterClockwise(FilledCells(type, r)),
                      Normalised(FilledCells(type, (r + 1) % RotationCount)))
                << "type " << int(type) << " rotation " << r;
}

TEST(PieceCatalogue, OnlyTheStatedTypesRepeatWithPeriodOneOrTwo) {
    std::set<int> periodOne, periodTwo;
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        // Raw offsets are compared here, so a shape that looks the same after a half turn but sits
        // elsewhere does not count as repeating.
        const bool halfTurnSame = FilledCells(type, 0) == FilledCells(type, 2) &&
                                  FilledCells(type, 1) == FilledCells(type, 3);
        if (!halfTurnSame) continue;
        if (FilledCells(type, 0) == FilledCells(type, 1))
            periodOne.insert(type);
        else
            periodTwo.insert(type);
    }
    EXPECT_EQ(periodOne, (std::set<int>{6, 16, 25}));
    EXPECT_EQ(periodTwo, (std::set<int>{3, 4, 5, 7, 14, 17, 26, 27}));
}

// Mirror images count as types of their own, so no two types are the same shape turned.
TEST(PieceCatalogue, NoTwoTypesAreTheSameShape) {
    std::set<Cells> shapes;
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        Cells canonical = Normalised(FilledCells(type, 0));
        Cells turned = canonical;
        for (int r = 1; r < RotationCount; ++r)
            canonical = std::min(canonical, turned = TurnedCounterClockwise(turned));
        EXPECT_TRUE(shapes.insert(canonical).second) << int(type);
    }
}

// A move or turn is tested from a position where the piece lies in the field; every cell it
// tests must then lie inside the well array, which is what the double walls are for.
TEST(PieceCatalogue, EveryMoveAndTurnFromTheFieldTestsCellsInsideTheArray) {
    for (uint8_t type = 0; type < PieceTypeCount; ++type) {
        for (int r = 0; r < RotationCount; ++r) {
            for (int x = -2; x <= 11; ++x) {
                for (int y = 0; y <= 30; ++y) {
                    bool inField = true;
                    // There is no lower limit on the row, because a piece may reach into the
                    // hidden rows above row 0.
                    for (auto [dx, dy] : FilledCells(type, r))
                        inField = inField && x + dx >= 1 && x + dx <= 10 && y + dy <= 30;
                    if (!inField) continue;
                    const std::pair<int, int> moves[] = {{-1, 0}, {1, 0}, {0, 1}};
                    for (auto [mx, my] : moves)
                        for (auto [dx, dy] : FilledCells(type, r))
                            EXPECT_TRUE(Well::Inside(y + my + dy, x + mx + dx)) << int(type);
                    // Adding 3 modulo 4 is one turn back, so 1 and 3 cover both directions.
                    for (int turn : {1, 3})
                        for (auto [dx, dy] : FilledCells(type, (r + turn) % RotationCount))
                            EXPECT_TRUE(Well::Inside(y + dy, x + dx))
                                << "type " << int(type) << " rotation " << r << " x " << x;
                }
            }
        }
    }
}

TEST(PieceColour, GivesEachGroupItsBackgroundAndForegroundsFromNine) {
    struct Group {
        uint8_t firstType, lastType, background;
    };
    const Group groups[] = {{0, 6, 0}, {7, 12, 1}, {13, 18, 2}, {19, 24, 3}, {25, 28, 4}};
    // PieceColour is indexed by the value stored in the well, type + 1. The background goes in the
    // upper four bits and the foreground counts up from 9 within the group: type 8 gives 1 * 16 +
    // 9 + 1 = 26, and type 28 gives 4 * 16 + 9 + 3 = 76.
    for (const Group& g : groups)
        for (int type = g.firstType; type <= g.lastType; ++type)
            EXPECT_EQ(PieceColour[type + 1], g.background * 16 + 9 + (type - g.firstType)) << type;
}

}  // namespace
}  // namespace engine
