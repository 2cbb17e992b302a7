// The program's time stands still while it cannot be seen and goes on from there.
#include "hosts/terminal/program_clock.h"

#include <gtest/gtest.h>

namespace hosts::terminal {
namespace {

using std::chrono::seconds;

TEST(ProgramClock, StandsStillWhileStoppedAndGoesOnFromThere) {
    ProgramClock clock;
    EXPECT_EQ(clock.Now(seconds(5)), seconds(5));
    EXPECT_EQ(clock.RealTimeOf(seconds(7)), seconds(7));

    clock.Stop(seconds(10));
    EXPECT_EQ(clock.Now(seconds(10)), seconds(10));
    EXPECT_EQ(clock.Now(seconds(40)), seconds(10));
    EXPECT_EQ(clock.RealTimeOf(seconds(11)), std::nullopt) << "no real time reaches it";
    clock.Stop(seconds(20));  // stopping again changes nothing
    clock.Start(seconds(40));
    EXPECT_EQ(clock.Now(seconds(40)), seconds(10));
    EXPECT_EQ(clock.Now(seconds(41)), seconds(11));
    EXPECT_EQ(clock.RealTimeOf(seconds(12)), seconds(42));
    clock.Start(seconds(50));  // starting again changes nothing
    EXPECT_EQ(clock.Now(seconds(50)), seconds(20));
}

}  // namespace
}  // namespace hosts::terminal
