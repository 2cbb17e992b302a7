// The BIOS keyboard through WaitForKey and KeyWaiting, and line input with its echo.
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace display {
namespace {

namespace scan = testsupport::scan;
using ConsoleInput = DisplayTest;

// Lets every queued key event in, then reads the buffer empty.
std::vector<uint8_t> ReadAllKeys(testsupport::FakeHost& host) {
    while (!host.keys.empty()) pc::Poll();
    // One key press may add two entries, since an extended key arrives as 0 and then its scan
    // code. All events are let in first so that the loop does not stop early at a key still
    // queued.
    std::vector<uint8_t> keys;
    while (KeyWaiting()) keys.push_back(WaitForKey());
    return keys;
}

TEST_F(ConsoleInput, ExtendedKeysGiveZeroAndThenTheirScanCode) {
    const struct {
        const char* name;
        uint8_t code;
        bool extended;
        std::vector<uint8_t> read;
    } cases[] = {
        {"grey Left", scan::Left, true, {0, 0x4B}},
        {"grey Up", scan::Up, true, {0, 0x48}},
        {"grey Del", scan::Del, true, {0, 0x53}},
        {"F1", scan::F1, false, {0, 0x3B}},
        {"keypad 4 with Num Lock", scan::Left, false, {'4'}},
        {"Enter", scan::Enter, false, {13}},
        {"Esc", scan::Esc, false, {27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(pc::Adapter::Vga);
        host.Tap(c.code, c.extended);
        EXPECT_EQ(ReadAllKeys(host), c.read);
    }
}

// A caller that reads 0 has to read once more to get the whole key, and may rely on KeyWaiting to
// say so.
TEST_F(ConsoleInput, KeyWaitingHoldsBetweenTheZeroAndTheScanCode) {
    host.Tap(scan::Right, true);
    EXPECT_EQ(WaitForKey(), 0);
    EXPECT_TRUE(KeyWaiting());  // the buffer is empty, but the scan code is still to come
    EXPECT_EQ(WaitForKey(), 0x4D);
    EXPECT_FALSE(KeyWaiting());
}

// Caps Lock changes on its press, not on its release, and affects letters only, so '1' stays '1'.
// With Shift held as well the two cancel out and give 'a'.
TEST_F(ConsoleInput, ShiftAndCapsLockTranslateAsOnAUsKeyboard) {
    const struct {
        const char* name;
        std::vector<std::pair<uint8_t, bool>> events;  // scan code, released
        uint8_t character;
    } cases[] = {
        {"a", {{0x1E, false}, {0x1E, true}}, 'a'},
        {"Shift a",
         {{scan::LeftShift, false}, {0x1E, false}, {0x1E, true}, {scan::LeftShift, true}},
         'A'},
        {"right Shift a", {{scan::RightShift, false}, {0x1E, false}, {0x1E, true}}, 'A'},
        {"Caps Lock a", {{scan::CapsLock, false}, {scan::CapsLock, true}, {0x1E, false}}, 'A'},
        {"Caps Lock Shift a",
         {{scan::CapsLock, false}, {scan::CapsLock, true}, {scan::LeftShift, false}, {0x1E, false}},
         'a'},
        {"Caps Lock twice a",
         {{scan::CapsLock, false},
          {scan::CapsLock, true},
          {scan::CapsLock, false},
          {scan::CapsLock, true},
          {0x1E, false}},
         'a'},
        {"Caps Lock 1", {{scan::CapsLock, false}, {scan::CapsLock, true}, {0x02, false}}, '1'},
        {"Shift 1", {{scan::LeftShift, false}, {0x02, false}}, '!'},
        {"Shift released before a",
         {{scan::LeftShift, false}, {scan::LeftShift, true}, {0x1E, false}},
         'a'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start is needed since some rows end with Shift held or Caps Lock on. The right
        // Shift left down by one row would turn the 'A' expected by the next into 'a'.
        Start(pc::Adapter::Vga);
        // Events are queued one by one rather than through Tap, so that a key can be pressed while
        // another is still held.
        for (auto [code, released] : c.events) host.keys.push_back({code, false, released, 0});
        // Exactly one byte is expected, so Shift and Caps Lock must put nothing into the buffer
        // themselves.
        EXPECT_EQ(ReadAllKeys(host), std::vector<uint8_t>{c.character});
    }
}

TEST_F(ConsoleInput, AFullBiosBufferKeepsTheFirstFifteenKeysInOrder) {
    // Twenty letters for a ring of 16 entries, which keeps one entry free to tell full from empty.
    // That leaves 'a' to 'o' to be read, and 'p' to 't' are dropped.
    const std::string typed = "abcdefghijklmnopqrst";
    host.Type(typed);
    // Let every key come in before anything is read.
    while (!host.keys.empty()) pc::Poll();
    std::string read;
    while (KeyWaiting()) read.push_back(char(WaitForKey()));
    EXPECT_EQ(read, typed.substr(0, 15));
    // The five keys that found it full never come; the next key after them does.
    host.Type("z");
    EXPECT_EQ(WaitForKey(), 'z');
    EXPECT_FALSE(KeyWaiting());
}

// A prompt on row 3, then a line typed after it.
class LineInput : public DisplayTest {
  protected:
    // The dots in the expected texts are cells of the filled background that were never written,
    // while a blank is a cell that backspace erased. The typed text must end in a line break,
    // which is what finishes the line.
    std::string Read(std::string_view typed, uint8_t max) {
        FillScreen(25);
        MoveCursor(1, 3);
        WriteText("Name: ");
        host.Type(typed);
        return ReadLineText(max);
    }
};

// The limit cuts what is returned, not what is echoed: with a limit of 5, "HELLO WORLD" appears
// whole and "HELLO" comes back. In "AB\b\b\bC" the third backspace finds nothing to erase, C lands
// where A was, and B's cell stays blank.
TEST_F(LineInput, EchoesTheLineAndKeepsItsFirstMaxCharacters) {
    const struct {
        std::string typed;
        uint8_t max;
        std::string returned, echoed;
    } cases[] = {
        {"HELLO\n", 10, "HELLO", "Name: HELLO...."},
        {"HELLO WORLD\n", 5, "HELLO", "Name: HELLO WORLD.."},
        {"ABC\bD\n", 10, "ABD", "Name: ABD......"},
        {"\b\bX\n", 10, "X", "Name: X........"},  // nothing to take back: the prompt stays
        {"AB\b\b\bC\n", 10, "C", "Name: C ......."},
        {"a b!\n", 10, "a b!", "Name: a b!....."},
        {"\n", 10, "", "Name: ........."},
        {"XYZ\n", 0, "", "Name: XYZ......"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Start(pc::Adapter::Vga);
        EXPECT_EQ(Read(c.typed, c.max), c.returned);
        // The expected text runs past the typed one, so its trailing dots show that nothing was
        // written beyond it.
        EXPECT_EQ(ScreenText(1, 3, int(c.echoed.size())), c.echoed);
        EXPECT_EQ(ScreenCursor(), std::make_pair(1, 4));  // Enter went to the next line
    }
}

TEST_F(LineInput, IgnoresExtendedAndControlKeys) {
    FillScreen(25);
    MoveCursor(1, 3);
    host.Type("A");
    // Left arrives as 0 and 0x4B, F1 as 0 and 0x3B. Skipping only the zero would put 'K' and ';'
    // into the line, so the byte after it has to go too.
    host.Tap(scan::Left, true);
    host.Tap(scan::F1);
    host.Tap(scan::Esc);
    host.Tap(scan::Tab);
    host.Type("B\n");
    EXPECT_EQ(ReadLineText(10), "AB");
    EXPECT_EQ(ScreenText(1, 3, 3), "AB.");
}

TEST_F(LineInput, AcceptsUpTo255CharactersAndReturnsTheFirstMax) {
    FillScreen(25);
    MoveCursor(1, 1);
    // Of the 260 characters 255 are taken: three full rows of 80 make 240, and the other 15 end on
    // row 4, where column 16 is still background. Enter then goes to row 5.
    host.Type(std::string(260, 'a') + "\n");
    EXPECT_EQ(ReadLineText(255), std::string(255, 'a'));
    EXPECT_EQ(ScreenText(1, 3, 80), std::string(80, 'a'));
    EXPECT_EQ(ScreenText(1, 4, 16), std::string(15, 'a') + ".");
    EXPECT_EQ(ScreenCursor(), std::make_pair(1, 5));
}

TEST_F(LineInput, EchoWrapsInTheWindowAndBackspaceFollowsItBack) {
    FillScreen(25);
    // The window is 5 columns wide, so A to E fill row 6 and F goes to row 7. The first backspace
    // erases F, and the second steps back up to column 15 and erases E. The texts are read one
    // column wider on each side to show that the echo stays inside.
    SetWindow(11, 6, 15, 8);
    host.Type("ABCDEF\b\b\n");
    EXPECT_EQ(ReadLineText(10), "ABCD");
    EXPECT_EQ(ScreenText(10, 6, 7), ".ABCD .");
    EXPECT_EQ(ScreenText(10, 7, 7), ". .....");
    EXPECT_EQ(ScreenCursor(), std::make_pair(11, 7));
}

TEST_F(LineInput, EnterOnTheBottomRowScrolls) {
    FillScreen(25);
    // There is no row below, so Enter moves everything up by one: the line ends on row 24, and the
    // new bottom row is blanks rather than background dots.
    MoveCursor(1, 25);
    host.Type("XY\n");
    EXPECT_EQ(ReadLineText(10), "XY");
    EXPECT_EQ(ScreenText(1, 24, 3), "XY.");
    EXPECT_EQ(ScreenText(1, 25, 80), std::string(80, ' '));
    EXPECT_EQ(ScreenCursor(), std::make_pair(1, 25));
}

}  // namespace
}  // namespace display
