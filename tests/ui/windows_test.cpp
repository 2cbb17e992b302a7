// Opening and closing windows: the cells given back, the window below drawn again in its own
// attributes, the console window and the count, on every adapter and screen height.
#include "dialog_fixture.h"

namespace ui::testing {
namespace {

constexpr uint8_t H = 0xC4, V = 0xB3;  // single-line edges

// Works out the expected cells on its own, from corners, title and attributes, and compares them
// with what the toolkit left on the screen. Coordinates count from 1 and include both corners.
class WindowTest : public DialogTest {
  protected:
    static std::array<int, 4> WholeScreen() { return {1, 1, 80, Rows()}; }
    // A snapshot is stored row by row from index 0, so column 45 of row 5 is cell 4 * 80 + 44 =
    // 364.
    static void Put(Screen& screen, int x, int y, display::Cell cell) {
        screen[(y - 1) * pc::TextColumns + x - 1] = cell;
    }
    // What a style-1 window with this title shows on its border.
    static void ExpectBorder(int x1, int y1, int x2, int y2, uint8_t frameAttribute,
                             std::string_view title, uint8_t titleAttribute) {
        // For " ERROR! " between columns 25 and 55 this gives (80 - 8) / 2 + 1 = 37.
        const int titleStart = (x1 + x2 - int(title.size())) / 2 + 1;
        for (int x = x1; x <= x2; ++x) {
            SCOPED_TRACE(x);
            // The title takes precedence over the corners and the edge, since one wider than the
            // window covers them too.
            const bool inTitle = x >= titleStart && x < titleStart + int(title.size());
            const uint8_t top = x == x1 ? 0xDA : x == x2 ? 0xBF : H;
            const display::Cell expectedTop =
                inTitle ? display::Cell{uint8_t(title[x - titleStart]), titleAttribute}
                        : display::Cell{top, frameAttribute};
            EXPECT_EQ(At(x, y1), expectedTop);
            const uint8_t bottom = x == x1 ? 0xC0 : x == x2 ? 0xD9 : H;
            EXPECT_EQ(At(x, y2), (display::Cell{bottom, frameAttribute}));
        }
        for (int y = y1 + 1; y < y2; ++y) {
            EXPECT_EQ(At(x1, y), (display::Cell{V, frameAttribute}));
            EXPECT_EQ(At(x2, y), (display::Cell{V, frameAttribute}));
        }
    }
    // The frame and interior take their attribute from the current text attribute, so it must be
    // set before the open. A failed ASSERT here leaves only this helper, and the calling test goes
    // on.
    static void OpenTitled(std::string_view title, uint8_t titleAttribute, uint8_t textAttribute,
                           uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
        display::TextAttribute() = textAttribute;
        ASSERT_TRUE(OpenWindow(x1, y1, x2, y2, 1, {title, titleAttribute}));
    }
};

TEST_F(WindowTest, StartUpLeavesNoWindow) {
    // Gives the start-up a top window and a count to clear.
    ASSERT_TRUE(OpenWindow(10, 5, 20, 8, 1));
    InitWindowToolkit();
    EXPECT_EQ(toolkit.topWindow, nullptr);
    EXPECT_EQ(toolkit.openWindowCount, 0);
    EXPECT_EQ(CloseWindow(), 0);
}

TEST_F(WindowTest, StartUpTellsColourFromMonochrome) {
    const std::pair<pc::Adapter, bool> cases[] = {
        {pc::Adapter::Vga, true}, {pc::Adapter::Cga, true}, {pc::Adapter::Mono, false}};
    for (const auto& [adapter, colour] : cases) {
        SCOPED_TRACE(int(adapter));
        PowerOn(adapter);
        // The flag starts out wrong for the adapter, so the check passes only if InitWindowToolkit
        // sets it.
        display::colourDisplay = !colour;
        InitWindowToolkit();
        EXPECT_EQ(display::colourDisplay, colour);
    }
}

TEST_F(WindowTest, ErrorWindowCentresItsTitleAndUsesItsInterior) {
    FillWithPattern();
    OpenTitled(" ERROR! ", 0x4F, 0x70, 25, 10, 55, 13);
    ExpectBorder(25, 10, 55, 13, 0x70, " ERROR! ", 0x4F);
    EXPECT_EQ(TextAt(37, 10, 8), " ERROR! ");
    // The interior is the rectangle one cell inside the border. The pattern laid down before the
    // open shows any cell that was not cleared.
    for (int y = 11; y <= 12; ++y)
        for (int x = 26; x <= 54; ++x) EXPECT_EQ(At(x, y), (display::Cell{' ', 0x70}));
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{26, 11, 54, 12}));
    // The cursor is counted from the console window's own corner, so 1,1 here is screen column 26,
    // row 11.
    EXPECT_EQ(display::CursorColumn(), 1);
    EXPECT_EQ(display::CursorRow(), 1);
    EXPECT_EQ(display::TextAttribute(), 0x70);
    EXPECT_EQ(toolkit.openWindowCount, 1);
}

TEST_F(WindowTest, TitleStandsWhereItsLengthPutsIt) {
    struct Case {
        uint8_t x1, x2;
        std::string_view title;
        int column;
    };
    // The halving rounds down: "Odd" between 10 and 30 gives 37 / 2 + 1 = 19. "Wide title" between
    // 5 and 9 gives 4 / 2 + 1 = 3, which is left of the window. The column of the empty title is
    // not used.
    const Case cases[] = {{25, 55, " ERROR! ", 37},
                          {10, 30, "Hi", 20},
                          {10, 30, "Odd", 19},
                          {1, 80, "", 0},
                          {5, 9, "Wide title", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PowerOn(pc::Adapter::Vga);
        OpenTitled(c.title, 0x1E, 0x17, c.x1, 3, c.x2, 8);
        for (int x = c.x1; x <= c.x2; ++x) {
            const bool inTitle =
                !c.title.empty() && x >= c.column && x < c.column + int(c.title.size());
            EXPECT_EQ(At(x, 3).attribute, inTitle ? 0x1E : 0x17) << "column " << x;
        }
        if (!c.title.empty()) {
            // Reads the title at its full length, so "Wide title" is also checked at columns 3, 4
            // and 10 to 12, outside its window.
            EXPECT_EQ(TextAt(c.column, 3, int(c.title.size())), c.title);
        }
    }
}

class NestingTest : public WindowTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        // The adapter must be powered on before a text mode is chosen on it. The tests take the
        // bottom of the screen from Rows(), as the height differs between cases.
        PowerOn(GetParam().adapter);
        display::SetTextMode(GetParam().mode);
    }
};

TEST_P(NestingTest, ClosingBGivesBackItsCellsAndDrawsAAgainInAsOwnAttributes) {
    FillWithPattern();
    const Screen original = Snapshot();
    OpenTitled(" A ", 0x1E, 0x1F, 10, 5, 50, 15);
    display::WriteText("text of A");
    // Damage A's border where B will lie, and its title, so that the redraw shows.
    display::WriteCell(45, 5, {'#', 0x07});
    display::WriteCell(50, 8, {'#', 0x07});
    // A's title starts at (10 + 50 - 3) / 2 + 1 = 29, so column 30 is its letter. B starts at
    // column 40 and never covers it, so only a redraw of A can mend this cell.
    display::WriteCell(30, 5, {'#', 0x07});
    // Taken after the damage and before B opens. The three mended cells are put in later, and
    // everything else, A's text included, must match as it stands.
    Screen expected = Snapshot();

    OpenTitled(" B ", 0x4F, 0x2E, 40, 3, 70, Rows() - 2);
    display::WriteText("text of B");
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{41, 4, 69, Rows() - 3}));

    EXPECT_EQ(CloseWindow(), 1);
    Put(expected, 45, 5, {H, 0x1F});
    Put(expected, 50, 8, {V, 0x1F});
    Put(expected, 30, 5, {'A', 0x1E});
    EXPECT_EQ(Snapshot(), expected);
    ExpectBorder(10, 5, 50, 15, 0x1F, " A ", 0x1E);
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{11, 6, 49, 14}));
    EXPECT_EQ(display::CursorColumn(), 1);
    EXPECT_EQ(display::CursorRow(), 1);
    // Closing leaves the text attribute as B had it, so A's frame has to be drawn from the
    // attributes kept with A.
    EXPECT_EQ(display::TextAttribute(), 0x2E);

    EXPECT_EQ(CloseWindow(), 0);
    EXPECT_EQ(Snapshot(), original);
    EXPECT_EQ(ConsoleWindow(), WholeScreen());
    EXPECT_EQ(display::TextAttribute(), 0x2E);
}

TEST_P(NestingTest, ThreeWindowsCloseInReverseOrder) {
    FillWithPattern();
    std::vector<Screen> before;
    for (uint8_t i = 0; i < 3; ++i) {
        before.push_back(Snapshot());
        // The windows step 10 columns right and 2 rows down: 5,2 to 40,12, then 15,4 to 50,14,
        // then 25,6 to 60,16. Each covers part of the one before, so closing has overlapped frames
        // to restore.
        ASSERT_TRUE(OpenWindow(uint8_t(5 + 10 * i), uint8_t(2 + 2 * i), uint8_t(40 + 10 * i),
                               uint8_t(12 + 2 * i), 1));
        EXPECT_EQ(toolkit.openWindowCount, i + 1);
    }
    // Each close gives back the screen as it was before that window opened, the frames of the
    // windows below drawn again as they were.
    for (int left = 2; left >= 0; --left) {
        // The count left is also the index of the snapshot to match: closing the third window
        // returns 2 and must bring back before[2], taken just before it opened.
        EXPECT_EQ(CloseWindow(), left);
        EXPECT_EQ(Snapshot(), before[left]);
    }
    EXPECT_EQ(ConsoleWindow(), WholeScreen());
}

// Runs every NestingTest case once for each entry of ScreenCases.
INSTANTIATE_TEST_SUITE_P(
    Screens, NestingTest,
    ::testing::ValuesIn(ScreenCases), ScreenCaseName);

TEST_F(WindowTest, CloseWithNothingOpenChangesNothing) {
    FillWithPattern();
    // A window and cursor away from their defaults, so that a close which reset either of them
    // would show.
    display::SetWindow(5, 5, 20, 10);
    display::MoveCursor(3, 4);
    const Screen before = Snapshot();
    EXPECT_EQ(CloseWindow(), 0);
    EXPECT_EQ(CloseWindow(), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{5, 5, 20, 10}));
    EXPECT_EQ(display::CursorColumn(), 3);
    EXPECT_EQ(display::CursorRow(), 4);
}

TEST_F(WindowTest, SmallestWindowHasNoInteriorSoTheConsoleKeepsTheWholeScreen) {
    FillWithPattern();
    const Screen before = Snapshot();
    // Rows 5 and 6 are both border, so the interior would run from row 6 up to row 5. The window
    // still counts as open and has to be closed.
    ASSERT_TRUE(OpenWindow(10, 5, 12, 6, 1));
    EXPECT_EQ(TextAt(10, 5, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(TextAt(10, 6, 3), "\xC0\xC4\xD9");
    EXPECT_EQ(ConsoleWindow(), WholeScreen());
    EXPECT_EQ(toolkit.openWindowCount, 1);
    EXPECT_EQ(CloseWindow(), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(WindowTest, TooNarrowAWindowStillSavesClearsAndGivesBackItsCells) {
    FillWithPattern();
    display::TextAttribute() = 0x30;
    const Screen before = Snapshot();
    // Two columns leave no room between the side edges, yet the open succeeds and must be paired
    // with a close like any other.
    ASSERT_TRUE(OpenWindow(10, 5, 11, 8, 1));
    // No frame: the rectangle is blank and the message stands at the top-left of the screen.
    for (int y = 5; y <= 8; ++y) EXPECT_EQ(TextAt(10, y, 2), "  ");
    EXPECT_EQ(TextAt(1, 1, 16), "Bad parameter(s)");
    EXPECT_EQ(toolkit.openWindowCount, 1);
    EXPECT_EQ(CloseWindow(), 0);
    // Only the window's own cells are compared, because the message in row 1 lies outside the
    // saved rectangle and stays after the close.
    for (int y = 5; y <= 8; ++y)
        for (int x = 10; x <= 11; ++x) EXPECT_EQ(At(x, y), before[(y - 1) * 80 + x - 1]);
}

TEST_F(WindowTest, APlainWindowOfOneRowIsAllInteriorAndGivesBackItsCells) {
    FillWithPattern();
    const Screen original = Snapshot();
    OpenTitled(" A ", 0x1E, 0x1F, 10, 5, 50, 15);
    const Screen underPlain = Snapshot();
    display::TextAttribute() = 0x70;
    ASSERT_TRUE(OpenPlainWindow(1, 1, 80, 1));
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(At(x, 1), (display::Cell{' ', 0x70})) << x;
    // Without a border the interior is the whole rectangle, which is why a single row is enough
    // here.
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{1, 1, 80, 1}));
    EXPECT_EQ(toolkit.openWindowCount, 2);
    // A second plain window over the frame of A: closing it draws A's frame again.
    ASSERT_TRUE(OpenPlainWindow(20, 5, 20, 5));
    EXPECT_EQ(At(20, 5), (display::Cell{' ', 0x70}));
    EXPECT_EQ(CloseWindow(), 2);
    // The console window goes back to the plain window next below, not to A, although A's frame
    // was the one covered.
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{1, 1, 80, 1}));
    EXPECT_EQ(CloseWindow(), 1);
    EXPECT_EQ(Snapshot(), underPlain);
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{11, 6, 49, 14}));
    EXPECT_EQ(CloseWindow(), 0);
    EXPECT_EQ(Snapshot(), original);
}

TEST_F(WindowTest, APlainWindowOffTheScreenIsRefused) {
    FillWithPattern();
    const Screen before = Snapshot();
    // In turn: column 0, column 81, columns reversed, rows reversed.
    const std::array<std::array<uint8_t, 4>, 4> corners = {
        {{0, 1, 80, 1}, {1, 1, 81, 1}, {5, 1, 4, 1}, {1, 3, 80, 2}}};
    for (const auto& [x1, y1, x2, y2] : corners) {
        EXPECT_FALSE(OpenPlainWindow(x1, y1, x2, y2));
        // Each refused open is paired with its own close, which returns 0 as there is no window
        // below.
        EXPECT_EQ(CloseWindow(), 0);
    }
    EXPECT_EQ(Snapshot(), before);
    // Both corners are in the first row below the screen, so they are in order and only the row
    // itself is out of range.
    EXPECT_FALSE(OpenPlainWindow(1, uint8_t(Rows() + 1), 80, uint8_t(Rows() + 1)));
    EXPECT_EQ(CloseWindow(), 0);
}

TEST_F(WindowTest, TitleAndAttributeAreTakenAtOpening) {
    std::string title = "First";
    OpenTitled(title, 0x1E, 0x17, 10, 5, 50, 15);
    // The new text has the same length as the old, so a window that only pointed at the caller's
    // string would draw "Later" when its frame is redrawn.
    title = "Later";
    OpenTitled("Second", 0x4F, 0x70, 20, 8, 60, 20);
    // Differs from both windows' attributes, so a frame redrawn in the current one would not match
    // 0x17.
    display::TextAttribute() = 0x07;
    EXPECT_EQ(CloseWindow(), 1);
    ExpectBorder(10, 5, 50, 15, 0x17, "First", 0x1E);
}

TEST_F(WindowTest, CursorShapes) {
    HideCursor();
    EXPECT_EQ(pc::Video().cursorStart, 0x14);
    EXPECT_EQ(pc::Video().cursorEnd, 0);
    EXPECT_TRUE(pc::Video().CursorHidden());
    ShowCursor();
    EXPECT_EQ(pc::Video().cursorStart, 12);
    EXPECT_EQ(pc::Video().cursorEnd, 13);
    EXPECT_FALSE(pc::Video().CursorHidden());
}

}  // namespace
}  // namespace ui::testing
