// bloxen's delay: a 32-bit count keeps the delay right on any machine speed.
#include <gtest/gtest.h>

#include "delay_fixture.h"

namespace display {
namespace {

using std::chrono::milliseconds;

TEST_F(Delay, LastsItsTimeWithinATickAtEverySpeed) {
    for (uint32_t passesPerTick : {100000u, 10000000u, 1000u}) {
        SCOPED_TRACE(passesPerTick);
        const auto elapsed = Measure(passesPerTick, 200);
        EXPECT_GT(elapsed, milliseconds(200) - OneTick);
        EXPECT_LE(elapsed, milliseconds(200));
    }
}

TEST_F(Delay, LetsKeysInWhileItWaits) {
    Start(pc::Adapter::Vga);
    host.Type("k");
    DelayMs(200);
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(WaitForKey(), 'k');
}

TEST_F(Delay, ZeroLastsNoTime) {
    EXPECT_EQ(Measure(100000, 0), std::chrono::nanoseconds(0));
}

}  // namespace
}  // namespace display
