#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

class Timer : public ::testing::Test {
protected:
    void PowerOnAt(TimeOfDay t, uint32_t passesPerTick = 100000) {
        host.config.startTime = t;
        host.config.delayLoopPassesPerTick = passesPerTick;
        PowerOn(host);
    }
    testsupport::FakeHost host;
};

TEST_F(Timer, TicksComeAtTheTimerChipsRate) {
    EXPECT_EQ(TimeOfTick(1).count(), 54925402);  // 65536 / 1193182 s, rounded up
    EXPECT_EQ(TicksBy(TimeOfTick(1)), 1u);
    EXPECT_EQ(TicksBy(TimeOfTick(1) - HostTime(1)), 0u);
    EXPECT_EQ(TicksBy(std::chrono::seconds(3600)), 65543u);
}

int Hundredths(const TimeOfDay& t) {
    return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

TEST_F(Timer, TheTimeOfDayStartsAsSetAndFollowsTheTicks) {
    // The clock moves in steps of a tick, 5.49 hundredths; it reads the time set or a step later.
    const TimeOfDay starts[] = {{12, 0, 0, 0}, {23, 59, 55, 0}, {0, 0, 0, 0}, {7, 30, 15, 50}};
    for (const TimeOfDay& start : starts) {
        PowerOnAt(start);
        const int read = Hundredths(ReadTimeOfDay());
        EXPECT_GE(read, Hundredths(start));
        EXPECT_LT(read, Hundredths(start) + 6);
    }
    PowerOnAt({12, 0, 0, 0});
    const int start = Hundredths(ReadTimeOfDay());
    host.now = std::chrono::seconds(10);
    Poll();
    EXPECT_NEAR(Hundredths(ReadTimeOfDay()) - start, 1000, 5);
}

TEST_F(Timer, TheTickCountWrapsAtMidnightAndSetsTheFlag) {
    PowerOnAt({23, 59, 59, 0});
    EXPECT_EQ(ReadByte(0x40, 0x70), 0);
    host.now = std::chrono::seconds(2);
    Poll();
    EXPECT_EQ(ReadTimeOfDay().hours, 0);
    EXPECT_EQ(ReadTimeOfDay().minutes, 0);
    EXPECT_EQ(ReadByte(0x40, 0x70), 1);
}

// Tick by tick across midnight: the last tick of the day is 0x1800AF at 23:59:59.94, the next is 0
// at 00:00:00.00 with the flag set on that very tick, and the count goes on from there.
TEST_F(Timer, MidnightFallsOnTheTickThatCompletesTheDay) {
    PowerOnAt({23, 59, 59, 0});
    uint64_t tick = 0;
    auto nextTick = [&] {
        host.now = TimeOfTick(++tick);
        Poll();
    };
    while (BiosTickCount() != TicksPerDay - 1) {
        ASSERT_LT(tick, 100u) << "the count never reached the day's last tick";
        ASSERT_EQ(ReadByte(0x40, 0x70), 0);
        nextTick();
    }
    EXPECT_EQ(ReadTimeOfDay(), (TimeOfDay{23, 59, 59, 94}));
    nextTick();
    EXPECT_EQ(BiosTickCount(), 0u);
    EXPECT_EQ(ReadTimeOfDay(), (TimeOfDay{0, 0, 0, 0}));
    EXPECT_EQ(ReadByte(0x40, 0x70), 1);
    nextTick();
    EXPECT_EQ(BiosTickCount(), 1u);
    EXPECT_EQ(ReadTimeOfDay(), (TimeOfDay{0, 0, 0, 5}));
}

TEST_F(Timer, CalibrationCountsTheMachinesSpeedOverOneWholeTick) {
    PowerOnAt({12, 0, 0, 0}, 123456);
    host.now = TimeOfTick(0) + std::chrono::milliseconds(20);
    EXPECT_EQ(CountDelayLoopPassesOfOneTick(), 123456u);
    EXPECT_EQ(TicksSincePowerOn(), 2u);  // up to the next edge, then one whole tick
}

TEST_F(Timer, TheDelayLoopTakesTimeAtTheMachinesSpeed) {
    PowerOnAt({12, 0, 0, 0}, 100000);
    RunDelayLoop(250000);  // two and a half ticks
    EXPECT_NEAR(double(host.now.count()), TimeOfTick(5).count() / 2.0, 2.0);
    EXPECT_EQ(TicksSincePowerOn(), 2u);
    EXPECT_EQ(host.wakeUps, 1) << "only its end wakes it";
}

TEST_F(Timer, ALongAbsenceRunsAtMostAThousandTicks) {
    PowerOnAt({12, 0, 0, 0});
    const uint32_t startCount = BiosTickCount();
    int ticks = 0;
    static int* counter;
    counter = &ticks;
    SetInterruptVector(0x1C, HandlerAddress([] { ++*counter; }));
    host.now = TimeOfTick(5000);
    Poll();
    EXPECT_EQ(ticks, 1000);
    EXPECT_EQ(TicksSincePowerOn(), 5000u);
    EXPECT_EQ(BiosTickCount() - startCount, 5000u);  // every tick counts, run or not
}

// A host that comes back from every wait at tick 5000, as a suspended process does.
struct LateHost : testsupport::FakeHost {
    std::optional<KeyEvent> WaitKeyEvent(HostTime) override {
        now = TimeOfTick(5000);
        return std::nullopt;
    }
};

TEST_F(Timer, TheTicksAWaitPlannedToSleepThroughAreAllRunHowLateItsHostComesBack) {
    struct Case {
        const char* wait;
        void (*halt)();
        int ticksRun;
    };
    const Case cases[] = {
        {"the next tick", [] { Halt(); }, 1 + 1000},
        {"tick 10", [] { HaltUntilTick(10); }, 10 + 1000},
        {"a key, which only comes when it comes", [] { HaltUntilKey(); }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        LateHost late;
        PowerOn(late);
        static int ticks;
        ticks = 0;
        SetInterruptVector(0x1C, HandlerAddress([] { ++ticks; }));
        c.halt();
        EXPECT_EQ(ticks, c.ticksRun);
        EXPECT_EQ(TicksSincePowerOn(), 5000u);
    }
}

}  // namespace
}  // namespace pc
