// The block glyphs in the font memory, the glyph and colour switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "display_fixture.h"

namespace display {
namespace {

using BlockFont = DisplayTest;

// The rows of a glyph in the font memory that the adapter shows.
std::vector<uint8_t> ShownGlyph(uint8_t code) {
    // Each glyph has a slot of FontBytesPerGlyph bytes, of which the adapter shows the first
    // glyphHeight. Glyph 0xD7 thus starts at 0xD7 times the slot size, whatever the mode.
    const pc::VideoState& video = pc::Video();
    const auto first = video.font.begin() + code * pc::FontBytesPerGlyph;
    return {first, first + video.glyphHeight};
}

// The bitmap packs its two glyphs 16 bytes apart, unlike the font memory's slots: glyph 0 is bytes
// 0 to 15, glyph 1 is 16 to 31. Ask for no more than 16 rows.
std::vector<uint8_t> BitmapRows(int glyph, int rows) {
    const auto first = BlockGlyphBitmap.begin() + glyph * 16;
    return {first, first + rows};
}

// Everything the adapter shows but its text memory, which the test compares apart.
struct Shown {
    pc::VideoState video;
    std::vector<uint8_t> text;
    // Copying the state copies only the pointer to the text, so the cells, two bytes each, are
    // copied separately. Otherwise a snapshot would change along with the screen.
    explicit Shown(const pc::VideoState& state)
        : video(state), text(state.text, state.text + state.rows * pc::TextColumns * 2) {
        // Cleared so that nothing can compare or read the live screen through a snapshot.
        video.text = nullptr;
    }
};

void ExpectSame(const Shown& seen, const Shown& expected) {
    EXPECT_EQ(seen.text, expected.text);
    EXPECT_EQ(seen.video.font, expected.video.font);
    EXPECT_EQ(seen.video.palette, expected.video.palette);
    EXPECT_EQ(seen.video.dac, expected.video.dac);
    EXPECT_EQ(std::tie(seen.video.mode, seen.video.rows, seen.video.glyphHeight, seen.video.blink,
                       seen.video.cursorColumn, seen.video.cursorRow, seen.video.cursorStart,
                       seen.video.cursorEnd),
              std::tie(expected.video.mode, expected.video.rows, expected.video.glyphHeight,
                       expected.video.blink, expected.video.cursorColumn, expected.video.cursorRow,
                       expected.video.cursorStart, expected.video.cursorEnd));
}

// The glyphs `first`, `first` + 1 replaced in the font memory, as any font load may replace them.
void LoadGlyphs(uint8_t first, const std::array<uint8_t, 32>& bitmaps) {
    // BIOS call 1100h loads a user font: BH is the bytes per glyph, CX the number of glyphs, DX
    // the first code and ES:BP the data. Two glyphs of 16 bytes use up the whole array.
    const pc::FarPointer data = pc::PlaceData(bitmaps);
    pc::Registers regs;
    regs.ax = 0x1100;
    regs.set_bh(16);
    regs.cx = 2;
    regs.dx = first;
    regs.es = data.segment;
    regs.bp = data.offset;
    pc::Int10(regs);
}

TEST_F(BlockFont, ToggleOnLoadsTheTwoGlyphsAloneAndToggleOffTouchesNothing) {
    FillScreen(25, 0xD7);
    MoveCursor(5, 7);
    // Taken before the switch and then patched in the two glyph slots only, so any other change to
    // the font, colours, cursor or text makes the comparison fail.
    Shown expected(pc::Video());
    std::copy(BlockGlyphBitmap.begin(), BlockGlyphBitmap.begin() + 16,
              expected.video.font.begin() + FirstBlockGlyph * pc::FontBytesPerGlyph);
    std::copy(BlockGlyphBitmap.begin() + 16, BlockGlyphBitmap.end(),
              expected.video.font.begin() + (FirstBlockGlyph + 1) * pc::FontBytesPerGlyph);
    ToggleBlockFont();
    EXPECT_TRUE(engine::gameSettings.blockFont);
    ExpectSame(Shown(pc::Video()), expected);

    // Other glyphs loaded over them meanwhile stay: switching off loads nothing.
    std::array<uint8_t, 32> other;
    other.fill(0x5A);
    LoadGlyphs(FirstBlockGlyph, other);
    // Taken after the foreign glyphs are in, so putting the old glyphs back on switching off would
    // show as a difference in the font.
    const Shown before(pc::Video());
    ToggleBlockFont();
    EXPECT_FALSE(engine::gameSettings.blockFont);
    ExpectSame(Shown(pc::Video()), before);
}

TEST_F(BlockFont, GlyphsShowWholeAt25RowsAndTheirTopHalfAt50) {
    // The 50-row case must stay last: the check after the loop reads the glyph as that round
    // leaves it. Both modes get the same 16-byte bitmaps, but there only the first 8 rows are
    // shown.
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
        // Start must bring the switch back to off. A single toggle is expected to leave it on in
        // each round, and a switch carried over from the first round would go off in the second.
        Start(adapter);
        const std::vector<uint8_t> own = ShownGlyph(0xD7);
        ToggleBlockFont();
        EXPECT_TRUE(engine::gameSettings.blockFont);
        // The switch goes on all the same; only the glyph shown is unaffected.
        EXPECT_EQ(ShownGlyph(0xD7), own);
    }
}

TEST_F(BlockFont, ATextModeChangePutsTheAdaptersFontAndColoursBack) {
    for (pc::Adapter adapter : {pc::Adapter::Vga, pc::Adapter::Ega}) {
        SCOPED_TRACE(int(adapter));
        Start(adapter);
        // Copied before the glyphs and colours are touched, as the state that the mode change has
        // to restore.
        const pc::VideoState before = pc::Video();
        ToggleBlockFont();
        pc::Registers palette;  // a fade changes palette register 1 and DAC register 1
        // BIOS call 1000h sets the palette register in BL to the value in BH, so 0x3F01 puts 0x3F
        // into register 1.
        palette.ax = 0x1000;
        palette.bx = 0x3F01;
        pc::Int10(palette);
        pc::Registers dac;
        // BIOS call 1010h sets the DAC register in BX, with red in DH. 0x3F00 in DX therefore
        // gives full red, 63, to register 1.
        dac.ax = 0x1010;
        dac.bx = 1;
        dac.dx = 0x3F00;
        pc::Int10(dac);
        // Without a real change here the comparisons after the mode change would pass even if it
        // restored nothing.
        ASSERT_NE(pc::Video().palette, before.palette);
        ASSERT_NE(pc::Video().dac, before.dac);

        SetTextMode(Colour80x25);
        EXPECT_EQ(pc::Video().font, before.font);
        EXPECT_EQ(pc::Video().palette, before.palette);
        EXPECT_EQ(pc::Video().dac, before.dac);
    }
}

TEST_F(BlockFont, CellGlyphByTheBlockFontSwitch) {
    // With the font off both halves of a cell use the same character, 0xB1. With it on the halves
    // differ, and their codes are the two that ToggleBlockFont loads.
    EXPECT_EQ(CellGlyph(false), "\xB1\xB1");
    EXPECT_EQ(CellGlyph(true), "\xD7\xD8");
}

TEST_F(BlockFont, SwitchColourOnOnlySwitchesOn) {
    // The second call is the point: a toggle would pass the first check and turn colour off again
    // here.
    SwitchColourOn();
    EXPECT_TRUE(engine::gameSettings.colourOn);
    SwitchColourOn();
    EXPECT_TRUE(engine::gameSettings.colourOn);
}

}  // namespace
}  // namespace display
