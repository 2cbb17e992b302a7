/*
 * Draws small text screens and compares chosen pixels with the colours they should have. A test
 * sets up a TestScreen (glyphs, characters with attributes, palette, DAC, cursor), calls Draw, and
 * then reads pixels by cell or straight from the buffer. Changes to the video state show after the
 * next Draw, so the order is set, draw, look. The two arguments of Draw are the phases of the
 * cursor and of blinking text.
 */
#include "hosts/raster/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "test_screen.h"

namespace hosts::raster {
namespace {

using testing::CellWidth;
using testing::TestScreen;

// With every bit of the glyph set, any pixel in its eight columns shows the foreground, so a test
// need not care about shapes.
const std::vector<uint8_t> Solid(16, 0xFF);

TEST(DacColour, ScalesSixBitsToEightRounded) {
    const struct {
        // The expected value is level * 255 / 63, rounded. Level 32 gives 129.5 and so 0x82, and
        // 62 gives 250.95 and so 0xFB; cutting off the fraction would give 0x81 and 0xFA.
        uint8_t level;
        uint32_t expected;
    } cases[] = {{0, 0x00}, {1, 0x04}, {21, 0x55}, {32, 0x82}, {42, 0xAA}, {62, 0xFB}, {63, 0xFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(DacColour({c.level, 0, 0}), c.expected << 16) << int(c.level);
        EXPECT_EQ(DacColour({0, c.level, 0}), c.expected << 8) << int(c.level);
        EXPECT_EQ(DacColour({0, 0, c.level}), c.expected) << int(c.level);
    }
}

// Only the line-drawing codes carry their eighth column into the ninth.
TEST(Rasterizer, NinthColumnRepeatsOnlyForLineDrawingCodes) {
    // The codes lie on both sides of each end of the range 0xC0 to 0xDF, so a limit that is off by
    // one shows.
    const struct {
        uint8_t code;
        bool repeats;
    } cases[] = {{0x41, false}, {0xBF, false}, {0xC0, true},  {0xC4, true},
                 {0xDB, true},  {0xDF, true},  {0xE0, false}, {0xFE, false}};
    TestScreen screen;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The same solid glyph for every code leaves the code itself as the one thing that can
        // decide the ninth column. Attribute 0x1E is colour 14 on colour 1.
        screen.SetGlyph(cases[i].code, Solid);
        screen.Put(i, 0, cases[i].code, 0x1E);
    }
    screen.Draw();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(screen.At(i, 0, 7, 5), screen.Colour(14)) << std::hex << int(cases[i].code);
        EXPECT_EQ(screen.At(i, 0, 8, 5), screen.Colour(cases[i].repeats ? 14 : 1))
            << std::hex << int(cases[i].code);
    }
}

TEST(Rasterizer, RomLineGlyphsJoinAcrossCellsButLettersDoNot) {
    TestScreen screen;
    screen.Put(0, 0, 0xC4, 0x07);  // ─: its line runs through the ninth column
    screen.Put(1, 0, 0x41, 0x07);
    screen.Draw();
    // The line's height is looked up in the drawn cell instead of being assumed; -1 stays if no
    // line was found, and the assertion below stops the test before it is used as a position.
    int lineRow = -1;
    for (int line = 0; line < 16; ++line)
        if (screen.At(0, 0, 0, line) == screen.Colour(7)) lineRow = line;
    ASSERT_GE(lineRow, 0);
    EXPECT_EQ(screen.At(0, 0, 8, lineRow), screen.Colour(7));
    for (int line = 0; line < 16; ++line) EXPECT_EQ(screen.At(1, 0, 8, line), screen.Colour(0));
}

TEST(Rasterizer, GlyphLinesFollowTheFontMostSignificantBitLeft) {
    TestScreen screen;
    screen.SetGlyph('x', {0x80, 0x01, 0x00, 0xAA});
    screen.Put(3, 2, 'x', 0x4F);
    screen.Draw();
    const uint32_t on = screen.Colour(15), off = screen.Colour(4);
    const struct {
        int x, line;
        uint32_t expected;
    } cases[] = {{0, 0, on}, {1, 0, off}, {7, 0, off}, {7, 1, on},  {0, 1, off}, {0, 2, off},
                 {0, 3, on}, {1, 3, off}, {6, 3, on},  {7, 3, off}, {8, 3, off}, {0, 15, off}};
    for (const auto& c : cases)
        EXPECT_EQ(screen.At(3, 2, c.x, c.line), c.expected) << c.x << "," << c.line;
}

TEST(Rasterizer, DacChangeShowsInTheNextFrame) {
    TestScreen screen;
    screen.SetGlyph('#', Solid);
    screen.Put(0, 0, '#', 0x01);
    screen.Draw();
    EXPECT_EQ(screen.At(0, 0, 0, 0), 0x0000AAu);
    // The DAC register is found through the palette, since colour 1 need not be DAC register 1.
    // Level 32 comes out as 0x82, which makes the pixel 0xFF8200.
    screen.video.dac[screen.video.palette[1]] = {63, 32, 0};
    screen.Draw();
    EXPECT_EQ(screen.At(0, 0, 0, 0), 0xFF8200u);
}

// Colour 4 goes to whatever DAC register palette register 4 names, not to DAC register 4.
TEST(Rasterizer, ColoursGoThroughThePaletteRegisters) {
    TestScreen screen;
    screen.SetGlyph('#', Solid);
    screen.Put(0, 0, '#', 0x04);
    // A decoy: if the palette were skipped, the pixel would be 0x04080C.
    screen.video.dac[4] = {1, 2, 3};
    screen.video.palette[4] = 200;
    screen.video.dac[200] = {63, 0, 63};
    screen.Draw();
    EXPECT_EQ(screen.At(0, 0, 0, 0), 0xFF00FFu);
}

TEST(Rasterizer, AttributeBitSevenBlinksOrBrightens) {
    const struct {
        bool blink, blinkOn;
        int glyphColour, background;
    } cases[] = {
        {true, true, 14, 1},   // shown phase: yellow on blue, bit 7 not in the background
        {true, false, 1, 1},   // hidden phase: only the background
        {false, true, 14, 9},  // no blinking: bright blue background, either phase
        {false, false, 14, 9},
    };
    for (const auto& c : cases) {
        TestScreen screen;
        // The left four columns are glyph and the right four background, so columns 0 and 7 sample
        // both colours of a cell.
        screen.SetGlyph('x', {0xF0});
        // 0x9E is bit 7, background 1 and foreground 14. Without blinking, bit 7 counts as part of
        // the background, giving 8 + 1 = 9.
        screen.Put(0, 0, 'x', 0x9E);
        screen.Put(1, 0, 'x', 0x1E);  // no bit 7: never blinks
        screen.video.blink = c.blink;
        screen.Draw(true, c.blinkOn);
        EXPECT_EQ(screen.At(0, 0, 0, 0), screen.Colour(c.glyphColour)) << c.blink << c.blinkOn;
        EXPECT_EQ(screen.At(0, 0, 7, 0), screen.Colour(c.background)) << c.blink << c.blinkOn;
        EXPECT_EQ(screen.At(1, 0, 0, 0), screen.Colour(14)) << c.blink << c.blinkOn;
    }
}

// A monochrome display: grey and white from the DAC, black, underline, invisible attributes.
TEST(Rasterizer, MonochromeAttributes) {
    enum Tone { Black, Grey, White };
    // An underline is expected where the low three bits are 1, provided the attribute is visible.
    // 0x71 therefore is grey on black with a line, not reversed, while 0x17 and 0x47 fall back to
    // plain grey on black.
    const struct {
        uint8_t attribute;
        bool blink;
        Tone glyph, background;
        bool underline;
    } cases[] = {
        {0x00, true, Black, Black, false}, {0x08, true, Black, Black, false},
        {0x80, true, Black, Black, false}, {0x88, false, Black, Black, false},
        {0x07, true, Grey, Black, false},  {0x0F, true, White, Black, false},
        {0x01, true, Grey, Black, true},   {0x09, true, White, Black, true},
        {0x71, true, Grey, Black, true},   {0x70, true, Black, Grey, false},
        {0x78, true, Black, Grey, false},  {0xF0, false, Black, White, false},
        {0x17, true, Grey, Black, false},  {0x47, true, Grey, Black, false},
    };
    for (const auto& c : cases) {
        TestScreen screen;
        screen.video.monochrome = true;
        screen.video.blink = c.blink;
        // The three channels differ and are unusual levels, so a fixed grey or a swapped channel
        // would not match.
        screen.video.dac[screen.video.palette[7]] = {40, 41, 42};
        screen.video.dac[screen.video.palette[15]] = {60, 61, 62};
        // The order must follow Tone, whose values are used as indices here.
        const uint32_t tones[] = {0, screen.Colour(7), screen.Colour(15)};
        screen.SetGlyph('x', {0xF0});
        screen.Put(0, 0, 'x', c.attribute);
        screen.Draw();
        const std::string what = "attribute " + std::to_string(c.attribute);
        EXPECT_EQ(screen.At(0, 0, 0, 0), tones[c.glyph]) << what;
        EXPECT_EQ(screen.At(0, 0, 7, 0), tones[c.background]) << what;
        const uint32_t underline = c.underline ? tones[c.glyph] : tones[c.background];
        for (int x = 0; x < CellWidth; ++x) EXPECT_EQ(screen.At(0, 0, x, 15), underline) << what;
        EXPECT_EQ(screen.At(0, 0, 0, 14), tones[c.background]) << what;
    }
}

TEST(Rasterizer, MonochromeUnderlineBlinksWithItsGlyph) {
    TestScreen screen;
    screen.video.monochrome = true;
    // A blank has no pixels of its own, so the underline is all there is to see. 0x81 is the
    // underlined attribute 0x01 with the blink bit.
    screen.Put(0, 0, ' ', 0x81);
    screen.Draw(true, true);
    EXPECT_EQ(screen.At(0, 0, 4, 15), screen.Colour(7));
    screen.Draw(true, false);
    EXPECT_EQ(screen.At(0, 0, 4, 15), 0u);
}

struct CursorCase {
    int rows;
    uint8_t start, end;
    bool cursorOn;
    int firstLine, lastLine;  // -1: no cursor
};

TEST(Rasterizer, CursorFillsItsScanLinesInTheCellForeground) {
    const CursorCase cases[] = {
        {25, 13, 14, true, 13, 14},   {25, 0, 15, true, 0, 15},   {25, 13, 14, false, -1, -1},
        {25, 0x20, 14, true, -1, -1}, {25, 14, 13, true, -1, -1}, {50, 6, 7, true, 6, 7},
        {50, 13, 14, true, 7, 7},  // an 8-line cell shows a 16-line cursor at its bottom
    };
    for (const auto& c : cases) {
        TestScreen screen(c.rows);
        // The cell is blank, so its foreground, colour 12, can come from nothing but the cursor.
        screen.Put(5, 3, ' ', 0x1C);
        screen.video.cursorColumn = 5;
        screen.video.cursorRow = 3;
        screen.video.cursorStart = c.start;
        screen.video.cursorEnd = c.end;
        screen.Draw(c.cursorOn, true);
        for (int line = 0; line < screen.CellHeight(); ++line) {
            // With -1 for both ends no line qualifies, so the whole cell must show the background.
            const bool inCursor = line >= c.firstLine && line <= c.lastLine;
            for (int x = 0; x < CellWidth; ++x)
                ASSERT_EQ(screen.At(5, 3, x, line), screen.Colour(inCursor ? 12 : 1))
                    << c.rows << " rows, " << int(c.start) << ".." << int(c.end) << " line "
                    << line;
        }
        EXPECT_EQ(screen.At(4, 3, 0, c.firstLine < 0 ? 0 : c.firstLine), 0u);
    }
}

TEST(Rasterizer, FiftyRowsHaveEightLineCells) {
    TestScreen screen(50);
    screen.SetGlyph('x', Solid);  // lines 8..15 are in font memory but must not show
    screen.Put(2, 1, 'x', 0x0A);
    screen.Put(2, 49, 'x', 0x0A);
    screen.Draw();
    const auto& p = screen.pixels.pixels;
    const uint32_t green = screen.Colour(10);
    const int x = 2 * CellWidth;
    EXPECT_EQ(p[7 * ScreenWidth + x], 0u);
    EXPECT_EQ(p[8 * ScreenWidth + x], green);
    EXPECT_EQ(p[15 * ScreenWidth + x], green);
    EXPECT_EQ(p[16 * ScreenWidth + x], 0u);
    EXPECT_EQ(p[392 * ScreenWidth + x], green);
    EXPECT_EQ(p[399 * ScreenWidth + x], green);
}

TEST(Rasterizer, ShortFontInTallCellsLeavesTheRestBackground) {
    TestScreen screen(25);
    screen.video.glyphHeight = 8;
    screen.SetGlyph('x', Solid);
    screen.Put(0, 0, 'x', 0x2F);
    screen.Draw();
    EXPECT_EQ(screen.At(0, 0, 0, 7), screen.Colour(15));
    EXPECT_EQ(screen.At(0, 0, 0, 8), screen.Colour(2));
}

// A state that no adapter sets must still give a picture, not a crash.
TEST(Rasterizer, ImpossibleStatesGiveABlackScreen) {
    TestScreen screen;
    // A bright solid block in the first cell: if anything were drawn, pixel 0 would not be black.
    screen.Put(0, 0, 0xDB, 0x0F);
    // Zero rows would divide by zero when the cell height is worked out; 51 is just above the
    // 50-row layout, and 255 is the largest count the field can hold.
    for (const int rows : {0, 51, 255}) {
        screen.video.rows = uint8_t(rows);
        screen.Draw();
        EXPECT_EQ(screen.pixels.pixels.size(), size_t(ScreenWidth * ScreenHeight));
        EXPECT_EQ(screen.pixels.pixels[0], 0u) << rows;
    }
    // The row count is made valid again so that the missing text memory is tested on its own.
    screen.video.rows = 25;
    screen.video.text = nullptr;
    screen.Draw();
    EXPECT_EQ(screen.pixels.pixels[0], 0u);
}

TEST(Rasterizer, RowCountsThatDoNotDivideFourHundredLeaveBlackBelow) {
    // 400 / 43 gives 9 lines a cell, and 43 * 9 = 387 lines are used.
    TestScreen screen(43);  // 9-line cells, 13 lines left over
    screen.video.glyphHeight = 8;
    screen.video.cursorColumn = 0;
    screen.video.cursorRow = 42;
    screen.video.cursorStart = 0;
    screen.video.cursorEnd = 31;
    for (int column = 0; column < pc::TextColumns; ++column) screen.Put(column, 42, ' ', 0x70);
    PixelBuffer& out = screen.pixels;
    std::fill(out.pixels.begin(), out.pixels.end(), 0xFFFFFF);  // a stale frame
    screen.Draw();
    EXPECT_EQ(out.pixels[386 * ScreenWidth + 100], screen.Colour(7));
    for (int y = 387; y < ScreenHeight; ++y) EXPECT_EQ(out.pixels[y * ScreenWidth + 100], 0u) << y;
}

}  // namespace
}  // namespace hosts::raster
