/*
 * Checks the functions that pick the next mode or well height and that turn a size answer into a
 * height. They depend only on their arguments.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

TEST(NextMode, StepsThroughAllNineModesAndWraps) {
    for (uint8_t mode = 0; mode < GameModeCount; ++mode)
        EXPECT_EQ(NextMode(mode), mode == Kid ? Normal : mode + 1) << int(mode);
}

struct HeightStep {
    int16_t height;
    uint8_t maxWellHeight;
    int16_t next;
};

TEST(NextWellHeight, CyclesThroughTheMultiplesOfFiveUpToTheMaximum) {
    // Each step adds ten and takes off the maximum when the sum exceeds it: 25 + 10 = 35 gives 5
    // for a maximum of 30, and 15 + 10 = 25 gives 5 for 20.
    const HeightStep steps[] = {
        {5, 30, 15},  {10, 30, 20}, {15, 30, 25}, {20, 30, 30}, {25, 30, 5},
        {30, 30, 10}, {5, 20, 15},  {10, 20, 20}, {15, 20, 5},  {20, 20, 10},
    };
    for (const HeightStep& step : steps)
        EXPECT_EQ(NextWellHeight(step.height, step.maxWellHeight), step.next)
            << step.height << " of at most " << int(step.maxWellHeight);
}

TEST(WellHeightOfSize, GivesTheHeightOfEachAnswerAndTwentyOtherwise) {
    // The index is the answer, so 0 and 6 stand for answers outside 1 to 5.
    const std::array<int16_t, 7> heights = {20, 5, 10, 20, 25, 30, 20};  // answers 0..6
    for (int size = 0; size < int(heights.size()); ++size)
        EXPECT_EQ(WellHeightOfSize(size), heights[size]) << size;
}

}  // namespace
}  // namespace engine
