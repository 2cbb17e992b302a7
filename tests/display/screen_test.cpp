// The direct string write, the status line, the screen size and the adapter tests.
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace display {
namespace {

using Screen = DisplayTest;

struct Window {
    uint8_t left, top, right, bottom;
};
// A cell of the whole screen, counted from 1. A '.' stands for a cell WriteAt must leave alone,
// since FillScreen puts dots everywhere and no text in the table holds one.
struct ExpectedCell {
    int column, row;
    uint8_t character;
};

// The start is the window's corner plus x - 1 and y - 1, and the text runs on through the screen's
// cells without regard to the window. Column 250 of row 1 is cell 249 counted from 0, or 3 * 80 +
// 9, which is row 4, column 10.
TEST_F(Screen, WriteAtWritesFromTheWindowCornerUnclippedAndMovesTheCursorWhenItCan) {
    const struct {
        const char* name;
        Window window;
        uint8_t x, y;
        std::string text;
        std::vector<ExpectedCell> cells;
        std::pair<int, int> cursor;  // screen position afterwards; (3, 3) where it did not move
    } cases[] = {
        {"past column 80 onto the next row",
         {1, 1, 80, 25},
         79,
         5,
         "ABC",
         {{79, 5, 'A'}, {80, 5, 'B'}, {1, 6, 'C'}, {2, 6, '.'}},
         {3, 3}},
        {"ending on column 80", {1, 1, 80, 25}, 78, 5, "AB", {{78, 5, 'A'}, {79, 5, 'B'}}, {80, 5}},
        {"in a window at 11,6",
         {11, 6, 30, 12},
         1,
         1,
         "XY",
         {{11, 6, 'X'}, {12, 6, 'Y'}, {10, 6, '.'}},
         {13, 6}},
        {"past the window's right edge",
         {11, 6, 15, 8},
         4,
         1,
         "ABCD",
         {{14, 6, 'A'}, {17, 6, 'D'}, {11, 7, '.'}},
         {3, 3}},
        {"below the window", {11, 6, 15, 8}, 1, 5, "Q", {{11, 10, 'Q'}}, {3, 3}},
        {"empty text", {11, 6, 30, 12}, 4, 2, "", {{14, 7, '.'}}, {14, 7}},
        // A column past 255 stays outside the window; it does not wrap round to a small one.
        {"cursor column past 255",
         {1, 1, 80, 25},
         250,
         1,
         std::string(10, 'W'),
         {{9, 4, '.'}, {10, 4, 'W'}, {19, 4, 'W'}, {20, 4, '.'}},
         {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillScreen(25);
        // SetWindow moves the cursor to the window's corner, so it has to come before
        // PutBiosCursor, or the (3, 3) would be lost.
        SetWindow(c.window.left, c.window.top, c.window.right, c.window.bottom);
        PutBiosCursor(3, 3);  // outside some of the windows, to see whether WriteAt moved it
        TextAttribute() = 0x4E;
        WriteAt(c.x, c.y, c.text);
        for (const ExpectedCell& e : c.cells) {
            const Cell cell = ReadCell(uint8_t(e.column), uint8_t(e.row));
            EXPECT_EQ(cell.character, e.character) << e.column << "," << e.row;
            EXPECT_EQ(cell.attribute, e.character == '.' ? 0x07 : 0x4E) << e.column << "," << e.row;
        }
        // The cursor goes to the column after the text if that is in the window: "XY" from 1 ends
        // at 3, screen column 13. "ABC" from 79 would need 82, so the cursor stays. Ten characters
        // from 250 give 260, which eight bits would turn into 4.
        EXPECT_EQ(ScreenCursor(), c.cursor);
    }
}

TEST_F(Screen, StatusLineFillsTheLastRowAndTouchesNothingElse) {
    const struct {
        uint16_t mode;
        std::string text;
        uint8_t row;
        std::string shown;
    } cases[] = {
        {Colour80x25, "", 25, std::string(80, ' ')},
        {Colour80x25, "F1-Help", 25, "F1-Help" + std::string(73, ' ')},
        {Colour80x25, std::string(80, 'x'), 25, std::string(80, 'x')},
        {Colour80x25, std::string(80, 'x') + "0123456789", 25, std::string(80, 'x')},
        {Colour80x50, "", 50, std::string(80, ' ')},
        {Colour80x50, "F1-Help", 50, "F1-Help" + std::string(73, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetTextMode(c.mode);
        // The order counts: a mode set blanks the screen, which would wipe the dots, and
        // ScreenRows() gives the new count only after it.
        FillScreen(ScreenRows());
        SetWindow(11, 6, 20, 10);
        MoveCursor(2, 2);
        TextAttribute() = 0x1E;
        StatusLine(c.text);
        EXPECT_EQ(ScreenText(1, c.row, 80), c.shown);
        for (uint8_t column = 1; column <= 80; ++column)
            EXPECT_EQ(ReadCell(column, c.row).attribute, 0x70);
        // Ordinary console output that fills the bottom-right cell scrolls. A status line written
        // that way would push its text up into this row.
        EXPECT_EQ(ScreenText(1, c.row - 1, 80), std::string(80, '.'));
        EXPECT_EQ(console.windowLeft, 11);
        EXPECT_EQ(console.windowBottom, 10);
        EXPECT_EQ(ScreenCursor(), std::make_pair(12, 7));
        EXPECT_EQ(TextAttribute(), 0x1E);
    }
}

TEST_F(Screen, SizeFollowsTheLastTextModeSet) {
    EXPECT_EQ(ScreenColumns(), 80);
    // 50 rows come first and last, so the size is seen to go down and up again rather than stick
    // at the first value.
    const std::pair<uint16_t, uint8_t> cases[] = {
        {Colour80x50, 50}, {Colour80x25, 25}, {Mono80x25, 25}, {Colour80x50, 50}};
    for (auto [mode, rows] : cases) {
        SetTextMode(mode);
        EXPECT_EQ(ScreenRows(), rows) << mode;
    }
}

TEST_F(Screen, AdapterTestsAndScreenMemoryByAdapter) {
    const struct {
        pc::Adapter adapter;
        bool vga, ega, colour;
        uint16_t segment;
    } cases[] = {
        {pc::Adapter::Vga, true, false, true, 0xB800},
        {pc::Adapter::Ega, false, true, true, 0xB800},
        {pc::Adapter::Cga, false, false, true, 0xB800},
        {pc::Adapter::Mono, false, false, false, 0xB000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.adapter));
        // Start zeroes colourDisplay and screenSegment before it initialises the display, so
        // neither is left over from the previous adapter.
        Start(c.adapter);
        EXPECT_EQ(IsVga(), c.vga);
        EXPECT_EQ(IsEga(), c.ega);
        EXPECT_EQ(colourDisplay, c.colour);
        EXPECT_EQ(screenSegment, c.segment);
        // What is written is what the adapter shows.
        WriteAt(5, 2, "Hi");
        EXPECT_EQ(pc::Video().Character(4, 1), 'H');
        EXPECT_EQ(pc::Video().Character(5, 1), 'i');
    }
}

TEST_F(Screen, WritesBeforeInitScreenLandOnTheScreen) {
    screenSegment = 0;  // as at start-up, before the window toolkit's InitScreen
    // Segment 0 begins with the interrupt vectors. Two cells of character and attribute are four
    // bytes, just the size of vector 0, so a write through the unset segment would show as a
    // changed vector.
    const pc::FarPointer vector0 = pc::GetInterruptVector(0);
    WriteText("AB");
    EXPECT_EQ(pc::Video().Character(0, 0), 'A');
    EXPECT_EQ(pc::GetInterruptVector(0), vector0);
}

TEST_F(Screen, CellsAreReadAndWrittenOnTheWholeScreen) {
    // The window is there to show that it has no effect: (80, 25) lies outside it, and the cell
    // calls still reach that screen position.
    SetWindow(11, 6, 20, 10);
    WriteCell(80, 25, {0xDB, 0x1F});
    EXPECT_EQ(ReadCell(80, 25), (Cell{0xDB, 0x1F}));
    EXPECT_EQ(pc::Video().Character(79, 24), 0xDB);
    EXPECT_EQ(pc::Video().Attribute(79, 24), 0x1F);
}

}  // namespace
}  // namespace display
