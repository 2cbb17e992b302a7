// The console's window, cursor, attribute and text modes.
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace display {
namespace {

using ConsoleWindow = DisplayTest;

// Edges are 1-based screen positions and inclusive, so {5, 5, 5, 5} is a single cell. The fields
// stand in the order of SetWindow's arguments; swapping two would still compile and mix up the
// edges.
struct Corners {
    uint8_t left, top, right, bottom;
    friend bool operator==(const Corners&, const Corners&) = default;
};

Corners WindowCorners() {
    return {console.windowLeft, console.windowTop, console.windowRight, console.windowBottom};
}

TEST_F(ConsoleWindow, StartsAsTheWholeScreenInAttribute7) {
    EXPECT_EQ(WindowCorners(), (Corners{1, 1, 80, 25}));
    EXPECT_EQ(TextAttribute(), 7);
    EXPECT_EQ(console.lastMode, Colour80x25);
}

TEST_F(ConsoleWindow, SetWindowTakesGoodCornersAndPutsTheCursorAtItsCorner) {
    SetWindow(11, 6, 20, 10);
    EXPECT_EQ(WindowCorners(), (Corners{11, 6, 20, 10}));
    EXPECT_EQ(ScreenCursor(), std::make_pair(11, 6));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);

    SetWindow(5, 5, 5, 5);  // a single cell is a window too
    EXPECT_EQ(WindowCorners(), (Corners{5, 5, 5, 5}));
}

TEST_F(ConsoleWindow, SetWindowRefusesBadCornersAndKeepsEverything) {
    const Corners bad[] = {
        {0, 1, 80, 25},   // left of the screen
        {1, 0, 80, 25},   // above it
        {1, 1, 81, 25},   // right of it
        {1, 1, 80, 26},   // below the 25 rows
        {1, 1, 80, 50},   // 50 rows only in the 50-row mode
        {10, 5, 9, 5},    // right corner left of the left one
        {10, 5, 10, 4},   // bottom above top
        {81, 1, 90, 25},  // wholly off the screen
    };
    for (const Corners& c : bad) {
        // A good window and an off-corner cursor in each pass keep the cases independent. A
        // refused call that still homed the cursor would leave it at (11, 6) instead of 11 + 3 - 1
        // = 13, 6 + 2 - 1 = 7.
        SetWindow(11, 6, 20, 10);
        MoveCursor(3, 2);
        SetWindow(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(WindowCorners(), (Corners{11, 6, 20, 10}))
            << int(c.left) << "," << int(c.top) << "," << int(c.right) << "," << int(c.bottom);
        EXPECT_EQ(ScreenCursor(), std::make_pair(13, 7));
    }
}

TEST_F(ConsoleWindow, The50RowModeTakesWindowsDownToRow50) {
    // The mode has to be set first: bottom row 50 is refused while 25 rows are shown.
    SetTextMode(Colour80x50);
    SetWindow(1, 30, 80, 50);
    EXPECT_EQ(WindowCorners(), (Corners{1, 30, 80, 50}));
}

TEST_F(ConsoleWindow, MoveCursorCountsInTheWindowAndIgnoresPositionsOutsideIt) {
    SetWindow(11, 6, 20, 10);
    MoveCursor(10, 5);  // the bottom-right cell
    EXPECT_EQ(ScreenCursor(), std::make_pair(20, 10));
    EXPECT_EQ(CursorColumn(), 10);
    EXPECT_EQ(CursorRow(), 5);
    // The window is ten columns by five rows, so 11 and 6 are one too far, and positions start at
    // 1, not 0. (255, 255) also catches sums kept in eight bits, where 11 + 255 - 1 would wrap to
    // 9.
    const std::pair<int, int> outside[] = {{0, 1}, {1, 0}, {11, 1}, {1, 6}, {255, 255}};
    for (auto [x, y] : outside) {
        MoveCursor(uint8_t(x), uint8_t(y));
        EXPECT_EQ(ScreenCursor(), std::make_pair(20, 10)) << x << "," << y;
    }
}

TEST_F(ConsoleWindow, ClearWindowBlanksOnlyTheWindowInTheTextAttribute) {
    FillScreen(25);
    SetWindow(11, 6, 20, 10);
    MoveCursor(4, 4);
    TextAttribute() = 0x1E;
    ClearWindow();
    // Rows 5 to 11 of columns 10 to 21 take in a border of one cell round the window, so a clear
    // that reaches one row or column too far is seen.
    for (int row = 5; row <= 11; ++row) {
        const bool inside = row >= 6 && row <= 10;
        EXPECT_EQ(ScreenText(10, row, 12), inside ? ".          ." : "............") << row;
    }
    EXPECT_EQ(ReadCell(11, 6), (Cell{' ', 0x1E}));
    EXPECT_EQ(ReadCell(20, 10), (Cell{' ', 0x1E}));
    EXPECT_EQ(ScreenCursor(), std::make_pair(11, 6));
}

TEST_F(ConsoleWindow, ClearToLineEndStopsAtTheWindowsRightEdgeAndKeepsTheCursor) {
    FillScreen(25);
    SetWindow(11, 6, 20, 10);
    MoveCursor(4, 2);
    TextAttribute() = 0x2F;
    ClearToLineEnd();
    // The cursor is at column 11 + 4 - 1 = 14: columns 10 to 13 keep their dots, 14 to 20 are
    // blanked, the cursor's own cell included, and 21 lies beyond the window.
    EXPECT_EQ(ScreenText(10, 7, 12), "....       .");
    EXPECT_EQ(ReadCell(20, 7), (Cell{' ', 0x2F}));
    EXPECT_EQ(ScreenText(10, 6, 12), "............");
    EXPECT_EQ(ScreenCursor(), std::make_pair(14, 7));
}

TEST_F(ConsoleWindow, SetTextColourChangesTheForegroundOnly) {
    const struct {
        uint8_t attribute, colour, expected;
    } cases[] = {
        {0x07, 0x0E, 0x0E},
        {0x70, 0x01, 0x71},
        {0x1F, 0x04, 0x14},
        {0x2F, 0xF3, 0x23},  // the colour's upper bits are not a background
    };
    // The low four bits are replaced, not merged, and the high four stay: 0x1F with colour 0x04
    // gives 0x14, where an OR would leave 0x1F.
    for (const auto& c : cases) {
        TextAttribute() = c.attribute;
        SetTextColour(c.colour);
        EXPECT_EQ(TextAttribute(), c.expected) << int(c.attribute) << " " << int(c.colour);
    }
}

TEST_F(ConsoleWindow, SetTextModeClearsAndMakesTheShownRowsTheWindow) {
    const struct {
        pc::Adapter adapter;
        uint16_t mode;
        uint8_t screenRows;    // what the drawing counts on
        uint8_t windowBottom;  // what the adapter shows
    } cases[] = {
        {pc::Adapter::Vga, Colour80x25, 25, 25},
        {pc::Adapter::Vga, Colour80x50, 50, 50},
        {pc::Adapter::Vga, Mono80x25, 25, 25},
        {pc::Adapter::Ega, Colour80x50, 50, 50},
        // Without the 8x8 font the adapter stays at 25 rows; the drawing still counts 50.
        {pc::Adapter::Cga, Colour80x50, 50, 25},
        {pc::Adapter::Mono, Colour80x50, 50, 25},
        {pc::Adapter::Mono, Colour80x25, 25, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.adapter) << " mode " << c.mode);
        Start(c.adapter);
        // Video() counts from 0, so this cell is (39, 11) in the checks below. Without the X they
        // could pass on a screen that was never cleared.
        WriteCell(40, 12, {'X', 0x1E});
        SetWindow(11, 6, 20, 10);
        MoveCursor(3, 3);
        SetTextMode(c.mode);
        EXPECT_EQ(console.lastMode, c.mode);
        EXPECT_EQ(ScreenRows(), c.screenRows);
        EXPECT_EQ(pc::Video().rows, c.windowBottom);
        // The window follows the rows the adapter shows, not ScreenRows(): a CGA asked for 50 rows
        // gets a window down to row 25 while ScreenRows() says 50.
        EXPECT_EQ(WindowCorners(), (Corners{1, 1, 80, c.windowBottom}));
        EXPECT_EQ(ScreenCursor(), std::make_pair(1, 1));
        // What the adapter shows is blank (mode 7 on a VGA shows other memory than before).
        EXPECT_EQ(pc::Video().Character(39, 11), ' ');
        EXPECT_EQ(pc::Video().Attribute(39, 11), 0x07);
    }
}

TEST_F(ConsoleWindow, InitConsoleTakesA50RowScreenAsItFindsIt) {
    SetTextMode(Colour80x50);
    // Wipes the mode and window the console remembers while the machine stays at 50 rows, so the
    // values below have to come from InitConsole.
    console = {};
    InitConsole();
    EXPECT_EQ(console.lastMode, Colour80x50);
    EXPECT_EQ(ScreenRows(), 50);
    EXPECT_EQ(WindowCorners(), (Corners{1, 1, 80, 50}));
}

}  // namespace
}  // namespace display
