#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "screens/number_input.h"

namespace screens {
namespace {

TEST(NumberFromText, ConvertsAsTheQuestionsReadAnswers) {
    struct Case {
        std::string_view text;
        int32_t number;
    };
    constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
    constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        // Decimal, with leading blanks and a sign.
        {"7", 7},
        {"  7", 7},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"-0", 0},
        {"300", 300},
        // Hexadecimal after a dollar sign, in either case, after a sign too.
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$7FFFFFFF", Largest},
        // The ends of the signed 32-bit range, and just beyond them.
        {"2147483647", Largest},
        {"2147483648", 0},
        {"-2147483648", Smallest},
        {"-2147483649", 0},
        {"$80000000", 0},
        {"99999999999", 0},
        // Not a number.
        {"", 0},
        {"   ", 0},
        {"7 ", 0},
        {"1 2", 0},
        {"abc", 0},
        {"5x", 0},
        {"+", 0},
        {"-", 0},
        {"$", 0},
        {"$G", 0},
        {"0x10", 0},
        {"- 7", 0},
        {"$-1", 0},
        {"1.5", 0},
        {"\t7", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFromText(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace screens
