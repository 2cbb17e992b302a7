/*
 * Checks when the machine delivers key and tick interrupts: in Halt, HaltUntilTick, HaltUntilKey
 * and Poll. The handlers append to the shared `log`, "k" with the byte for a key and "t" for a
 * tick, so its text shows the order of delivery. SetUp powers on first and sets its vectors
 * afterwards, because PowerOn installs the BIOS handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

std::string log;

void LogKeyByte() { log += "k" + std::to_string(In(0x60)) + " "; }
// Raises bit 7 of port 0x61 and lowers it again, keeping the other bits. Both halves are needed
// before the keyboard interface takes the next byte.
void Acknowledge() {
    Out(0x61, In(0x61) | 0x80);
    Out(0x61, In(0x61) & 0x7F);
}
// Tells the interrupt controller that the handler is done; until then it holds back further
// keyboard interrupts.
void EndInterrupt() { Out(0x20, 0x20); }

void LoggingKeyboardHandler() {
    LogKeyByte();
    Acknowledge();
    EndInterrupt();
}
void LoggingTickHandler() { log += "t "; }

class SafePoints : public ::testing::Test {
protected:
    void SetUp() override {
        log.clear();
        PowerOn(host);
        SetInterruptVector(0x09, HandlerAddress(LoggingKeyboardHandler));
        SetInterruptVector(0x1C, HandlerAddress(LoggingTickHandler));
    }
    testsupport::FakeHost host;
};

TEST_F(SafePoints, OneKeyEventPerHalt) {
    host.At(HostTime(0), testsupport::Press(0x1E));
    host.At(HostTime(0), testsupport::Release(0x1E));
    Halt();
    // 30 is the make byte 0x1E; the release adds bit 7, giving 0x9E or 158.
    EXPECT_EQ(log, "k30 ");
    Halt();
    EXPECT_EQ(log, "k30 k158 ");
    EXPECT_EQ(host.now, HostTime(0));
}

TEST_F(SafePoints, AnExtendedKeyArrivesWithItsPrefixInOneHalt) {
    host.At(HostTime(0), testsupport::Press(0x4B, true));
    Halt();
    // 224 is the prefix 0xE0 and 75 is 0x4B; the handler runs once for each byte.
    EXPECT_EQ(log, "k224 k75 ");
}

TEST_F(SafePoints, TicksDueBeforeAKeyComeFirstInOrder) {
    host.At(TimeOfTick(2) + std::chrono::milliseconds(1), testsupport::Press(0x1E));
    Halt();  // tick 1
    EXPECT_EQ(log, "t ");
    Halt();  // tick 2
    Halt();  // the key, just after tick 2
    EXPECT_EQ(log, "t t k30 ");
}

TEST_F(SafePoints, AWaitForALaterTickSleepsThroughTheTicksBeforeAndDeliversThemInOrder) {
    host.At(TimeOfTick(3) + std::chrono::milliseconds(1), testsupport::Press(0x1E));
    HaltUntilTick(6);  // the key comes first
    EXPECT_EQ(log, "t t t k30 ");
    HaltUntilTick(6);
    EXPECT_EQ(log, "t t t k30 t t t ");
    EXPECT_EQ(host.now, TimeOfTick(6));
    HaltUntilTick(2);  // a tick already delivered: the next one
    EXPECT_EQ(host.now, TimeOfTick(7));
    // Three wake-ups cover seven ticks: the key, tick 6 and tick 7. The ticks slept through are
    // run after waking.
    EXPECT_EQ(host.wakeUps, 3);
}

TEST_F(SafePoints, AWaitForAKeyHasNoDeadline) {
    host.At(std::chrono::minutes(2), testsupport::Press(0x1E));
    HaltUntilKey();
    EXPECT_EQ(host.now, std::chrono::minutes(2));
    // A tick logs two characters, "t ", and the key four, "k30 ".
    EXPECT_EQ(log.size(), TicksBy(std::chrono::minutes(2)) * 2 + 4) << "every tick, then the key";
    EXPECT_EQ(host.wakeUps, 1);
    EXPECT_THROW(HaltUntilKey(), std::runtime_error) << "no key comes: the fake host's limit";
}

TEST_F(SafePoints, PollDeliversWhatIsDueWithoutWaiting) {
    host.At(TimeOfTick(5), testsupport::Press(0x1E));
    Poll();
    EXPECT_EQ(log, "");
    EXPECT_EQ(host.now, HostTime(0));
    host.now = TimeOfTick(5);
    Poll();
    EXPECT_EQ(log, "t t t t t k30 ");
}

// A keyboard handler that leaves one of its duties undone.
struct Forgetful {
    const char* what;
    InterruptHandler handler;
    void (*owed)();  // the duty, done later by hand
};

void NoEndOfInterrupt() {
    LogKeyByte();
    Acknowledge();
}
void NoAcknowledge() {
    LogKeyByte();
    EndInterrupt();
}
void HalfAPulse() {  // bit 7 up, never down again: the interface stays cleared
    LogKeyByte();
    Out(0x61, In(0x61) | 0x80);
    EndInterrupt();
}

TEST_F(SafePoints, AKeyThatComesBeforeTheHandlersDutiesAreDoneIsLost) {
    const Forgetful cases[] = {
        {"no end of interrupt", NoEndOfInterrupt, EndInterrupt},
        {"no acknowledge", NoAcknowledge, Acknowledge},
        {"bit 7 left high", HalfAPulse, [] { Out(0x61, In(0x61) & 0x7F); }},
    };
    for (const Forgetful& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case on a fresh machine, so that a duty left undone in one case cannot block
        // the next.
        PowerOn(host);
        log.clear();
        SetInterruptVector(0x09, HandlerAddress(c.handler));
        host.At(host.now, testsupport::Press(0x1E));
        // Comes while the first handler still owes its duty, so this is the key that gets lost.
        host.At(host.now, testsupport::Press(0x1F));
        Halt();
        Halt();
        EXPECT_EQ(log, "k30 ");
        // Doing the duty late lets new keys in but does not bring back 0x1F: the next byte logged
        // is 0x20, or 32.
        c.owed();
        SetInterruptVector(0x09, HandlerAddress(LoggingKeyboardHandler));
        host.At(host.now, testsupport::Press(0x20));
        Halt();
        EXPECT_EQ(log, "k30 k32 ") << "S never comes; the next key does";
    }
}

TEST_F(SafePoints, TheBiosHandlersLetEveryByteAndTickIn) {
    // Powers on again to replace the logging handlers from SetUp with the BIOS ones.
    PowerOn(host);
    host.At(HostTime(0), testsupport::Press(0x48, true));  // two bytes: E0 48
    host.At(TimeOfTick(1), testsupport::Press(0x1E));
    host.At(TimeOfTick(2), testsupport::Press(0x1F));
    // A key ends a wait early, so four are needed: three end at the keys, at time 0, tick 1 and
    // tick 2, and the last reaches tick 3.
    HaltUntilTick(3);
    HaltUntilTick(3);
    HaltUntilTick(3);
    HaltUntilTick(3);
    EXPECT_EQ(TicksSincePowerOn(), 3u);
    Registers read;
    std::vector<uint16_t> words;
    for (int i = 0; i < 3; ++i) {
        read.set_ah(0x00);
        Int16(read);
        words.push_back(read.ax);
    }
    // AX holds the scan code above the character: 0x1E61 is key 0x1E with 'a', 0x61. The arrow key
    // has no character, so its low byte is 0.
    EXPECT_EQ(words, (std::vector<uint16_t>{0x4800, 0x1E61, 0x1F73}));
}

}  // namespace
}  // namespace pc
