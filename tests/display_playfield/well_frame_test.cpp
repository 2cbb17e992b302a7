// Where the wells stand for one to three players on both screens, and what their frames hold.
#include <gtest/gtest.h>

#include "display/playfield.h"
#include "playfield_fixture.h"
#include "support/param_names.h"

namespace display::testing {
namespace {

struct LayoutCase {
    uint8_t screenMode;
    int players;
    uint8_t player;
    int leftWall, rightWall;  // the well spans these screen columns
};

// GoogleTest finds this by argument-dependent lookup when it prints a case. The casts make the
// uint8_t fields come out as numbers instead of characters.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "mode " << int(c.screenMode) << ", " << c.players << " players, player "
        << int(c.player);
}

class WellLayout : public PlayfieldTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WellLayout, FrameStandsAtItsColumnsAndBlanksWhatItOwns) {
    const LayoutCase& c = GetParam();
    Configure(c.screenMode, c.players);
    constexpr int h = 5;
    engine::gameSettings.options[c.player].wellHeight = h;
    // The mode shows up as a digit in the top right corner of the frame: 3 appears as '4'.
    engine::gameSettings.options[c.player].mode = 3;
    const int top = c.screenMode == 1 ? 10 : 2;
    // The floor of the tallest possible well stands in this row, so blanking down to it removes
    // whatever a taller well left behind.
    const int lastRow = top + engine::gameSettings.maxWellHeight + 1;
    // On 25 rows the wellColumn lies one left of the left wall.
    const int firstBlankedColumn = c.screenMode == 1 ? c.leftWall : c.leftWall - 1;
    PaintMarker();

    DrawWellFrame(c.player);

    EXPECT_EQ(WellTopRow(), top);
    EXPECT_EQ(LeftWallColumn(c.player), c.leftWall);
    EXPECT_EQ(RightWallColumn(c.player), c.rightWall);
    EXPECT_EQ(WellCellColumn(c.player, 1), c.leftWall + 1);

    Positions expected;
    // Well rows run from 0 to h and the floor follows, so with h = 5 on 25 rows the frame takes
    // screen rows 2 to 8 and the blanked area starts at row 9.
    for (int y = top; y <= top + h + 1; ++y)
        for (int x = c.leftWall; x <= c.rightWall; ++x) expected.insert({x, y});
    for (int y = top + h + 2; y <= lastRow; ++y)
        for (int x = firstBlankedColumn; x <= c.rightWall; ++x) expected.insert({x, y});
    if (c.screenMode == 1)  // the statistics column
        for (int y = top; y < top + 29; ++y)
            for (int x = c.rightWall + 1; x <= c.rightWall + 10; ++x) expected.insert({x, y});
    EXPECT_EQ(Written(), expected);

    for (int y = top; y <= top + h; ++y) {
        EXPECT_EQ(At(c.leftWall, y).character, FullBlock) << "row " << y;
        EXPECT_EQ(TextAt(c.leftWall + 1, y, c.rightWall - c.leftWall - 1),
                  std::string(size_t(c.rightWall - c.leftWall - 1), ' '))
            << "row " << y;
        // The top row is left out because its right wall cell holds the mode digit, checked below.
        if (y > top) {
            EXPECT_EQ(At(c.rightWall, y).character, FullBlock) << "row " << y;
        }
    }
    EXPECT_EQ(At(c.rightWall, top).character, '4');
    EXPECT_EQ(TextAt(c.leftWall, top + h + 1, c.rightWall - c.leftWall + 1),
              std::string(size_t(c.rightWall - c.leftWall + 1), char(FullBlock)));
}

// Player 0 stands rightmost and later players further left. A well is 10 + 2 = 12 columns wide on
// 50 rows and 2 * 10 + 2 = 22 on 25 rows, walls included.
INSTANTIATE_TEST_SUITE_P(BothScreens, WellLayout,
                         ::testing::Values(LayoutCase{1, 1, 0, 30, 41}, LayoutCase{1, 2, 0, 47, 58},
                                           LayoutCase{1, 2, 1, 13, 24}, LayoutCase{1, 3, 0, 56, 67},
                                           LayoutCase{1, 3, 1, 30, 41}, LayoutCase{1, 3, 2, 4, 15},
                                           LayoutCase{2, 1, 0, 31, 52}, LayoutCase{2, 2, 0, 48, 69},
                                           LayoutCase{2, 2, 1, 14, 35}, LayoutCase{2, 3, 0, 57, 78},
                                           LayoutCase{2, 3, 1, 31, 52},
                                           LayoutCase{2, 3, 2, 5, 26}),
                         testsupport::PrintedName);

TEST_F(PlayfieldTest, WellShrunkFrom30To5BlanksTheRowsWhereItStood) {
    Configure(1, 1);
    engine::gameSettings.options[0].wellHeight = 30;
    DrawWellFrame(0);
    // Painted between the two draws, so a blank found below can only come from the second one.
    PaintMarker();
    engine::gameSettings.options[0].wellHeight = 5;

    DrawWellFrame(0);

    // The floor of the 30-row well stood at 10 + 30 + 1 = 41 and the new one stands at 10 + 5 + 1
    // = 16, which leaves rows 17 to 41 to clear.
    for (int y = 17; y <= 41; ++y)
        EXPECT_EQ(TextAt(30, y, 12), std::string(12, ' ')) << "row " << y;
    // The blanking must stop at the old outline: neither the column left of the wall nor the row
    // under the old floor may change.
    EXPECT_EQ(At(29, 17).character, MarkerCharacter);
    EXPECT_EQ(At(30, 42).character, MarkerCharacter);
    EXPECT_EQ(TextAt(30, 16, 12), std::string(12, char(FullBlock)));  // the new floor
}

}  // namespace
}  // namespace display::testing
