// bloxen-classic's delay: a 16-bit count, right at the default speed, short on a fast machine.
#include <gtest/gtest.h>

#include "delay_fixture.h"

namespace display {
namespace {

using std::chrono::milliseconds;

TEST_F(Delay, LastsItsTimeWithinATickAtTheDefaultSpeed) {
    const auto elapsed = Measure(100000, 200);
    EXPECT_GT(elapsed, milliseconds(200) - OneTick);
    EXPECT_LE(elapsed, milliseconds(200));
}

TEST_F(Delay, ComesOutShortOnAMachineTooFastForSixteenBits) {
    // 10000000 passes a tick need 181818 a millisecond; the count stops at 65535.
    const auto elapsed = Measure(10000000, 200);
    EXPECT_LT(elapsed, milliseconds(200) - OneTick);
    EXPECT_GT(elapsed, milliseconds(200) * 65535 / 181818 - OneTick);
}

}  // namespace
}  // namespace display
