// DrawFrame: the three styles, corners in any order, the smallest frame and the refused ones.
#include <map>

#include "dialog_fixture.h"

namespace ui::testing {
namespace {

using Codes = std::array<uint8_t, 8>;  // corners and edges, in FrameChars order

// The cells a frame must have, built from its corners: (x, y) -> cell.
std::map<std::pair<int, int>, display::Cell> FrameCells(int x1, int y1, int x2, int y2,
                                                        const Codes& c, uint8_t attribute) {
    std::map<std::pair<int, int>, display::Cell> cells;
    auto put = [&](int x, int y, uint8_t code) { cells[{x, y}] = {code, attribute}; };
    // The edges stop one cell short of the corners: a frame from column 10 to 16 gets its top and
    // bottom characters in columns 11 to 15. Bottom right corner at y1 + 1 leaves the second loop
    // nothing to do, so no side edges appear.
    for (int x = x1 + 1; x < x2; ++x) {
        put(x, y1, c[1]);
        put(x, y2, c[6]);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        put(x1, y, c[3]);
        put(x2, y, c[4]);
    }
    put(x1, y1, c[0]);
    put(x2, y1, c[2]);
    put(x1, y2, c[5]);
    put(x2, y2, c[7]);
    return cells;
}

// The tests compare the whole screen with the one before plus the frame's cells, so a stray write
// outside the frame fails as surely as a missing one inside it.
class FrameTest : public DialogTest {
  protected:
    // The screen before, with the given cells changed.
    static Screen With(Screen screen, const std::map<std::pair<int, int>, display::Cell>& cells) {
        // Positions count from 1 and a row is 80 cells, so (10, 5) is cell 4 * 80 + 9 = 329.
        for (const auto& [at, cell] : cells)
            screen[(at.second - 1) * pc::TextColumns + at.first - 1] = cell;
        return screen;
    }
};

struct StyleCase {
    uint8_t style;
    // Top left, top, top right, left, right, bottom left, bottom, bottom right, as FrameCells
    // indexes them.
    Codes codes;
};

TEST_F(FrameTest, EachStyleDrawsItsCharactersInTheTextAttribute) {
    const StyleCase cases[] = {
        {1, {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9}},
        {2, {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC}},
        {3, {0x98, 0x96, 0x99, 0x95, 0x95, 0x9A, 0x96, 0x9B}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(int(c.style));
        FillWithPattern();
        const Screen before = Snapshot();
        display::TextAttribute() = 0x1E;
        DrawFrame(10, 5, 16, 9, c.style);
        EXPECT_EQ(Snapshot(), With(before, FrameCells(10, 5, 16, 9, c.codes, 0x1E)));
        EXPECT_EQ(display::TextAttribute(), 0x1E);
    }
}

TEST_F(FrameTest, CornersInAnyOrderDrawTheSameFrame) {
    const Codes single = {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};
    // Both axes reversed, then only the rows, then only the columns.
    const std::array<uint8_t, 4> orders[] = {{16, 9, 10, 5}, {10, 9, 16, 5}, {16, 5, 10, 9}};
    for (const auto& [x1, y1, x2, y2] : orders) {
        SCOPED_TRACE(::testing::Message()
                     << int(x1) << "," << int(y1) << " " << int(x2) << "," << int(y2));
        // The pattern is laid again each round: all three orders expect the same cells, so a frame
        // left from the round before would hide a DrawFrame that drew nothing.
        FillWithPattern();
        const Screen before = Snapshot();
        DrawFrame(x1, y1, x2, y2, 1);
        // No attribute is set in this test, so it counts on 7 being current when it starts.
        EXPECT_EQ(Snapshot(), With(before, FrameCells(10, 5, 16, 9, single, 7)));
    }
}

TEST_F(FrameTest, ThreeColumnsByTwoRowsIsTheSmallestFrame) {
    FillWithPattern();
    const Screen before = Snapshot();
    // Column 11 is the only one between the corners, and no row lies between 5 and 6.
    DrawFrame(10, 5, 12, 6, 2);
    // Four corners, one top and one bottom edge character, no side edges.
    EXPECT_EQ(Snapshot(), With(before, {{{10, 5}, {0xC9, 7}},
                                        {{11, 5}, {0xCD, 7}},
                                        {{12, 5}, {0xBB, 7}},
                                        {{10, 6}, {0xC8, 7}},
                                        {{11, 6}, {0xCD, 7}},
                                        {{12, 6}, {0xBC, 7}}}));
}

struct RefusedCase {
    const char* why;
    uint8_t x1, y1, x2, y2, style;
};

TEST_F(FrameTest, TooSmallOrUnknownStyleWritesBadParametersAtTheCursorInstead) {
    // Each case breaks a single rule. The reversed one, columns 11 to 10, shows that the size is
    // judged whichever corner comes first.
    const RefusedCase cases[] = {
        {"two columns", 10, 5, 11, 9, 1}, {"one column", 10, 5, 10, 9, 1},
        {"one row", 10, 5, 16, 5, 1},     {"two columns reversed", 11, 9, 10, 5, 1},
        {"style 0", 10, 5, 16, 9, 0},     {"style 4", 10, 5, 16, 9, 4},
        {"style 255", 10, 5, 16, 9, 255},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.why);
        FillWithPattern();
        // The window and cursor are set in each round because the message moves the cursor on to
        // row 21. With the full screen as window, cursor and screen positions agree.
        display::SetWindow(1, 1, 80, 25);
        display::MoveCursor(3, 20);
        display::TextAttribute() = 0x4E;
        // The message starts at column 3 of row 20, cell 19 * 80 + 2, and its 16 characters end at
        // column 18. The rest of the pattern must survive, so no part of the frame may be drawn
        // before the refusal.
        Screen expected = Snapshot();
        for (int i = 0; i < 16; ++i)
            expected[19 * 80 + 2 + i] = {uint8_t("Bad parameter(s)"[i]), 0x4E};
        DrawFrame(c.x1, c.y1, c.x2, c.y2, c.style);
        EXPECT_EQ(Snapshot(), expected);
        // The line end that follows the message.
        EXPECT_EQ(display::CursorColumn(), 1);
        EXPECT_EQ(display::CursorRow(), 21);
    }
}

}  // namespace
}  // namespace ui::testing
