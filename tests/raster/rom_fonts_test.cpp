#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "pc/rom_fonts.h"

namespace {

struct RomFont {
    const char* name;
    const uint8_t* glyphs;
    int height;
    std::vector<uint8_t> Glyph(int code) const {
        return {glyphs + code * height, glyphs + (code + 1) * height};
    }
};

const RomFont Fonts[] = {
    {"8x16", pc::RomFont8x16.data(), 16},
    {"8x8", pc::RomFont8x8.data(), 8},
};

bool IsBlankCode(int code) {
    return code == 0x00 || code == 0x20 || code == 0xFF;
}

class RomFonts : public ::testing::TestWithParam<RomFont> {};

TEST_P(RomFonts, OnlyTheBlankCodesAreBlank) {
    const RomFont& font = GetParam();
    for (int code = 0; code < 256; ++code) {
        bool anySet = false;
        for (const uint8_t line : font.Glyph(code)) anySet |= line != 0;
        EXPECT_EQ(anySet, !IsBlankCode(code)) << font.name << " code 0x" << std::hex << code;
    }
}

// Two codes drawn alike mean a font gave one character another's bitmap (the console fonts
// draw ╔ as ┌ and Γ as ├, for instance).
TEST_P(RomFonts, EveryVisibleGlyphIsItsOwn) {
    const RomFont& font = GetParam();
    std::map<std::vector<uint8_t>, int> firstCodeOf;
    for (int code = 0; code < 256; ++code) {
        if (IsBlankCode(code)) continue;
        const auto [it, isNew] = firstCodeOf.emplace(font.Glyph(code), code);
        EXPECT_TRUE(isNew) << font.name << ": 0x" << std::hex << code << " is drawn as 0x"
                           << it->second;
    }
}

enum class Shape { Full, LeftHalf, RightHalf, VerticalLine };

uint8_t Expected(Shape shape) {
    switch (shape) {
        case Shape::Full:
            return 0xFF;
        case Shape::LeftHalf:
            return 0xF0;
        case Shape::RightHalf:
            return 0x0F;
        case Shape::VerticalLine:
            return 0x18;
    }
    return 0;
}

TEST_P(RomFonts, BlockAndLineCharactersHaveTheirShapes) {
    const RomFont& font = GetParam();
    const struct {
        uint8_t code;
        Shape shape;
    } cases[] = {
        {0xDB, Shape::Full},
        {0xDD, Shape::LeftHalf},
        {0xDE, Shape::RightHalf},
        {0xB3, Shape::VerticalLine},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> glyph = font.Glyph(c.code);
        for (int line = 0; line < font.height; ++line)
            EXPECT_EQ(glyph[line], Expected(c.shape))
                << font.name << " code 0x" << std::hex << int(c.code) << " line " << line;
    }
}

// The number of full lines before the first empty one, or -1 unless the glyph is full lines
// then empty lines.
int FullLinesAtTop(const std::vector<uint8_t>& glyph) {
    size_t full = 0;
    while (full < glyph.size() && glyph[full] == 0xFF) ++full;
    for (size_t line = full; line < glyph.size(); ++line)
        if (glyph[line] != 0x00) return -1;
    return int(full);
}

// ▀ and ▄ split the cell at the middle; the VGA's own 8x16 ▀ stops one line short of it.
TEST_P(RomFonts, HalfBlocksSplitTheCellAtTheMiddle) {
    const RomFont& font = GetParam();
    const int upper = FullLinesAtTop(font.Glyph(0xDF));
    std::vector<uint8_t> lower = font.Glyph(0xDC);
    for (uint8_t& line : lower) line = uint8_t(~line);
    const int lowerGap = FullLinesAtTop(lower);
    for (const int split : {upper, lowerGap}) {
        EXPECT_GE(split, font.height / 2 - 1) << font.name;
        EXPECT_LE(split, font.height / 2) << font.name;
    }
}

// ─ is one full line and nothing else, so that it joins its neighbours and crosses │.
TEST_P(RomFonts, HorizontalLineIsOneFullLine) {
    const RomFont& font = GetParam();
    int fullLines = 0;
    for (const uint8_t line : font.Glyph(0xC4)) {
        EXPECT_TRUE(line == 0x00 || line == 0xFF) << font.name;
        fullLines += line == 0xFF;
    }
    EXPECT_EQ(fullLines, 1) << font.name;
}

INSTANTIATE_TEST_SUITE_P(BothSizes, RomFonts, ::testing::ValuesIn(Fonts),
                         [](const auto& info) { return info.index == 0 ? "Font8x16" : "Font8x8"; });

// The 8x8 console fonts have no ₧ ⌐ ∞ ∩ ≡; the generator draws them. ⌐ is ¬ turned round,
// so its bar and its stroke sit at the opposite ends.
TEST(RomFont8x8, DrawsTheCharactersTheConsoleFontLacks) {
    for (const int code : {0x9E, 0xA9, 0xEC, 0xEF, 0xF0}) {
        int pixels = 0;
        for (int line = 0; line < 8; ++line)
            pixels += __builtin_popcount(pc::RomFont8x8[code * 8 + line]);
        EXPECT_GE(pixels, 8) << "code 0x" << std::hex << code;
    }
    const auto strokeBelowBar = [](int code, uint8_t side) {
        for (int line = 1; line < 8; ++line)
            if (pc::RomFont8x8[code * 8 + line - 1] == 0xFE)
                return (pc::RomFont8x8[code * 8 + line] & side) != 0;
        return false;
    };
    EXPECT_TRUE(strokeBelowBar(0xAA, 0x02));  // ¬: stroke at the right
    EXPECT_TRUE(strokeBelowBar(0xA9, 0x80));  // ⌐: stroke at the left
}

}  // namespace
