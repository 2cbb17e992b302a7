// A window that cannot be opened (no memory for its record, corners that make no window) leaves
// everything as it was, and its CloseWindow leaves the windows that did open alone.
#include "dialog_fixture.h"
#include "failing_allocation.h"

namespace ui::testing {
namespace {

std::string Text(const Screen& screen) {
    std::string text;
    for (const display::Cell& cell : screen) text += {char(cell.character), char(cell.attribute)};
    return text;
}

class RefusedOpenTest : public DialogTest {
  protected:
    // What a refused open must leave as it was. Closing a real window puts the cursor at the
    // top-left of the window below, so the cursor is compared only where nothing was closed.
    struct State {
        Screen screen;
        std::array<int, 4> window;
        uint8_t attribute, count;
        bool operator==(const State&) const = default;
        friend void PrintTo(const State& s, std::ostream* os) {
            *os << "window " << s.window[0] << "," << s.window[1] << "-" << s.window[2] << ","
                << s.window[3] << " attribute " << int(s.attribute) << " windows open "
                << int(s.count) << " screen hash " << std::hash<std::string>()(Text(s.screen));
        }
    };
    struct StateAndCursor {
        State state;
        std::pair<uint8_t, uint8_t> cursor;
        bool operator==(const StateAndCursor&) const = default;
        friend void PrintTo(const StateAndCursor& s, std::ostream* os) {
            PrintTo(s.state, os);
            *os << " cursor " << int(s.cursor.first) << "," << int(s.cursor.second);
        }
    };
    static State Now() {
        return {Snapshot(), ConsoleWindow(), display::TextAttribute(), toolkit.openWindowCount};
    }
    static StateAndCursor NowWithCursor() {
        return {Now(), {display::CursorColumn(), display::CursorRow()}};
    }
    // An outer window with some text in it, as a dialog would leave it.
    static void OpenOuter() {
        FillWithPattern();
        display::TextAttribute() = 0x17;
        ASSERT_TRUE(OpenWindow(5, 3, 60, 20, 1, {" Outer ", 0x1E}));
        display::WriteText("outer text");
    }
};

TEST_F(RefusedOpenTest, NoMemoryForTheRecordChangesNothing) {
    OpenOuter();
    const StateAndCursor before = NowWithCursor();
    // Fail the first allocation of the open, then the second, ... until the open needs no more.
    int failures = 0;
    for (int n = 0;; ++n) {
        ASSERT_LT(n, 10) << "the open never succeeded";
        FailAllocationsFrom(n);
        // A title too long to keep in place needs memory of its own.
        const bool opened = OpenWindow(20, 8, 50, 15, 1, {"A title that needs memory"});
        StopFailingAllocations();
        if (RefusedAllocations() == 0) {
            EXPECT_TRUE(opened);
            break;
        }
        SCOPED_TRACE(n);
        ++failures;
        EXPECT_FALSE(opened);
        EXPECT_EQ(NowWithCursor(), before);
        // The dialog goes on and closes its window that never was: the outer one stays.
        EXPECT_EQ(CloseWindow(), 1);
        EXPECT_EQ(NowWithCursor(), before);
    }
    EXPECT_GE(failures, 2) << "the record and its cells are two allocations at least";
    EXPECT_EQ(CloseWindow(), 1);
    EXPECT_EQ(Now(), before.state);
}

TEST_F(RefusedOpenTest, CornersThatMakeNoWindowOnTheScreenAreRefused) {
    struct Case {
        const char* why;
        uint8_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"columns reversed", 40, 8, 20, 15}, {"rows reversed", 20, 15, 40, 8},
        {"one column", 20, 8, 20, 15},       {"one row", 20, 8, 40, 8},
        {"column 0", 0, 8, 40, 15},          {"row 0", 20, 0, 40, 15},
        {"past column 80", 70, 8, 81, 15},   {"past the last row", 20, 20, 40, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PowerOn(pc::Adapter::Vga);
        OpenOuter();
        const StateAndCursor before = NowWithCursor();
        EXPECT_FALSE(OpenWindow(c.x1, c.y1, c.x2, c.y2, 1));
        EXPECT_EQ(NowWithCursor(), before);
        EXPECT_EQ(CloseWindow(), 1);
        EXPECT_EQ(NowWithCursor(), before);
    }
}

TEST_F(RefusedOpenTest, PairingHoldsAcrossWindowsOpenedAboveARefusedOne) {
    OpenOuter();
    const State outerOnly = Now();
    EXPECT_FALSE(OpenWindow(30, 8, 20, 15, 1));  // refused
    ASSERT_TRUE(OpenWindow(10, 5, 40, 12, 1));
    EXPECT_FALSE(OpenWindow(30, 8, 20, 15, 1));  // refused above the inner one
    EXPECT_EQ(toolkit.openWindowCount, 2);

    EXPECT_EQ(CloseWindow(), 2);  // the second refused one
    EXPECT_EQ(toolkit.openWindowCount, 2);
    EXPECT_EQ(CloseWindow(), 1);  // the inner window
    EXPECT_EQ(Now(), outerOnly);
    EXPECT_EQ(CloseWindow(), 1);  // the first refused one
    EXPECT_EQ(Now(), outerOnly);
    EXPECT_EQ(CloseWindow(), 0);  // the outer window
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{1, 1, 80, 25}));
    EXPECT_EQ(CloseWindow(), 0);
}

}  // namespace
}  // namespace ui::testing
