// The text screen's cells, the direct string write that all drawing uses, the status line, the
// screen size, the display-adapter tests, the block glyphs and how one well cell is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/types.h"

namespace display {

// true unless the BIOS says the display is monochrome (CRT base port 0x3B4).
extern bool colourDisplay;
// Segment of the screen memory: 0xB800 for colour, 0xB000 for monochrome.
extern uint16_t screenSegment;

// The two block glyphs, 0xD7 and 0xD8, 16 rows of 8 pixels each.
extern const std::array<uint8_t, 32> BlockGlyphBitmap;
constexpr uint8_t FirstBlockGlyph = 0xD7;
constexpr uint8_t ShadeCharacter = 0xB1;

void InitScreen();
void WriteAt(uint8_t x, uint8_t y, std::string_view text);
void StatusLine(std::string_view text);
uint8_t ScreenColumns();
uint8_t ScreenRows();
bool IsVga();
bool IsEga();
void ToggleBlockFont();
void SwitchColourOn();
// CellGlyph by blockFont: two shade characters, or 0xD7 0xD8.
std::string_view CellGlyph(bool blockFont);

// A screen cell read and written directly (column and row 1-based, on the whole screen).
struct Cell {
    uint8_t character;
    uint8_t attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};
Cell ReadCell(uint8_t x, uint8_t y);
void WriteCell(uint8_t x, uint8_t y, Cell cell);

}  // namespace display
