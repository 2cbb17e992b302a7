// Text and number output at the cursor: wrapping, scrolling, control codes.
#include <gtest/gtest.h>

#include <climits>

#include "display_fixture.h"

namespace display {
namespace {

using ConsoleOutput = DisplayTest;

// A window of five columns and three rows on a screen of dots, text in 0x1E.
class SmallWindow : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        FillScreen(25);
        SetWindow(11, 6, 15, 8);
        TextAttribute() = 0x1E;
    }
    // The window's rows with one column of the screen on either side.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 5; row <= 9; ++row) rows.push_back(ScreenText(10, row, 7));
        return rows;
    }
};

TEST_F(SmallWindow, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    WriteText("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{".......", ".FGHIJ.", ".KLMNO.", ".PQ   .", "......."}));
    EXPECT_EQ(ReadCell(13, 8), (Cell{' ', 0x1E}));  // the new row is blank in the text attribute
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_EQ(CursorRow(), 3);
}

TEST_F(SmallWindow, FillingTheLastCellMovesOnToANewRow) {
    WriteText("ABCDEFGHIJKLMNO");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{".......", ".FGHIJ.", ".KLMNO.", ".     .", "......."}));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 3);
}

TEST_F(SmallWindow, LineEndsGoToTheNextRowAndScrollAtTheBottom) {
    WriteText("AB");
    WriteLineEnd();
    WriteText("C");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{".......", ".AB....", ".C.....", ".......", "......."}));
    WriteLineEnd();
    WriteLineEnd();  // from the bottom row: scrolls
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{".......", ".C.....", ".......", ".     .", "......."}));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 3);
}

TEST_F(ConsoleOutput, ControlCodesActAndEveryOtherCodeIsAGlyph) {
    const struct {
        uint8_t code;
        int startColumn;
        int column, row;  // cursor afterwards, screen
        bool written;     // the code went into the cell as a glyph
    } cases[] = {
        {8, 10, 9, 3, false},                              // backspace
        {8, 1, 1, 3, false},                               // not past the left edge
        {13, 10, 1, 3, false},                             // carriage return
        {10, 10, 10, 4, false},                            // line feed keeps the column
        {7, 10, 10, 3, false},                             // bell
        {0, 10, 11, 3, true},    {9, 10, 11, 3, true},     // tab is a glyph like any other
        {12, 10, 11, 3, true},   {0x19, 10, 11, 3, true},  // the arrows
        {0x1A, 10, 11, 3, true}, {0x1B, 10, 11, 3, true}, {0xFF, 10, 11, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code));
        FillScreen(25);
        MoveCursor(uint8_t(c.startColumn), 3);
        WriteText(std::string(1, char(c.code)));
        EXPECT_EQ(ScreenCursor(), std::make_pair(c.column, c.row));
        EXPECT_EQ(ReadCell(uint8_t(c.startColumn), 3).character, c.written ? c.code : '.');
    }
}

TEST_F(ConsoleOutput, TheBellSoundsA750HzToneAndStopsIt) {
    WriteText("\a");
    EXPECT_EQ(host.tones, (std::vector<unsigned>{750, 0}));
}

TEST_F(ConsoleOutput, LineFeedAtTheBottomScrollsTheWholeScreenWindow) {
    FillScreen(25);
    WriteCell(5, 25, {'Z', 0x07});
    MoveCursor(5, 25);
    WriteText("\n");
    EXPECT_EQ(ReadCell(5, 24).character, 'Z');
    EXPECT_EQ(ScreenText(1, 25, 80), std::string(80, ' '));
    EXPECT_EQ(ScreenCursor(), std::make_pair(5, 25));
}

TEST_F(ConsoleOutput, WriteNumberIsRightAlignedAndNeverCut) {
    const struct {
        int32_t value;
        uint8_t width;
        std::string shown;
    } cases[] = {
        {42, 5, "   42"},
        {-7, 3, " -7"},
        {0, 0, "0"},
        {0, 1, "0"},
        {123456, 3, "123456"},
        {-123456, 7, "-123456"},
        {INT32_MAX, 2, "2147483647"},
        {INT32_MIN, 1, "-2147483648"},
    };
    for (const auto& c : cases) {
        FillScreen(25);
        MoveCursor(1, 1);
        WriteNumber(c.value, c.width);
        EXPECT_EQ(ScreenText(1, 1, int(c.shown.size()) + 1), c.shown + ".") << c.value;
        EXPECT_EQ(CursorColumn(), c.shown.size() + 1);
    }
}

TEST_F(ConsoleOutput, OutputStartsInsideTheWindowWhenTheCursorWasMovedOutside) {
    FillScreen(25);
    SetWindow(11, 6, 15, 8);
    PutBiosCursor(61, 7);  // behind the console's back, right of the window
    WriteText("A");
    EXPECT_EQ(ReadCell(15, 7).character, 'A');
    EXPECT_EQ(ReadCell(61, 7).character, '.');
}

}  // namespace
}  // namespace display
