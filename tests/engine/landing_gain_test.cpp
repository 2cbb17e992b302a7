/*
 * Pins down LandingGain, which multiplies a base by 1.05 once per level, rounds to the nearest
 * whole number with halves going down, and stops at 65535. A table of exact products checks the
 * rounding and the limit; two sweeps then check very high levels and that the gain never drops
 * from one level to the next.
 */
#include "engine/landing_gain.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct GainCase {
    uint32_t base;  // dropBonus + 10
    uint32_t level;
    uint16_t gain;
    // Only printed when a case fails, never compared.
    const char* exact;  // the product before rounding
};

// Exact values worked out with rational arithmetic.
const GainCase gainCases[] = {
    {10, 0, 10, "10"},
    {4, 0, 4, "4: turned ten times"},
    {25, 0, 25, "25: hard drop of 15 rows"},
    {10, 1, 10, "10.5: half, down"},
    {12, 1, 13, "12.6"},
    {30, 1, 31, "31.5: half, down"},
    {9, 1, 9, "9.45"},
    {11, 1, 12, "11.55"},
    {10, 2, 11, "11.025"},
    {30, 2, 33, "33.075"},
    {200, 2, 220, "220.5: half, down"},
    {4000, 3, 4630, "4630.5: half, down"},
    {10, 3, 12, "11.57625"},
    {87, 83, 4991, "4991.49999970532..."},
    {17549, 26, 62399, "62398.500000735534..."},
    {10, 50, 115, "114.67399785753676..."},
    {10, 100, 1315, "1315.0125784630345..."},
    {35, 120, 12212, "12211.919498352057..."},
    {100, 130, 56834, "56834.08586715524..."},
    {2, 213, 65215, "65215.48036532333..."},
    {1, 227, 64561, "64561.09517396162..."},
    {4, 199, 65535, "65876.49...: stops at 65535"},
    {1, 228, 65535, "67789.14...: stops at 65535"},
    {5, 200, 65535, "86462.90...: stops at 65535"},
    {65535, 0, 65535, "65535"},
    {65536, 0, 65535, "65536: stops at 65535"},
    {0, 5, 0, "0"},
};

// Products such as 62398.5000007 and 4991.4999997 lie within a millionth of a half, so an
// imprecise product could round them the wrong way.
TEST(LandingGain, RoundsTheExactProductToTheNearestWithHalvesDown) {
    for (const GainCase& c : gainCases)
        EXPECT_EQ(LandingGain(c.base, c.level), c.gain)
            << c.base << " at level " << c.level << " is " << c.exact;
}

// Even base 1 passes 65535 at level 228, so the answer is known there without multiplying up to
// UINT32_MAX times.
TEST(LandingGain, StaysSaturatedAtLevelsNoGameReachesWithoutLooping) {
    for (uint32_t level : {228u, 1000u, 1000000u, UINT32_MAX})
        EXPECT_EQ(LandingGain(1, level), 65535);
}

TEST(LandingGain, NeverFallsAsTheLevelRises) {
    for (uint32_t base : {1u, 4u, 10u, 47u})
        for (uint32_t level = 1; level < GainSaturationLevel + 2; ++level)
            ASSERT_GE(LandingGain(base, level), LandingGain(base, level - 1))
                << base << " at level " << level;
}

}  // namespace
}  // namespace engine
