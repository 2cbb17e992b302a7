#include "hosts/headless/script_text.h"

#include <gtest/gtest.h>

namespace hosts::headless {
namespace {

TEST(DecodeUtf8At, TakesOneWellFormedCharacterAndNothingElse) {
    const struct {
        std::string_view text;
        size_t at;
        std::optional<char32_t> character;
        size_t after;  // where `pos` is then
    } cases[] = {
        {"a", 0, U'a', 1},
        {"x\xc3\xa9", 1, U'\u00e9', 3},
        {"\xf0\x9f\x98\x80", 0, U'\U0001F600', 4},
        {"", 0, std::nullopt, 0},  // nothing left, rather than a read past the end
        {"ab", 2, std::nullopt, 2},
        {"\xc3", 0, std::nullopt, 0},  // cut short
        {"\xc0\xaf", 0, std::nullopt, 0},  // overlong
        {"\xed\xa0\x80", 0, std::nullopt, 0},  // a surrogate
        {"\xff", 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        size_t pos = c.at;
        EXPECT_EQ(DecodeUtf8At(c.text, pos), c.character);
        EXPECT_EQ(pos, c.after);
    }
    EXPECT_EQ(TypedCharacter(""), std::nullopt);
}

}  // namespace
}  // namespace hosts::headless
