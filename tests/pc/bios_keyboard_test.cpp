/*
 * Checks the keyboard side of the BIOS: key events from the fake host come in through Halt, are
 * translated into words of scan code and character, and wait in a ring buffer in the BIOS data
 * area until INT 16h takes them. Shift and lock state lives in the PC and carries over from one
 * event to the next, so the tables of cases power the PC on again before each case. The later
 * tests look at the buffer's limit, its pointers in memory and the wait for a key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

using testsupport::Press;
using testsupport::Release;

class BiosKeyboard : public ::testing::Test {
protected:
    void SetUp() override { PowerOn(host); }

    // Delivers each event in its own Halt, as a person's fingers would.
    void Keys(const std::vector<KeyEvent>& events) {
        for (const KeyEvent& e : events) host.At(host.now, e);
        for (size_t i = 0; i < events.size(); ++i) Halt();
    }
    // Takes the oldest key out of the buffer: scan code in the high byte, character in the low. On
    // an empty buffer it waits for a key, so tests look with KeyWaiting first unless a key is sure
    // to come.
    uint16_t ReadKey() {
        Registers r;
        r.set_ah(0x00);
        Int16(r);
        return r.ax;
    }
    // Function 1 looks without taking, so it can be asked repeatedly before ReadKey. The zero flag
    // is clear when a key waits.
    bool KeyWaiting() {
        Registers r;
        r.set_ah(0x01);
        Int16(r);
        return !r.zero;
    }
    testsupport::FakeHost host;
};

struct Typed {
    const char* what;
    std::vector<KeyEvent> events;
    uint16_t word;  // scan code << 8 | character
};

using testsupport::scan::Alt;
using testsupport::scan::Ctrl;
using testsupport::scan::LeftShift;
using testsupport::scan::NumLock;
constexpr uint8_t Caps = testsupport::scan::CapsLock;

TEST_F(BiosKeyboard, TranslatesByTheUsLayout) {
    // 0x1E61 is scan code 0x1E with 'a', 0x61. Caps Lock and Shift cancel out on a letter, and
    // Caps Lock leaves digits alone. Alt leaves the character at zero. Num Lock is on after
    // power-on, so keypad 4 is a digit until the lock key is tapped. A typed character replaces
    // the layout's, 0x1084 instead of 'q' on key 0x10, but not with the left Alt held.
    const Typed cases[] = {
        {"a", {Press(0x1E)}, 0x1E61},
        {"Shift+a", {Press(LeftShift), Press(0x1E), Release(LeftShift)}, 0x1E41},
        {"Caps Lock a", {Press(Caps), Release(Caps), Press(0x1E)}, 0x1E41},
        {"Caps Lock Shift+a", {Press(Caps), Release(Caps), Press(LeftShift), Press(0x1E)}, 0x1E61},
        {"Caps Lock 1 stays a digit", {Press(Caps), Release(Caps), Press(0x02)}, 0x0231},
        {"Shift+1", {Press(LeftShift), Press(0x02)}, 0x0221},
        {"Ctrl+a", {Press(Ctrl), Press(0x1E)}, 0x1E01},
        {"Alt+a", {Press(Alt), Press(0x1E)}, 0x1E00},
        {"Enter", {Press(0x1C)}, 0x1C0D},
        {"Escape", {Press(0x01)}, 0x011B},
        {"Backspace", {Press(0x0E)}, 0x0E08},
        {"Space", {Press(0x39)}, 0x3920},
        {"F1", {Press(0x3B)}, 0x3B00},
        {"Shift+F1", {Press(LeftShift), Press(0x3B)}, 0x5400},
        {"F10", {Press(0x44)}, 0x4400},
        {"grey Left", {Press(0x4B, true)}, 0x4B00},
        {"grey Up with Num Lock on", {Press(0x48, true)}, 0x4800},
        {"keypad 4 with Num Lock on", {Press(0x4B)}, 0x4B34},
        {"keypad 4 with Num Lock off", {Press(NumLock), Release(NumLock), Press(0x4B)}, 0x4B00},
        {"keypad Enter", {Press(0x1C, true)}, 0x1C0D},
        {"a typed as another character", {KeyEvent{0x10, false, false, 0x84}}, 0x1084},
        {"AltGr with a typed character", {Press(Alt, true), KeyEvent{0x10, false, false, '@'}}, 0x1040},
        {"left Alt with a typed character", {Press(Alt), KeyEvent{0x10, false, false, '@'}}, 0x1000},
        {"one Alt released while the other is held",
         {Press(Alt), Press(Alt, true), Release(Alt), Press(0x1E)}, 0x1E00},
        {"both Ctrl keys, one released", {Press(Ctrl), Press(Ctrl, true), Release(Ctrl, true), Press(0x1E)}, 0x1E01},
    };
    for (const Typed& c : cases) {
        // Some cases end with Shift held or Caps Lock on, which would change the next case's
        // translation.
        PowerOn(host);
        Keys(c.events);
        // Stops the test here, because ReadKey would wait for a key that is not coming.
        ASSERT_TRUE(KeyWaiting()) << c.what;
        EXPECT_EQ(ReadKey(), c.word) << c.what;
        EXPECT_FALSE(KeyWaiting()) << c.what;
    }
}

// A character counts when the word it puts in the buffer differs from the one the layout would
// give in the present shift state. So 'A' on the A key counts with no Shift held, and makes no
// difference with it. Where the BIOS ignores typed characters, as with Ctrl or on the grey keys,
// the answer is no.
TEST_F(BiosKeyboard, ATypedCharacterCountsOnlyWhereItChangesWhatIsBuffered) {
    struct Case {
        const char* what;
        std::vector<KeyEvent> before;  // delivered first
        KeyEvent event;
        bool counts;
    };
    const Case cases[] = {
        {"a typed on the A key", {}, {0x1E, false, false, 'a'}, false},
        {"A typed with Shift held", {Press(LeftShift)}, {0x1E, false, false, 'A'}, false},
        {"A typed with a Caps Lock the PC never saw", {}, {0x1E, false, false, 'A'}, true},
        {"\x84 on the quote key of a German layout", {}, {0x28, false, false, 0x84}, true},
        {"a character with Ctrl held is not typed", {Press(Ctrl)}, {0x1E, false, false, 'q'}, false},
        {"AltGr's character is", {Press(Alt, true)}, {0x10, false, false, '@'}, true},
        {"the grey keys take none", {}, {0x48, true, false, '8'}, false},
        {"a release has none", {}, {0x1E, false, true, 'a'}, false},
        {"no character", {}, {0x1E, false, false, 0}, false},
    };
    for (const Case& c : cases) {
        PowerOn(host);
        Keys(c.before);
        // The event is only asked about, not delivered; just the ones in `before` reach the PC.
        EXPECT_EQ(TypedCharacterCounts(c.event), c.counts) << c.what;
    }
    // Asking changes nothing: Ins still toggles Insert once, when it comes.
    PowerOn(host);
    const uint8_t flags = ReadByte(0x40, 0x17);
    TypedCharacterCounts({0x52, true, false, '0'});
    EXPECT_EQ(ReadByte(0x40, 0x17), flags);
}

TEST_F(BiosKeyboard, ShiftKeysReleasesAndTypematicLocksAddNothing) {
    // Two presses of Caps Lock without a release between them are the key repeating. The A comes
    // before them and after Shift is up, so it is a small one.
    Keys({Press(LeftShift), Release(LeftShift), Press(0x1E), Release(0x1E), Press(Caps), Press(Caps),
          Release(Caps)});
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_FALSE(KeyWaiting());
    // Caps Lock toggled once although its key repeated.
    EXPECT_EQ(ReadByte(0x40, 0x17) & 0x40, 0x40);
}

TEST_F(BiosKeyboard, TheBufferHoldsFifteenKeysAndDropsTheRest) {
    std::vector<KeyEvent> presses;
    // Scan codes 0x10 to 0x19, then from 0x10 again. The second round has no releases before it
    // and so arrives as repeats, which take up room like any press.
    for (int i = 0; i < 17; ++i) presses.push_back(Press(uint8_t(0x10 + i % 10)));
    Keys(presses);
    int count = 0;
    while (KeyWaiting()) {
        // The codes must come out in the order they went in, so the place in the count gives the
        // code expected.
        EXPECT_EQ(ReadKey() >> 8, 0x10 + count % 10);
        ++count;
    }
    // Equal head and tail mean an empty buffer, so one of its sixteen words has to stay unused.
    EXPECT_EQ(count, 15) << "the 16th and 17th keys never come";
    Keys({Press(0x1E)});
    EXPECT_EQ(ReadKey(), 0x1E61) << "a key that finds room is kept";
}

// The words at 0x1A and 0x1C are the head and the tail, offsets in segment 0x40, and both begin at
// 0x1E, the first slot. A key is stored where the tail points, and the tail then moves on by two
// bytes, to 0x20.
TEST_F(BiosKeyboard, BufferPointersLiveInTheBiosDataArea) {
    EXPECT_EQ(ReadWord(0x40, 0x1A), 0x1E);
    EXPECT_EQ(ReadWord(0x40, 0x1C), 0x1E);
    Keys({Press(0x1E)});
    EXPECT_EQ(ReadWord(0x40, 0x1C), 0x20);
    EXPECT_EQ(ReadWord(0x40, 0x1E), 0x1E61);
    // A single byte write of the head into the tail empties the buffer.
    WriteByte(0x40, 0x1C, ReadByte(0x40, 0x1A));
    EXPECT_FALSE(KeyWaiting());
}

// The key is due at tick 7 and the buffer is empty until then. ReadKey must let time pass while it
// waits, with all seven ticks delivered, and return at the moment the key comes.
TEST_F(BiosKeyboard, ReadingWaitsThroughHaltUntilAKeyComes) {
    host.At(TimeOfTick(7), Press(0x1E));
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_EQ(host.now, TimeOfTick(7));
    EXPECT_EQ(TicksSincePowerOn(), 7u);
}

}  // namespace
}  // namespace pc
