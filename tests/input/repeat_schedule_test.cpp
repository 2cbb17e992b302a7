// The driver's own auto-repeat, counted against the timer ticks.
#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace input::testing {
namespace {

using testsupport::scan::MakeCode;
constexpr uint8_t LeftKey = MakeCode("Left"), RightKey = MakeCode("Right");
constexpr uint8_t DownKey = MakeCode("Down"), JKey = MakeCode("J");

struct ScheduleCase {
    const char* name;
    uint8_t rate;
    int heldTicks;
    std::vector<uint64_t> queuedAtTicks;  // counted from the press
};

inline void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatSchedule : public DriverTest, public ::testing::WithParamInterface<ScheduleCase> {};

// With rate r the first repeat comes 4 x r ticks after the press and the next ones r ticks apart.
// Rate 1 gives 4, 5, 6; rate 2 gives 8, 10, 12, and the next would be 14, after the release at 13.
// The press queues its code itself, so a tap with no tick in between still gives one.
TEST_P(RepeatSchedule, HeldKeyIsQueuedAtThePressThenOnItsSchedule) {
    const ScheduleCase& c = GetParam();
    SetRepeatRate(c.rate);
    std::vector<Code> log;
    // No tick has been delivered since power-on, so the press falls on tick 0 and the logged ticks
    // need no correction.
    Press(LeftKey);
    Collect(log);
    TicksCollecting(c.heldTicks, log);
    Release(LeftKey);
    // Ten ticks are more than the longest first delay among the repeating cases, 8 ticks at rate
    // 2, so a key wrongly kept as held would show up.
    TicksCollecting(10, log);  // nothing more once it is up

    std::vector<uint64_t> ticks;
    for (const Code& entry : log) {
        EXPECT_EQ(entry.code, LeftKey);
        ticks.push_back(entry.tick);
    }
    EXPECT_EQ(ticks, c.queuedAtTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RepeatSchedule,
    ::testing::Values(
        ScheduleCase{"TappedBetweenTicks", 1, 0, {0}}, ScheduleCase{"HeldThreeTicks", 1, 3, {0}},
        ScheduleCase{"HeldFourTicks", 1, 4, {0, 4}},
        ScheduleCase{"HeldSixTicks", 1, 6, {0, 4, 5, 6}},
        // About one second: 16 codes in 18 ticks.
        ScheduleCase{
            "HeldEighteenTicks", 1, 18, {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        ScheduleCase{"RateTwo", 2, 13, {0, 8, 10, 12}},
        // 64 x 4 is beyond any byte counter: the key never repeats, even after it wraps.
        ScheduleCase{"RateTooLargeToRepeat", 64, 300, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each key has its own counter: Left, pressed at 0, repeats from 4, and J, pressed at 2, from 6.
// Where both are due on one tick, the one pressed first is queued first.
TEST_F(DriverTest, TwoHeldKeysRepeatEachFromItsOwnPress) {
    std::vector<Code> log;
    Press(LeftKey);
    Collect(log);
    TicksCollecting(2, log);
    Press(JKey);
    Collect(log);
    TicksCollecting(5, log);

    const std::vector<Code> expected = {
        {0, LeftKey}, {2, JKey}, {4, LeftKey}, {5, LeftKey},
        {6, LeftKey}, {6, JKey}, {7, LeftKey}, {7, JKey},
    };
    EXPECT_EQ(log, expected);
}

// The keyboard's own repeats arrive at ticks 1 and 3. Were they taken as presses, they would queue
// codes at once; were they to restart the counter, the first repeat would move from tick 4 to 7.
TEST_F(DriverTest, TypematicMakesOfAHeldKeyAddNothingAndKeepItsSchedule) {
    std::vector<Code> log;
    Press(DownKey);
    Collect(log);
    Tick();
    Press(DownKey);
    Press(DownKey);
    Collect(log);
    TicksCollecting(2, log);
    Press(DownKey);
    Collect(log);
    TicksCollecting(2, log);

    const std::vector<Code> expected = {{0, DownKey}, {4, DownKey}, {5, DownKey}};
    EXPECT_EQ(log, expected);
    // The extra makes must not add a second entry, or one release would leave the key held.
    EXPECT_EQ(keyboardDriver.heldCount, 1);
}

// Right is the middle one of three entries, so its removal moves Down from index 2 to 1. Code and
// counter have to move together; a counter left behind would shift Down's repeats.
TEST_F(DriverTest, ReleaseRemovesOnlyItsEntryAndTheOthersKeepOrderAndCounters) {
    Press(LeftKey);
    Tick();
    Press(RightKey);
    Tick();
    Press(DownKey);
    Tick();
    // Takes out the codes of the three presses, so that the log below holds repeats alone.
    DrainQueue();
    Release(RightKey);

    ASSERT_EQ(keyboardDriver.heldCount, 2);
    EXPECT_EQ(keyboardDriver.HeldKeys[0].code, LeftKey);
    // Counts the ticks since the press: three for Left, and one for Down, pressed after the second
    // tick.
    EXPECT_EQ(keyboardDriver.HeldKeys[0].repeatCount, 3);
    EXPECT_EQ(keyboardDriver.HeldKeys[1].code, DownKey);
    EXPECT_EQ(keyboardDriver.HeldKeys[1].repeatCount, 1);

    // Left pressed at tick 0, Down at tick 2: each goes on from where it was.
    std::vector<Code> log;
    TicksCollecting(4, log);
    const std::vector<Code> expected = {{4, LeftKey}, {5, LeftKey}, {6, LeftKey},
                                        {6, DownKey}, {7, LeftKey}, {7, DownKey}};
    EXPECT_EQ(log, expected);
}

// A break code for a key that is not in the list must not take out another entry or disturb its
// counter.
TEST_F(DriverTest, ReleaseOfAKeyNeverSeenChangesNothing) {
    Press(LeftKey);
    Tick();
    Release(RightKey);
    ASSERT_EQ(keyboardDriver.heldCount, 1);
    EXPECT_EQ(keyboardDriver.HeldKeys[0].code, LeftKey);
    EXPECT_EQ(keyboardDriver.HeldKeys[0].repeatCount, 1);
}

// With the capture on, six ticks at rate 1 would have added codes at ticks 4, 5 and 6. Switching
// the capture off leaves the driver's own queue as it is; it is switching it on that empties it.
TEST_F(DriverTest, TicksRepeatNothingWhileCaptureIsOff) {
    Press(LeftKey);
    SetKeyboardCapture(false);
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_EQ(GetKey(), LeftKey);  // the press itself, queued before the capture went off
    EXPECT_EQ(GetKey(), 0);
}

}  // namespace
}  // namespace input::testing
