// Draws all 256 glyphs, one code per cell in a 16x16 grid, at 25 and at 50 rows, and keeps the
// pictures in the build tree, so that a person can check the shapes against code page 437.
#include <gtest/gtest.h>

#include <string>

#include "hosts/raster/png_writer.h"
#include "test_screen.h"

namespace hosts::raster {
namespace {

using testing::TestScreen;

constexpr int Left = 8, Top = 2, Spacing = 4;  // grid origin and columns between codes
constexpr uint8_t Label = 0x0E, Glyph = 0x07;

// Rows between codes: 50 rows leave room for a blank row under each, so glyphs do not touch.
int RowSpacing(const TestScreen& screen) {
    return screen.video.rows == 50 ? 2 : 1;
}

int ColumnOf(int code) {
    return Left + (code % 16) * Spacing;
}
int RowOf(const TestScreen& screen, int code) {
    return Top + code / 16 * RowSpacing(screen);
}

void DrawSheet(TestScreen& screen) {
    const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        screen.Put(ColumnOf(i), Top - 1, hex[i], Label);
        screen.Put(Left - 3, RowOf(screen, i * 16), hex[i], Label);
        screen.Put(Left - 2, RowOf(screen, i * 16), 'x', Label);
    }
    for (int code = 0; code < 256; ++code)
        screen.Put(ColumnOf(code), RowOf(screen, code), uint8_t(code), Glyph);
    screen.Draw(false, true);
}

TEST(GlyphSheet, WritesEveryGlyphAtBothFontSizes) {
    for (const int rows : {25, 50}) {
        TestScreen screen(rows);
        DrawSheet(screen);
        // The full block fills its cell in the glyphs' colour: the sheet shows the font.
        for (int line = 0; line < screen.CellHeight(); ++line)
            EXPECT_EQ(screen.At(ColumnOf(0xDB), RowOf(screen, 0xDB), 0, line), screen.Colour(7));

        const std::string path =
            std::string(GLYPH_SHEET_DIR) + "/glyphs_" + std::to_string(rows) + "_rows.png";
        std::string error;
        EXPECT_TRUE(WritePng(screen.pixels, path, error)) << error;
    }
}

}  // namespace
}  // namespace hosts::raster
