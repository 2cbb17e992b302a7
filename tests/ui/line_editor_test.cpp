// The line editor: every key of its two tables, the offered text, the full line, Escape.
#include <cctype>
#include <map>

#include "dialog_fixture.h"
#include "ui/dialog_keys.h"
#include "ui/line_editor.h"

namespace ui::testing {
namespace {

// Keys are queued on the host before EditLine is called, since it returns only once it has read
// Enter or Escape. What the screen shows in between is caught by the host.beforeKey hook, which
// runs ahead of a key event.
class LineEditorTest : public DialogTest {
  protected:
    static constexpr int WindowLeft = 11, WindowTop = 6;  // interior of the dialog window
    // Relative to the window and counted from 1, so the line starts at screen column 11 + 4 - 1 =
    // 14 and row 6 + 3 - 1 = 8.
    static constexpr uint8_t X0 = 4, Y0 = 3;              // where the line starts in it

    // Tests that loop over cases call this again themselves, to give each case a fresh pattern,
    // window and cursor. The cursor is placed after OpenWindow because X0 and Y0 are positions
    // inside that window.
    void SetUp() override {
        DialogTest::SetUp();
        FillWithPattern();
        display::TextAttribute() = 0x1F;
        ASSERT_TRUE(OpenWindow(WindowLeft - 1, WindowTop - 1, 60, 15, 1));
        display::MoveCursor(X0, Y0);
    }

    // Keys written as text: a character is typed, <Name> is that key, ^A is Ctrl with A.
    void Keys(std::string_view keys) {
        // Scan code, and whether the key is sent as an extended one. A name not listed here makes
        // at() throw, which fails the test rather than skipping the key.
        static const std::map<std::string_view, std::pair<uint8_t, bool>> named = {
            {"Enter", {scan::Enter, false}},  {"Esc", {scan::Esc, false}},
            {"BS", {scan::Backspace, false}}, {"Tab", {scan::Tab, false}},
            {"F1", {scan::F1, false}},        {"Home", {scan::Home, true}},
            {"End", {scan::End, true}},       {"Left", {scan::Left, true}},
            {"Right", {scan::Right, true}},   {"Del", {scan::Del, true}},
            {"Up", {scan::Up, true}},
        };
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == '<') {
                const size_t end = keys.find('>', i);
                const auto [scan, extended] = named.at(keys.substr(i + 1, end - i - 1));
                host.Tap(scan, extended);
                // Leaves i on the '>', and the loop's own step passes it: for "<BS>x" i goes from
                // 0 to 3, then to the x at 4.
                i = end;
            } else if (keys[i] == '^') {
                host.Press(scan::Ctrl);
                // The letter is typed in lower case while Ctrl is down, so ^A sends the key of
                // 'a'. The increment steps over the letter, which would otherwise be typed a
                // second time.
                host.Type(std::string(1, char(std::tolower(keys[++i]))));
                host.Release(scan::Ctrl);
            } else {
                host.Type(keys.substr(i, 1));
            }
        }
    }
    // The line's row on the screen, from the line's start, `length` cells.
    static std::string Shown(int length) {
        // One is taken off each sum because both the window's corner and the position in it count
        // from 1.
        return TextAt(WindowLeft + X0 - 1, WindowTop + Y0 - 1, length);
    }
    static uint8_t ShownAttribute(int offset) {
        return At(WindowLeft + X0 - 1 + offset, WindowTop + Y0 - 1).attribute;
    }
};

// One call of EditLine: the offer and limit it gets, the keys waiting for it, and the text and
// number of beeps that must come out.
struct EditCase {
    const char* name;
    std::string initial;
    uint8_t maxLength;
    std::string keys;
    std::string result;
    int beeps;
};

const std::string Twenty = "ABCDEFGHIJKLMNOPQRST";

// The first key decides about the offer: a character replaces it, while an editing key keeps it
// and an ignored key leaves the question open or the text as it was. A full line refuses a
// character at its end with a beep, but inside it the last character drops off: x typed at the
// start of "ABCD" with limit 4 gives "xABC" and no beep. Past a limit of 3, the d and e of "abcde"
// beep once each.
const EditCase EditCases[] = {
    {"Enter at once keeps the offer", "Player 1", 13, "<Enter>", "Player 1", 0},
    {"a letter first replaces the offer", "Player 1", 13, "X<Enter>", "X", 0},
    {"Backspace first", "Player 1", 13, "<BS><Enter>", "Player ", 0},
    {"a longer offer is cut", Twenty, 13, "<Enter>", Twenty.substr(0, 13), 0},
    {"Escape first", "Player 1", 13, "<Esc>", "", 0},
    {"Escape after editing", "Player 1", 13, "<Home>ab<Esc>", "", 0},
    {"Escape after replacing", "Player 1", 13, "X<Esc>", "", 0},
    {"Delete at the end", "Player 1", 13, "<Left><Right><Del><Enter>", "Player 1", 0},
    {"Backspace at the start", "Player 1", 13, "<Home><BS><Enter>", "Player 1", 0},
    {"Delete at the start", "Player 1", 13, "<Home><Del><Enter>", "layer 1", 0},
    {"Backspace inside", "abc", 13, "<Left><BS><Enter>", "ac", 0},
    {"Left stops at the start", "abc", 13, "<Home><Left>X<Enter>", "Xabc", 0},
    {"Right stops at the end", "abc", 13, "<Left><Right><Right>X<Enter>", "abcX", 0},
    {"insert, then End", "abc", 13, "<Home><Right>X<End>Y<Enter>", "aXbcY", 0},
    {"Left first then insert", "abc", 13, "<Left>X<Enter>", "abXc", 0},
    {"typed at the end of a full line", "ABCD", 4, "<Left><Right>x<Enter>", "ABCD", 1},
    {"typed inside a full line", "ABCD", 4, "<Home>x<Enter>", "xABC", 0},
    {"typing past the limit", "", 3, "abcde<Enter>", "abc", 2},
    {"Right first keeps the offer", "abc", 13, "<Right>Z<Enter>", "abcZ", 0},
    {"End first keeps the offer", "abc", 13, "<End>Z<Enter>", "abcZ", 0},
    {"Delete first keeps the offer", "abc", 13, "<Del>Z<Enter>", "abcZ", 0},
    {"control codes and other keys first and later", "abc", 13,
     "<Tab>^A<F1><Up><Home><Tab>^A<F1><Up>Z<Enter>", "Zabc", 0},
    {"empty offer, Enter", "", 13, "<Enter>", "", 0},
    {"empty offer, Backspace and Delete", "", 13, "<BS><Del><Enter>", "", 0},
    {"limit 0 means 255", std::string(300, 'a'), 0, "<Enter>", std::string(255, 'a'), 0},
    {"a full 255-character line", std::string(255, 'a'), 0, "<Left><Right>b<Enter>",
     std::string(255, 'a'), 1},
};

TEST_F(LineEditorTest, EveryKey) {
    for (const EditCase& c : EditCases) {
        SCOPED_TRACE(c.name);
        // Starts the case afresh; the window it opens is closed again at the end of the round.
        SetUp();
        Keys(c.keys);
        EXPECT_EQ(EditLine(c.initial, c.maxLength), c.result);
        EXPECT_EQ(Beeps(), c.beeps);
        // Enter's release is still to come; after it, no key may be left unread.
        display::DelayMs(200);
        EXPECT_TRUE(host.keys.empty());
        EXPECT_FALSE(display::KeyWaiting());
        EXPECT_EQ(display::TextAttribute(), 0x1F);
        EXPECT_EQ(CloseWindow(), 0);
    }
}

TEST_F(LineEditorTest, OfferIsShownInInverseColours) {
    // Inverse means the two hex digits change places, background for foreground: 0x1F becomes
    // 0xF1.
    const std::pair<uint8_t, uint8_t> cases[] = {
        {0x1F, 0xF1}, {0x07, 0x70}, {0x70, 0x07}, {0x4E, 0xE4}};
    for (const auto& [attribute, inverse] : cases) {
        SCOPED_TRACE(int(attribute));
        display::TextAttribute() = attribute;
        display::MoveCursor(X0, Y0);
        std::string seen;
        std::vector<uint8_t> attributes;
        int cursor = 0;
        host.beforeKey = [&](const pc::KeyEvent&) {
            // Only the first event counts, Enter going down, when the offer is still untouched.
            // Later events would find the line already finished.
            if (!seen.empty()) return;
            seen = Shown(8);
            for (int i = 0; i < 8; ++i) attributes.push_back(ShownAttribute(i));
            cursor = display::CursorColumn();
        };
        Keys("<Enter>");
        EXPECT_EQ(EditLine("Player 1", 13), "Player 1");
        EXPECT_EQ(seen, "Player 1");
        EXPECT_EQ(attributes, std::vector<uint8_t>(8, inverse));
        // The cursor waits behind the eight characters of the offer, at window column 4 + 8 = 12.
        EXPECT_EQ(cursor, X0 + 8);
        EXPECT_EQ(display::TextAttribute(), attribute);
    }
}

TEST_F(LineEditorTest, TypingAtOnceClearsTheOfferToTheLineEnd) {
    std::string seen;
    std::vector<uint8_t> attributes;
    int cursor = 0;
    host.beforeKey = [&](const pc::KeyEvent& key) {
        // The hook also runs for the X, before it has been handled, so the screen is read only as
        // Enter goes down.
        if (key.scanCode != scan::Enter || key.released) return;
        // The line starts at screen column 14 and the frame stands at 60, which leaves 60 - 14 =
        // 46 cells.
        seen = Shown(60 - (WindowLeft + X0 - 1));  // to the window's right edge
        for (size_t i = 0; i < seen.size(); ++i) attributes.push_back(ShownAttribute(int(i)));
        cursor = display::CursorColumn();
    };
    Keys("X<Enter>");
    EXPECT_EQ(EditLine("Player 1", 13), "X");
    // The X and 45 blanks: clearing goes on past the old offer's end, and in the normal attribute
    // instead of the inverse one.
    EXPECT_EQ(seen, "X" + std::string(seen.size() - 1, ' '));
    EXPECT_EQ(attributes, std::vector<uint8_t>(seen.size(), 0x1F));
    EXPECT_EQ(cursor, X0 + 1);
}

TEST_F(LineEditorTest, EditedLineIsRewrittenWithATrailingBlankAndTheCursorAtTheEdit) {
    struct Case {
        const char* keys;  // then Enter
        std::string shown;
        int cursor;  // from the line's start
    };
    // After <Home><Del> seven characters are left. Delete's rewrite blanks the eighth cell, and
    // the ninth is still blank from the rewrite that Home caused.
    const Case cases[] = {
        {"<BS>", "Player  ", 7},  // Backspace first leaves the cursor after "Player "
        {"<Home>", "Player 1 ", 0},
        {"<Home><Del>", "layer 1  ", 0},
        {"<Left><Left>", "Player 1 ", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        std::string seen;
        // No expected cursor is -1, so a hook that was never reached cannot pass for the 0 of
        // <Home>.
        int cursor = -1;
        host.beforeKey = [&](const pc::KeyEvent& key) {
            if (key.scanCode != scan::Enter || key.released) return;
            seen = Shown(int(c.shown.size()));
            // The window column becomes an offset from the line's start, the measure the cases
            // use.
            cursor = display::CursorColumn() - X0;
        };
        Keys(c.keys);
        Keys("<Enter>");
        EditLine("Player 1", 13);
        EXPECT_EQ(seen, c.shown);
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(ShownAttribute(int(i)), 0x1F);
        EXPECT_EQ(cursor, c.cursor);
        CloseWindow();
    }
}

TEST_F(LineEditorTest, FullLineBeepIs750HertzFor20Milliseconds) {
    // Left and Right settle the offer first and bring the cursor back to the end. An x typed at
    // once would replace "ABCD" and make no beep.
    Keys("<Left><Right>x<Enter>");
    EXPECT_EQ(EditLine("ABCD", 4), "ABCD");
    // The speaker is switched on at 750 and off with 0, so the time between the two entries is the
    // length of the beep.
    ASSERT_EQ(host.tones, (std::vector<unsigned>{750, 0}));
    const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(host.toneTimes[1] -
                                                                              host.toneTimes[0]);
    // The bounds leave room around 20 ms for a delay that is not exact.
    EXPECT_GE(length.count(), 18);
    EXPECT_LE(length.count(), 25);
}

TEST_F(LineEditorTest, ExtendedKeysAreReadAsTheirScanCodes) {
    // The flag tells a scan code from a character and is not the host's extended flag: F1 is sent
    // as a plain key, yet comes back as its scan code with the flag set. Enter and Escape come
    // back as the characters 13 and 27.
    const std::pair<const char*, DialogKey> cases[] = {
        {"a", {'a', false}},          {"<Enter>", {13, false}},
        {"<Esc>", {27, false}},       {"<Home>", {scan::Home, true}},
        {"<Del>", {scan::Del, true}}, {"<F1>", {scan::F1, true}},
    };
    for (const auto& [keys, expected] : cases) {
        SCOPED_TRACE(keys);
        Keys(keys);
        EXPECT_EQ(ReadKeyWithScan(), expected);
    }
}

}  // namespace
}  // namespace ui::testing
