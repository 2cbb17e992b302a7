// The block glyphs in the font memory, the glyph and colour switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "display_fixture.h"

namespace display {
namespace {

using BlockFont = DisplayTest;

// The rows of a glyph in the font memory that the adapter shows.
std::vector<uint8_t> ShownGlyph(uint8_t code) {
    const pc::VideoState& video = pc::Video();
    const auto first = video.font.begin() + code * pc::FontBytesPerGlyph;
    return {first, first + video.glyphHeight};
}

std::vector<uint8_t> BitmapRows(int glyph, int rows) {
    const auto first = BlockGlyphBitmap.begin() + glyph * 16;
    return {first, first + rows};
}

TEST_F(BlockFont, ToggleTwiceLoadsOnceThenOnlyClearsTheFlag) {
    const uint64_t callsBefore = pc::GetDiagnostics().videoCalls;
    ToggleBlockFont();
    EXPECT_TRUE(engine::gameSettings.blockFont);
    EXPECT_EQ(pc::GetDiagnostics().videoCalls, callsBefore + 1);
    ToggleBlockFont();
    EXPECT_FALSE(engine::gameSettings.blockFont);
    EXPECT_EQ(pc::GetDiagnostics().videoCalls, callsBefore + 1);
    // The glyphs stay loaded after the second call.
    EXPECT_EQ(ShownGlyph(FirstBlockGlyph), BitmapRows(0, 16));
}

TEST_F(BlockFont, GlyphsShowWholeAt25RowsAndTheirTopHalfAt50) {
    const std::pair<uint16_t, int> cases[] = {{Colour80x25, 16}, {Colour80x50, 8}};
    for (auto [mode, shownRows] : cases) {
        SCOPED_TRACE(mode);
        Start(pc::Adapter::Vga);
        SetTextMode(mode);
        ToggleBlockFont();
        EXPECT_EQ(pc::Video().glyphHeight, shownRows);
        EXPECT_EQ(ShownGlyph(0xD7), BitmapRows(0, shownRows));
        EXPECT_EQ(ShownGlyph(0xD8), BitmapRows(1, shownRows));
        EXPECT_NE(ShownGlyph(0xD6), BitmapRows(0, shownRows));  // neighbours keep their glyphs
        EXPECT_NE(ShownGlyph(0xD9), BitmapRows(1, shownRows));
    }
    // At 8 rows 0xD7 alone is a square with one hole.
    EXPECT_EQ(ShownGlyph(0xD7),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xE1, 0xE1, 0xE1, 0xE1, 0xFF}));
}

TEST_F(BlockFont, AdaptersWithoutALoadableFontKeepTheirOwnGlyphs) {
    for (pc::Adapter adapter : {pc::Adapter::Cga, pc::Adapter::Mono}) {
        SCOPED_TRACE(int(adapter));
        Start(adapter);
        const std::vector<uint8_t> own = ShownGlyph(0xD7);
        ToggleBlockFont();
        EXPECT_TRUE(engine::gameSettings.blockFont);
        EXPECT_EQ(ShownGlyph(0xD7), own);
    }
}

TEST_F(BlockFont, ATextModeChangePutsTheAdaptersFontAndColoursBack) {
    for (pc::Adapter adapter : {pc::Adapter::Vga, pc::Adapter::Ega}) {
        SCOPED_TRACE(int(adapter));
        Start(adapter);
        const pc::VideoState before = pc::Video();
        ToggleBlockFont();
        pc::Registers palette;  // a fade changes palette register 1 and DAC register 1
        palette.ax = 0x1000;
        palette.bx = 0x3F01;
        pc::Int10(palette);
        pc::Registers dac;
        dac.ax = 0x1010;
        dac.bx = 1;
        dac.dx = 0x3F00;
        pc::Int10(dac);
        ASSERT_NE(pc::Video().palette, before.palette);
        ASSERT_NE(pc::Video().dac, before.dac);

        SetTextMode(Colour80x25);
        EXPECT_EQ(pc::Video().font, before.font);
        EXPECT_EQ(pc::Video().palette, before.palette);
        EXPECT_EQ(pc::Video().dac, before.dac);
    }
}

TEST_F(BlockFont, CellGlyphByTheBlockFontSwitch) {
    EXPECT_EQ(CellGlyph(false), "\xB1\xB1");
    EXPECT_EQ(CellGlyph(true), "\xD7\xD8");
}

TEST_F(BlockFont, SwitchColourOnOnlySwitchesOn) {
    SwitchColourOn();
    EXPECT_TRUE(engine::gameSettings.colourOn);
    SwitchColourOn();
    EXPECT_TRUE(engine::gameSettings.colourOn);
}

}  // namespace
}  // namespace display
