// The menu bar: which choice each way through its keys comes to, the screen and status line it
// gives back at every level, how it looks on a colour and a monochrome display, and a bar whose
// windows cannot be had.
#include <algorithm>
#include <sstream>

#include "dialog_fixture.h"
#include "failing_allocation.h"
#include "pc/keyboard_keys.h"
#include "ui/menu_bar.h"
#include "support/param_names.h"

namespace ui::testing {
namespace {

using testsupport::scan::MakeCode;
// The keys that open the menus together with Alt, which are told by their scan codes and not by a
// character.
constexpr uint8_t GKey = MakeCode("G"), VKey = MakeCode("V"), HKey = MakeCode("H");

// Three small menus: a separator and a key hint in the first, a marked item.
const std::vector<Menu> TestMenus = {
    {"Game", 'G', GKey,
     {{"Start", 'S', "F2", false, 1}, {"", 0, "", false, 0}, {"Quit", 'Q', "", true, 2}}},
    {"View", 'V', VKey,
     {{"Zoom", 'Z', "", false, 3}, {"Wide", 'W', "", false, 4}, {"Tall", 'T', "", false, 5}}},
    {"Help", 'H', HKey, {{"About", 'A', "", false, 6}}},
};

// Plan queues the keys, then Choose runs the bar over the three menus until one of them ends it.
// The result is the number in the chosen item's last field, or 0 when the bar is left without a
// choice.
class MenuBarTest : public DialogTest {
  protected:
    // Taps the keys of `keys`, blank-separated: a key by its name (Up, Esc, F10, ...), Alt+V, or
    // a single character, typed as it is.
    void Plan(std::string_view keys) {
        std::istringstream words{std::string(keys)};
        for (std::string word; words >> word;) {
            // The length is tested first, so a single letter is typed as a character and is not
            // looked up as a key name.
            if (word.size() == 1) {
                host.Type(word);
            } else if (word == "Alt+V") {
                // Alt is held around the whole tap of V, since the bar has to see both keys down
                // together.
                host.Press(scan::Alt);
                host.Tap(VKey);
                host.Release(scan::Alt);
            } else {
                const auto key = std::ranges::find(pc::KeyboardKeys, word, &pc::KeyboardKey::name);
                // An unknown name ends Plan here and marks the test as failed, but Choose still
                // goes on with the keys queued so far.
                ASSERT_NE(key, std::end(pc::KeyboardKeys)) << word;
                host.Tap(key->code.make, key->code.extended);
            }
        }
    }
    static MenuPosition Opening(uint8_t letter) { return MenuOpeningAt(TestMenus, letter); }
    // The position works both ways: the bar opens where it points and leaves in it where the
    // player was.
    int Choose(std::string_view keys, MenuPosition& position) {
        Plan(keys);
        return ChooseFromMenuBar(TestMenus, position);
    }
};

struct KeysCase {
    std::string_view keys;
    int choice;
    // Menu, item and whether the menu is pulled down, the first two counted from 0. The separator
    // counts as an item, so Quit is item 2 of the Game menu.
    MenuPosition after;
    int beeps = 0;
    // Found by the test library when it prints a parameter, so that a failing case shows its keys.
    friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }
};

class MenuKeysTest : public MenuBarTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(MenuKeysTest, ComesToItsChoice) {
    MenuPosition position = Opening(0);
    EXPECT_EQ(Choose(GetParam().keys, position), GetParam().choice);
    EXPECT_EQ(position, GetParam().after);
    EXPECT_EQ(Beeps(), GetParam().beeps);
    // The bar returns as Enter or Escape goes down, so that key's release may still be queued. A
    // press left over would mean that it returned too early.
    for (const pc::KeyEvent& left : host.keys) EXPECT_TRUE(left.released) << "a key left over";
}

// Moving to another menu starts at its first item: after "Right Down Right Left" Enter picks Zoom,
// not Wide. Escape goes from a pulled-down menu to the bar and from there out, while F10 leaves
// from either. On the bar, Enter or Down only pulls the menu down, so "Esc Right Enter Enter"
// needs its second Enter to choose. In "Esc q Home Esc" both q and Home beep, as neither does
// anything on the bar. "Down Esc F10" returns 0 but keeps item 2 in the position.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeysTest,
    ::testing::Values(
        KeysCase{"Enter", 1, {0, 0, true}},
        KeysCase{"Down Enter", 2, {0, 2, true}},  // over the separator
        KeysCase{"Up Enter", 2, {0, 2, true}},    // round to the last
        KeysCase{"Down Down Enter", 1, {0, 0, true}},
        KeysCase{"End Home Enter", 1, {0, 0, true}},
        KeysCase{"Right Down Enter", 4, {1, 1, true}},
        KeysCase{"Left Enter", 6, {2, 0, true}},  // round to the last menu
        KeysCase{"Right Down Right Left Enter", 3, {1, 0, true}},
        KeysCase{"q", 2, {0, 2, true}},
        KeysCase{"Q", 2, {0, 2, true}},
        KeysCase{"x z Enter", 1, {0, 0, true}, 2},  // letters of no item here
        KeysCase{"Alt+V t", 5, {1, 2, true}},
        KeysCase{"Esc Right Enter Enter", 3, {1, 0, true}},
        KeysCase{"Esc Right Right Down Enter", 6, {2, 0, true}},
        KeysCase{"Esc h a", 6, {2, 0, true}},
        KeysCase{"Esc Alt+V Enter", 3, {1, 0, true}},
        KeysCase{"Esc q Home Esc", 0, {0, 0, false}, 2},
        KeysCase{"Esc Esc", 0, {0, 0, false}},
        KeysCase{"F10", 0, {0, 0, true}},
        KeysCase{"Down Esc F10", 0, {0, 2, false}}),
                         testsupport::PrintedName);

TEST_F(MenuBarTest, OpensAtTheMenuOfItsLetter) {
    EXPECT_EQ(Opening(0), (MenuPosition{0, 0, true}));
    EXPECT_EQ(Opening('V'), (MenuPosition{1, 0, true}));
    EXPECT_EQ(Opening('H'), (MenuPosition{2, 0, true}));
    // A letter that no menu has opens the first one, as 0 does.
    EXPECT_EQ(Opening('X'), (MenuPosition{0, 0, true}));
}

TEST_F(MenuBarTest, AnotherCallOpensWhereThePlayerLeftIt) {
    MenuPosition position = Opening(0);
    EXPECT_EQ(Choose("Right Down Enter", position), 4);
    display::Cell wide{};
    // The View menu's frame starts at column 8 and row 2, so Wide, its second item, is in row 4
    // with its W at column 12. Each event overwrites the cell, so what counts is the last look
    // before the bar returns.
    host.beforeKey = [&](const pc::KeyEvent&) { wide = At(12, 4); };
    EXPECT_EQ(Choose("Enter", position), 4);
    EXPECT_EQ(wide, (display::Cell{'W', 0x2E})) << "Wide highlighted in the View menu";
}

class MenuScreenTest : public MenuBarTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // Takes the adapter and text mode from the case, in place of the setup the other tests of the
    // bar use. The number of rows may differ with them, so the test asks Rows() for it.
    void SetUp() override {
        PowerOn(GetParam().adapter);
        display::SetTextMode(GetParam().mode);
    }
    // Whether the cells of rows y1..y2 are those of `original`, but for the rectangle given.
    static bool SameOutside(const Screen& screen, const Screen& original, int y1, int y2,
                            std::array<int, 4> except = {0, 0, 0, 0}) {
        for (int y = y1; y <= y2; ++y)
            for (int x = 1; x <= pc::TextColumns; ++x) {
                // Positions start at 1, so the default rectangle of zeros contains no cell and the
                // whole of the rows is compared.
                const bool inside =
                    x >= except[0] && x <= except[2] && y >= except[1] && y <= except[3];
                const size_t i = size_t((y - 1) * pc::TextColumns + x - 1);
                if (!inside && screen[i] != original[i]) return false;
            }
        return true;
    }
};

TEST_P(MenuScreenTest, EveryLevelGivesBackTheScreenAndStatusLineUnderIt) {
    FillWithPattern();
    display::TextAttribute() = 0x1E;
    const Screen original = Snapshot();
    std::vector<Screen> screens;
    host.beforeKey = [&](const pc::KeyEvent& event) {
        // One screen for each key going down, taken before the bar handles it: the Game menu
        // before Right, the View menu before the first Escape, and the bare bar before the second.
        if (!event.released) screens.push_back(Snapshot());
    };
    MenuPosition position = Opening(0);
    EXPECT_EQ(Choose("Right Esc Esc", position), 0);
    // Has to stop the test on failure, because the checks below index the three screens.
    ASSERT_EQ(screens.size(), 3u);
    const int rows = Rows();
    // The Game menu, then the View menu pulled down (frame from column 8 to 17, rows 2 to 6):
    // the rest of the screen is as it was.
    EXPECT_TRUE(SameOutside(screens[0], original, 2, rows - 1, {2, 2, 16, 6}));
    // Columns 2 to 7 belonged to the Game menu and lie outside this rectangle, so this also shows
    // that its cells were given back before View was drawn.
    EXPECT_TRUE(SameOutside(screens[1], original, 2, rows - 1, {8, 2, 17, 6}));
    // Without this, a View menu that was never drawn would pass the check above.
    EXPECT_FALSE(SameOutside(screens[1], original, 2, 6));
    // Back on the bar: every cell but the bar's and the status line's.
    EXPECT_TRUE(SameOutside(screens[2], original, 2, rows - 1));
    std::string status;
    for (int x = 1; x <= 7; ++x)
        status += char(screens[2][size_t((rows - 1) * pc::TextColumns + x - 1)].character);
    EXPECT_EQ(status, "\x1B\x1A-Menu");
    // Closed: everything, and the console window and attribute as they were.
    EXPECT_EQ(Snapshot(), original);
    EXPECT_EQ(toolkit.openWindowCount, 0);
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{1, 1, 80, rows}));
    EXPECT_EQ(display::TextAttribute(), 0x1E);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreenTest,
    ::testing::ValuesIn(ScreenCases), ScreenCaseName);

// The attributes of plain text, of the marked letter in it, of the highlighted entry and of the
// letter in that.
struct LooksCase {
    pc::Adapter adapter;
    uint8_t normal, letter, selected, selectedLetter;
    friend void PrintTo(const LooksCase& c, std::ostream* os) {
        *os << (c.adapter == pc::Adapter::Mono ? "Mono" : c.adapter == pc::Adapter::Cga ? "Cga" : "Vga");
    }
};

class MenuLooksTest : public MenuBarTest, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(MenuLooksTest, BarAndPullDownInTheDisplaysLooks) {
    PowerOn(GetParam().adapter);
    const LooksCase& looks = GetParam();
    Screen open;
    // Keeps the screen before the first key, with the Game menu down and Start highlighted. By the
    // time Choose returns, the bar has been taken away again.
    host.beforeKey = [&](const pc::KeyEvent&) { if (open.empty()) open = Snapshot(); };
    MenuPosition position = Opening(0);
    Choose("F10", position);
    auto at = [&](int x, int y) { return open[size_t((y - 1) * pc::TextColumns + x - 1)]; };
    auto text = [&](int x, int y, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += char(at(x + i, y).character);
        return s;
    };
    // After one blank each title takes its name and a blank on either side: Game has columns 2 to
    // 7, View 8 to 13 and Help 14 to 19. The frame of a pulled-down menu starts in the first
    // column of its title.
    EXPECT_EQ(text(1, 1, 20), "  Game  View  Help  ");
    EXPECT_EQ(text(2, 2, 15), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    // The item's text starts at column 6, leaving room for the mark at column 4 that Quit shows
    // two rows below.
    EXPECT_EQ(text(2, 3, 15), "\xB3   Start  F2 \xB3");
    EXPECT_EQ(text(2, 4, 15), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
    EXPECT_EQ(text(2, 5, 15), "\xB3 \xFB Quit      \xB3");
    EXPECT_EQ(text(2, 6, 15), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    struct Expected {
        int x, y;
        uint8_t attribute;
    };
    // The highlight fills the inside of the frame, columns 3 to 15, including the key hint, while
    // the frame at 2 and 16 keeps the normal attribute. On the bar it covers the blanks around
    // Game too. Quit's mark is plain and only its Q has the letter's attribute.
    const Expected cells[] = {
        {1, 1, looks.normal},  {2, 1, looks.selected}, {3, 1, looks.selectedLetter},
        {4, 1, looks.selected}, {7, 1, looks.selected}, {8, 1, looks.normal},
        {9, 1, looks.letter},  {10, 1, looks.normal},  {80, 1, looks.normal},
        {2, 3, looks.normal},  {3, 3, looks.selected}, {6, 3, looks.selectedLetter},
        {7, 3, looks.selected}, {14, 3, looks.selected}, {15, 3, looks.selected},
        {4, 5, looks.normal},  {6, 5, looks.letter},   {7, 5, looks.normal},
        {2, 4, looks.normal},  {16, 4, looks.normal},
    };
    for (const Expected& cell : cells)
        EXPECT_EQ(at(cell.x, cell.y).attribute, cell.attribute) << cell.x << "," << cell.y;
    EXPECT_EQ(at(1, Rows()).attribute, 0x70) << "the status line";
}

INSTANTIATE_TEST_SUITE_P(Adapters, MenuLooksTest,
                         ::testing::Values(LooksCase{pc::Adapter::Vga, 0x70, 0x74, 0x2F, 0x2E},
                                           LooksCase{pc::Adapter::Cga, 0x70, 0x74, 0x2F, 0x2E},
                                           LooksCase{pc::Adapter::Mono, 0x70, 0x0F, 0x07, 0x0F}),
                         testsupport::PrintedName);

TEST_F(MenuBarTest, WithoutMemoryForItsWindowsTheBarStillChoosesAndLeavesTheScreenAlone) {
    FillWithPattern();
    display::TextAttribute() = 0x17;
    // Opened while memory can still be had, so that there is an outer window for the bar to leave
    // as it was.
    ASSERT_TRUE(OpenWindow(5, 5, 60, 20, 1));
    const Screen before = Snapshot();
    MenuPosition position = Opening(0);
    // Planned before the failures begin, as splitting the words and queuing the keys may need
    // memory themselves. The keys go to View, up to the bar, on to Help, pull it down and choose
    // About, which is 6.
    Plan("Right Esc Right Down Enter");
    FailAllocationsFrom(0);
    const int choice = ChooseFromMenuBar(TestMenus, position);
    // Ended before the checks, since taking a snapshot and reporting a failure need memory as
    // well.
    StopFailingAllocations();
    EXPECT_EQ(choice, 6);
    // Shows that the bar did ask for memory and was refused; otherwise the test would prove
    // nothing about doing without.
    EXPECT_GT(RefusedAllocations(), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(toolkit.openWindowCount, 1) << "the outer window stays open";
    // The inside of the outer window's frame, one cell in from 5, 5 and 60, 20.
    EXPECT_EQ(ConsoleWindow(), (std::array<int, 4>{6, 6, 59, 19}));
}

}  // namespace
}  // namespace ui::testing
