#include "app/shown_text.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ShownText, KeepsPrintableTextAndWritesControlsAndBadBytesAsHex) {
    const struct {
        std::string_view text, shown;
    } cases[] = {
        {"", ""},
        {"unknown command \"jump\"", "unknown command \"jump\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"a\tb\nc\r", "a\\x09b\\x0Ac\\x0D"},
        {"\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
        {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
        {"\xc2\x9b" "6n", "\\xC2\\x9B6n"},       // CSI as a C1 control
        {"\x9b" "6n", "\\x9B6n"},                // and as a lone byte
        {"Z\xc3", "Z\\xC3"},                     // cut short at the end
        {"\xc3(", "\\xC3("},                     // cut short by ASCII
        {"\xc0\xaf", "\\xC0\\xAF"},              // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},     // a surrogate
        {"\xff\xfe", "\\xFF\\xFE"},
        {std::string_view("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

TEST(ShownText, LinesKeepTheirEnds) {
    EXPECT_EQ(ShownLines("a.keys:3: expect failed: \x1b[2J\nnext\n"),
              "a.keys:3: expect failed: \\x1B[2J\nnext\n");
    EXPECT_EQ(ShownLines("\n\n\r"), "\n\n\\x0D");
}

}  // namespace
}  // namespace app
