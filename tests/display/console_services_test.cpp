// The speaker, the clock and the seeding of the random generator.
#include <gtest/gtest.h>

#include "display_fixture.h"

namespace display {
namespace {

using ConsoleServices = DisplayTest;

TEST_F(ConsoleServices, ToneOnAndOffReachTheSpeaker) {
    ToneOn(750);
    ToneOff();
    EXPECT_EQ(host.tones, (std::vector<unsigned>{750, 0}));
}

TEST_F(ConsoleServices, ReadClockFollowsTheTimeOfDay) {
    host = testsupport::FakeHost{};
    host.config.startTime = {10, 20, 30, 40};
    pc::PowerOn(host);
    const pc::TimeOfDay start = ReadClock();
    EXPECT_EQ(start.hours, 10);
    EXPECT_EQ(start.minutes, 20);
    EXPECT_EQ(start.seconds, 30);
    EXPECT_NEAR(start.hundredths, 40, 6);              // within a tick
    while (pc::TicksSincePowerOn() < 182) pc::Halt();  // ten seconds of ticks
    const pc::TimeOfDay later = ReadClock();
    EXPECT_EQ(later.seconds, 40);
    EXPECT_EQ(later.minutes, 20);
}

// The first draws after seeding from a machine started at `start`.
std::vector<uint32_t> DrawsAfterStartAt(testsupport::FakeHost& host, pc::TimeOfDay start) {
    host = testsupport::FakeHost{};
    host.config.startTime = start;
    pc::PowerOn(host);
    SeedRandom();
    std::vector<uint32_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(RandomBelow(1000000));
    return draws;
}

TEST_F(ConsoleServices, SeedRandomDependsOnTheTimeOfDay) {
    const auto noon = DrawsAfterStartAt(host, {12, 0, 0, 0});
    EXPECT_EQ(DrawsAfterStartAt(host, {12, 0, 0, 0}), noon);
    EXPECT_NE(DrawsAfterStartAt(host, {12, 0, 1, 0}), noon);
    EXPECT_NE(DrawsAfterStartAt(host, {13, 0, 0, 0}), noon);
}

}  // namespace
}  // namespace display
