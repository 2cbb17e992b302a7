// A text screen filled by hand for the rasterizer tests: its own text memory, the ROM font or
// test glyphs, a palette that maps each colour to DAC register 16 + colour (so that a test can
// tell palette indirection from a plain DAC lookup), and distinct DAC colours.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/raster/cell_look.h"
#include "hosts/raster/rasterizer.h"
#include "pc/rom_fonts.h"
#include "pc/video.h"

namespace hosts::raster::testing {

constexpr int CellWidth = 9;

// The sixteen colours of the text palette, as DAC registers hold them.
constexpr pc::Rgb6 TextColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

struct TestScreen {
    std::vector<uint8_t> text = std::vector<uint8_t>(pc::MaxTextRows * pc::TextColumns * 2);
    pc::VideoState video;
    PixelBuffer pixels;

    explicit TestScreen(int rows = 25) {
        video.text = text.data();
        video.cursorStart = 0x20;  // hidden unless a test shows it
        SetRows(rows);
        for (int i = 0; i < 16; ++i) {
            video.palette[i] = uint8_t(16 + i);
            video.dac[16 + i] = TextColours[i];
        }
    }
    // 25 rows with the 8x16 font, 50 with the 8x8 one.
    void SetRows(int rows) {
        video.rows = uint8_t(rows);
        video.glyphHeight = rows == 50 ? 8 : 16;
        video.font.fill(0);
        const uint8_t* rom = rows == 50 ? pc::RomFont8x8.data() : pc::RomFont8x16.data();
        for (int code = 0; code < 256; ++code)
            for (int line = 0; line < video.glyphHeight; ++line)
                video.font[code * pc::FontBytesPerGlyph + line] =
                    rom[code * video.glyphHeight + line];
    }
    void SetGlyph(uint8_t code, const std::vector<uint8_t>& lines) {
        for (size_t line = 0; line < lines.size(); ++line)
            video.font[code * pc::FontBytesPerGlyph + line] = lines[line];
    }
    void Put(int column, int row, uint8_t code, uint8_t attribute) {
        text[(row * pc::TextColumns + column) * 2] = code;
        text[(row * pc::TextColumns + column) * 2 + 1] = attribute;
    }
    void Draw(bool cursorOn = true, bool blinkOn = true) {
        DrawScreen(video, pixels, cursorOn, blinkOn);
    }
    int CellHeight() const { return ScreenHeight / video.rows; }
    // The pixel at (x, line) inside the cell at (column, row).
    uint32_t At(int column, int row, int x, int line) const {
        return pixels.pixels[(row * CellHeight() + line) * ScreenWidth + column * CellWidth + x];
    }
    uint32_t Colour(int index) const { return DacColour(video.dac[video.palette[index]]); }
};

}  // namespace hosts::raster::testing
