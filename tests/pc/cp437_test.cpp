/*
 * Checks that text converts between Unicode and code page 437 bytes in both directions.
 */
#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace pc {
namespace {

TEST(Cp437, ReadableLiteralsBecomeCodePageBytes) {
    EXPECT_EQ("←-Move left"_cp437, "\x1B-Move left");
    EXPECT_EQ("→↓"_cp437, "\x1A\x19");
    EXPECT_EQ("█▄▀"_cp437, "\xDB\xDC\xDF");
    EXPECT_EQ("»OK«"_cp437, "\xAFOK\xAE");
    EXPECT_EQ("plain"_cp437, "plain");
}

TEST(Cp437, EveryCodeShowsAsOneDistinctCharacter) {
    // Code 0 is left out because it shows as a space, just as 0x20 does.
    for (int i = 1; i < 256; ++i) {
        EXPECT_EQ(Cp437FromUnicode(Cp437ToUnicode[i]), i == 0x20 ? 0x20 : i) << i;
    }
    EXPECT_EQ(Cp437ToUtf8(std::string("\x00\x01\xDB", 3)), " ☺█");
    EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
}

}  // namespace
}  // namespace pc
