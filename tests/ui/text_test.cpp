/*
 * Checks two text helpers through tables of input, width and exact result. Both treat the width as
 * a minimum, PadRight adding spaces after the text and NumberText before the number.
 */
#include <gtest/gtest.h>

#include "ui/text.h"

namespace ui {
namespace {

TEST(PadRightTest, FillsUpToTheWidth) {
    struct Case {
        std::string_view text;
        uint8_t width;
        std::string expected;
    };
    // "Nobody" is 6 characters, so width 18 adds 12 spaces.
    const Case cases[] = {
        {"Nobody", 18, "Nobody" + std::string(12, ' ')},
        {"", 3, "   "},
        {"exactly", 7, "exactly"},
        {"longer than", 4, "longer than"},
        {"", 0, ""},
        {"x", 255, "x" + std::string(254, ' ')},
    };
    for (const Case& c : cases) EXPECT_EQ(PadRight(c.text, c.width), c.expected) << c.text;
}

TEST(NumberTextTest, RightAlignedAndNeverCut) {
    struct Case {
        int32_t value;
        uint8_t width;
        std::string expected;
    };
    // The lowest value is written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {1000, 6, "  1000"},
        {0, 1, "0"},
        {0, 0, "0"},
        {-5, 4, "  -5"},
        {123456, 3, "123456"},
        {2147483647, 12, "  2147483647"},
        {-2147483647 - 1, 0, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.width), c.expected) << c.value;
}

}  // namespace
}  // namespace ui
