#include "engine/big_number.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BigNumber, CarriesAcrossLimbsAndDividesBackExactly) {
    // 3^600 is far past 64 bits; dividing by 3 as often leaves 1 with no remainder on the way.
    BigNumber n(1);
    for (int i = 0; i < 600; ++i) n.MultiplyBy(3);
    EXPECT_EQ(n.Clamped(), UINT32_MAX);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(n.DivideBy(3), 0u) << i;
    EXPECT_EQ(n.Clamped(), 1u);
}

TEST(BigNumber, DivisionGivesTheRemainderOfTheWholeNumber) {
    BigNumber n(0xFFFFFFFF);
    n.MultiplyBy(0xFFFFFFFF);  // 2^64 - 2^33 + 1
    // (2^64 - 2^33 + 1) mod 10 = (18446744073709551616 - 8589934592 + 1) mod 10 = 5
    EXPECT_EQ(n.DivideBy(10), 5u);
    n.MultiplyBy(10);
    BigNumber back(0xFFFFFFFF);
    back.MultiplyBy(0xFFFFFFFF);
    EXPECT_TRUE(back > n);
    EXPECT_FALSE(n > back);
}

TEST(BigNumber, ComparesByTheHighestDifferingLimb) {
    BigNumber small(UINT32_MAX);
    BigNumber large(1);
    large.MultiplyBy(1u << 31);
    large.MultiplyBy(2);  // 2^32
    EXPECT_TRUE(large > small);
    EXPECT_FALSE(small > large);
    EXPECT_FALSE(small > small);
}

TEST(BigNumber, HoldsTheLargestProductOfTheGain) {
    // 2 * 65535 * 21^227 < 2^1024: divided back, not a bit is lost.
    BigNumber n(2 * 65535);
    for (int i = 0; i < 227; ++i) n.MultiplyBy(21);
    for (int i = 0; i < 227; ++i) ASSERT_EQ(n.DivideBy(21), 0u);
    EXPECT_EQ(n.Clamped(), 2u * 65535);
}

}  // namespace
}  // namespace engine
