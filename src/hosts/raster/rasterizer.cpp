/*
 * Paints a whole text screen afresh into a 32-bit pixel buffer on each call. The row count fixes
 * the height of a cell, the looks of all attributes are worked out once, and each cell is then
 * drawn from its character's glyph and its attribute's look. The cursor comes last, since it
 * paints over the glyph.
 */
#include "hosts/raster/rasterizer.h"

#include <algorithm>

#include "hosts/raster/cell_look.h"

namespace hosts::raster {
namespace {

constexpr int CellWidth = 9;

// The VGA repeats the eighth pixel into the ninth only for the line-drawing codes, so that
// horizontal lines join; every other glyph gets a background gap.
bool RepeatsEighthColumn(uint8_t code) {
    return code >= 0xC0 && code <= 0xDF;
}

struct CellGeometry {
    int height;      // pixel lines per cell
    int glyphLines;  // of those, how many come from the font
};

void DrawCell(const pc::VideoState& video, const CellGeometry& cell, const CellLook& look,
              uint8_t code, uint32_t* topLeft) {
    const uint8_t* glyph = &video.font[code * pc::FontBytesPerGlyph];
    const uint32_t colour[2] = {look.background, look.foreground};
    const bool repeat = RepeatsEighthColumn(code);
    for (int line = 0; line < cell.height; ++line) {
        uint32_t* pixel = topLeft + line * ScreenWidth;
        const bool underlined = look.underline && line == cell.height - 1;
        // An underline replaces the glyph's bits on the cell's last line. Lines beyond the font's
        // are blank, which also keeps the read inside this glyph.
        const uint8_t bits = underlined ? 0xFF : line < cell.glyphLines ? glyph[line] : 0;
        // Bit 7 is the leftmost pixel: 0x80 lights x = 0 only.
        for (int x = 0; x < 8; ++x) pixel[x] = colour[(bits >> (7 - x)) & 1];
        // An underline runs through the ninth column too, so it joins that of the next cell.
        pixel[8] = repeat || underlined ? pixel[7] : look.background;
    }
}

void DrawCursor(const pc::VideoState& video, const CellGeometry& cell, const CellLooks& looks,
                std::vector<uint32_t>& pixels) {
    // These bounds also protect the indexing below: a cursor outside the text area draws nothing.
    if (video.CursorHidden() || video.cursorColumn >= pc::TextColumns ||
        video.cursorRow >= video.rows)
        return;
    const uint32_t colour = looks[video.Attribute(video.cursorColumn, video.cursorRow)].cursor;
    // Cut to the cell, or the cursor would run into the row below, and on the bottom row possibly
    // past the buffer. A first line after the last draws nothing.
    const int last = std::min<int>(video.CursorLastLine(), cell.height - 1);
    for (int line = video.CursorFirstLine(); line <= last; ++line) {
        uint32_t* pixel = &pixels[(video.cursorRow * cell.height + line) * ScreenWidth +
                                  video.cursorColumn * CellWidth];
        std::fill(pixel, pixel + CellWidth, colour);
    }
}

}  // namespace

void DrawScreen(const pc::VideoState& video, PixelBuffer& out, bool cursorOn, bool blinkOn) {
    out.width = ScreenWidth;
    out.height = ScreenHeight;
    out.pixels.resize(std::size_t(ScreenWidth) * ScreenHeight);
    // The row count is checked before it is used as a divisor below.
    if (!video.text || video.rows == 0 || video.rows > pc::MaxTextRows) {
        std::fill(out.pixels.begin(), out.pixels.end(), 0);
        return;
    }
    // 25 rows give cells of 16 lines; 43 rows give 9, which uses 387 lines and leaves 13 to
    // blacken.
    const int cellHeight = ScreenHeight / video.rows;
    // A font taller than the cell is cut at the bottom: with 43 rows, a 16-line glyph shows its
    // first 9 lines.
    const int glyphLines = std::min({int(video.glyphHeight), cellHeight, pc::FontBytesPerGlyph});
    const CellGeometry cell{cellHeight, glyphLines};
    // Lines below the last row when 400 is not a multiple of the row count.
    std::fill(out.pixels.begin() + video.rows * cellHeight * ScreenWidth, out.pixels.end(), 0);
    CellLooks looks;
    // Must come before both the cells and the cursor, which take their colours from this table.
    ComputeCellLooks(video, blinkOn, looks);
    for (int row = 0; row < video.rows; ++row)
        for (int column = 0; column < pc::TextColumns; ++column)
            DrawCell(video, cell, looks[video.Attribute(column, row)], video.Character(column, row),
                     &out.pixels[row * cellHeight * ScreenWidth + column * CellWidth]);
    if (cursorOn) DrawCursor(video, cell, looks, out.pixels);
}

}  // namespace hosts::raster
