// The glyph matcher: obvious bitmaps give the block characters that draw them.
#include "hosts/terminal/glyph_matcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/cp437.h"
#include "pc/rom_fonts.h"

namespace hosts::terminal {
namespace {

// A bitmap of `height` rows from a picture: one string per row, '#' for a set pixel.
std::vector<uint8_t> Bitmap(std::initializer_list<const char*> rows) {
    std::vector<uint8_t> out;
    for (const char* row : rows) {
        uint8_t bits = 0;
        // The loop stops at the string's end, so a short row leaves its right-hand pixels clear
        // and "" is a blank row. The leftmost pixel is the top bit: "..#" gives 0x80 >> 2, which
        // is 0x20, and "####" gives 0xF0.
        for (int x = 0; x < 8 && row[x]; ++x)
            if (row[x] == '#') bits |= uint8_t(0x80 >> x);
        out.push_back(bits);
    }
    return out;
}

// Repeats each row in place instead of the whole picture, so rows {a, b} with times 2 become {a,
// a, b, b}. The shape keeps its proportions: an upper half of 4 rows in 8 becomes 8 rows in 16.
std::vector<uint8_t> Repeat(std::vector<uint8_t> top, int times) {
    std::vector<uint8_t> out;
    for (uint8_t row : top)
        for (int i = 0; i < times; ++i) out.push_back(row);
    return out;
}

struct GlyphCase {
    const char* name;
    std::vector<uint8_t> eightRows;  // drawn at 8 rows; also checked doubled to 16
    char32_t expected;
};

class ObviousBitmaps : public ::testing::TestWithParam<GlyphCase> {};

// The same picture has to give the same character at both heights, so a match may not depend on
// the row count. The two cases with one pixel wrong ask for the nearest character, where an exact
// comparison would find none.
TEST_P(ObviousBitmaps, GiveTheirBlockCharacter) {
    const GlyphCase& c = GetParam();
    EXPECT_EQ(NearestCharacter(c.eightRows, 8), c.expected) << "8 rows";
    EXPECT_EQ(NearestCharacter(Repeat(c.eightRows, 2), 16), c.expected) << "16 rows";
}

const GlyphCase Cases[] = {
    {"full",
     Bitmap({"########", "########", "########", "########", "########", "########", "########",
             "########"}),
     U'█'},
    {"empty", Bitmap({"", "", "", "", "", "", "", ""}), U' '},
    {"upper_half", Bitmap({"########", "########", "########", "########", "", "", "", ""}), U'▀'},
    {"lower_half", Bitmap({"", "", "", "", "########", "########", "########", "########"}), U'▄'},
    {"left_half", Bitmap({"####", "####", "####", "####", "####", "####", "####", "####"}), U'▌'},
    {"right_half",
     Bitmap({"....####", "....####", "....####", "....####", "....####", "....####", "....####",
             "....####"}),
     U'▐'},
    {"lower_quarter", Bitmap({"", "", "", "", "", "", "########", "########"}), U'▂'},
    {"upper_left_quadrant", Bitmap({"####", "####", "####", "####", "", "", "", ""}), U'▘'},
    {"diagonal_quadrants",
     Bitmap({"....####", "....####", "....####", "....####", "####", "####", "####", "####"}),
     U'▞'},
    {"nearly_full",
     Bitmap({"########", "########", "###.####", "########", "########", "########", "########",
             "########"}),
     U'█'},
    {"upper_half_with_a_stray_pixel",
     Bitmap({"########", "########", "########", "########", "", "", "..#", ""}), U'▀'},
};

INSTANTIATE_TEST_SUITE_P(Glyphs, ObviousBitmaps, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NearestCharacter, AROMGlyphIsItsOwnCharacter) {
    // Where the ROM font has a glyph, its bitmap gives back a character that draws the same.
    for (int code : {0xB0, 0xB1, 0xB2, 0x08}) {
        const std::span<const uint8_t> glyph(&pc::RomFont8x16[code * 16], 16);
        // A blank glyph would match the space whatever its code is, so it says nothing about this
        // code.
        if (std::all_of(glyph.begin(), glyph.end(), [](uint8_t b) { return b == 0; })) continue;
        const char32_t found = NearestCharacter(glyph, 16);
        // The bitmaps are compared, not the codes, because two codes may draw alike. A negative
        // code must stop the test here, since it would index before the start of the font.
        const int back = pc::Cp437FromUnicode(found);
        ASSERT_GE(back, 0);
        EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), &pc::RomFont8x16[back * 16]))
            << std::hex << code;
    }
}

TEST(GlyphTable, OnlyChangedGlyphsLoseTheirCharacter) {
    pc::VideoState video;
    video.glyphHeight = 16;
    // The ROM font is packed at 16 bytes a glyph, while video memory keeps its glyphs
    // FontBytesPerGlyph apart, so source and target use different strides.
    for (int c = 0; c < 256; ++c)
        std::copy_n(&pc::RomFont8x16[c * 16], 16, &video.font[c * pc::FontBytesPerGlyph]);
    GlyphTable table;
    EXPECT_EQ(table.For(video), pc::Cp437ToUnicode);
    // The program loads a full block over 'Z'.
    std::fill_n(&video.font['Z' * pc::FontBytesPerGlyph], 16, 0xFF);
    // The same table object is asked again, so it has to notice that the font changed since its
    // first answer. The neighbour 'Y' and the line character 0xD7 still have their ROM bitmaps and
    // keep their characters.
    const auto& characters = table.For(video);
    EXPECT_EQ(characters['Z'], U'█');
    EXPECT_EQ(characters['Y'], U'Y');
    EXPECT_EQ(characters[0xD7], U'╫');
}

}  // namespace
}  // namespace hosts::terminal
