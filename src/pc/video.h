// The display adapter as the hosts see it: text memory, font, cursor, palette and DAC.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace pc {

enum class Adapter : uint8_t { Vga, Ega, Cga, Mono };

struct Rgb6 {  // a DAC register: 6 bits per channel, 0..63
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

constexpr int TextColumns = 80;
constexpr int MaxTextRows = 50;
constexpr int FontBytesPerGlyph = 32;

struct VideoState {
    Adapter adapter = Adapter::Vga;
    uint8_t mode = 3;         // BIOS video mode: 3 colour text, 7 monochrome text
    bool monochrome = false;  // attributes read as on a monochrome display
    uint8_t rows = 25;        // rows shown
    uint8_t glyphHeight = 16; // font rows shown per character: 16, or 8 with the 8x8 font
    // Cells of the shown page, character then attribute, row after row (rows * 80 * 2 bytes).
    const uint8_t* text = nullptr;
    // 256 glyphs of 32 bytes; the top glyphHeight rows of each show. Top row first, MSB leftmost.
    std::array<uint8_t, 256 * FontBytesPerGlyph> font{};
    uint8_t cursorColumn = 0, cursorRow = 0;  // 0-based
    uint8_t cursorStart = 13, cursorEnd = 14; // scan lines; start above end (bit 5 of start set) hides
    std::array<uint8_t, 16> palette{};        // attribute colour -> DAC register
    std::array<Rgb6, 256> dac{};
    bool blink = true;  // attribute bit 7 blinks rather than brightening the background
    // Changes with every change of the look: the mode, rows, font, palette, DAC or blink, so
    // that a host tells an unchanged look without comparing it. Never the same for two looks in
    // one process, even across power-ons.
    uint64_t look = 0;

    // True when the cursor shape shows nothing.
    bool CursorHidden() const {
        return (cursorStart & 0x20) != 0 || (cursorStart & 0x1F) > (cursorEnd & 0x1F);
    }
    // Scan lines of the cursor within a cell, clamped to the glyph height (an 8-row font still
    // shows a cursor set for 16 rows, at its bottom).
    uint8_t CursorFirstLine() const { return std::min<int>(cursorStart & 0x1F, glyphHeight - 1); }
    uint8_t CursorLastLine() const { return std::min<int>(cursorEnd & 0x1F, glyphHeight - 1); }
    uint8_t Character(int column, int row) const { return text[(row * TextColumns + column) * 2]; }
    uint8_t Attribute(int column, int row) const {
        return text[(row * TextColumns + column) * 2 + 1];
    }
};

}  // namespace pc
