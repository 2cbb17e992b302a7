// Every code 0 to 255 written with WriteAt in both text modes, drawn as a VGA shows it and saved
// as a PNG in the build tree, to look at by eye.
#include <gtest/gtest.h>

#include <string>

#include "display_fixture.h"
#include "hosts/raster/png_writer.h"

namespace display {
namespace {

using GlyphSheet = DisplayTest;

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr int FirstColumn = 6, FirstRow = 3, ColumnStep = 4;

std::pair<uint8_t, uint8_t> PlaceOf(int code) {
    return {uint8_t(FirstColumn + (code % 16) * ColumnStep), uint8_t(FirstRow + code / 16)};
}

// A 16 by 16 table of the codes with hex labels above and to the left.
void WriteSheet(std::string_view title) {
    TextAttribute() = 0x0E;
    WriteAt(1, 1, title);
    for (int i = 0; i < 16; ++i) {
        WriteAt(uint8_t(FirstColumn + i * ColumnStep), FirstRow - 1, std::string(1, HexDigits[i]));
        WriteAt(1, uint8_t(FirstRow + i), std::string{HexDigits[i], 'x'});
    }
    TextAttribute() = 0x07;
    for (int code = 0; code < 256; ++code) {
        const auto [x, y] = PlaceOf(code);
        WriteAt(x, y, std::string(1, char(code)));
    }
}

TEST_F(GlyphSheet, EveryCodeInBothTextModes) {
    const struct {
        uint16_t mode;
        const char* file;
        int cellHeight;
    } cases[] = {
        {Colour80x25, "glyphs_80x25.png", 16},
        {Colour80x50, "glyphs_80x50.png", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Start(pc::Adapter::Vga);
        SetTextMode(c.mode);
        WriteSheet(c.mode == Colour80x25 ? "Code page 437, 8x16" : "Code page 437, 8x8");
        for (int code = 0; code < 256; ++code) {
            const auto [x, y] = PlaceOf(code);
            ASSERT_EQ(ReadCell(x, y), (Cell{uint8_t(code), 0x07})) << code;
        }

        hosts::raster::PixelBuffer pixels;
        hosts::raster::DrawScreen(pc::Video(), pixels, false, true);
        // The full block fills its cell's eight columns; a blank cell beside it stays dark.
        const auto [x, y] = PlaceOf(0xDB);
        const auto pixel = [&](int column, int line) {
            return pixels.pixels[size_t(((y - 1) * c.cellHeight + line) * pixels.width +
                                        (x - 1) * 9 + column)];
        };
        for (int line = 0; line < c.cellHeight; ++line)
            for (int column = 0; column < 8; ++column) ASSERT_EQ(pixel(column, line), pixel(0, 0));
        EXPECT_NE(pixel(0, 0), pixel(9, 0));

        const std::string path = std::string(BLOXEN_GLYPH_SHEET_DIR) + "/" + c.file;
        std::string error;
        EXPECT_TRUE(hosts::raster::WritePng(pixels, path, error)) << error;
    }
}

}  // namespace
}  // namespace display
