// What a terminal whose locale is not UTF-8 (LANG=C, ISO 8859, KOI8-R) shows: ASCII, the
// characters of the locale's own charset, and its line-drawing set (DEC Special Graphics,
// selected with ESC ( 0, as ncurses draws its ACS) for the frames, blocks and shades and the few
// signs it has; every other character by its nearest ASCII.
#pragma once

#include <optional>
#include <vector>

#include "hosts/terminal/locale_charset.h"

namespace hosts::terminal {

struct NarrowGlyph {
    char byte = '?';           // as sent, in the set below
    bool lineDrawing = false;  // in DEC Special Graphics rather than ASCII
    char plain = '?';          // the nearest ASCII, for plain text
};

// How a character that a cell may show (code page 437, or a block element that stands for a
// loaded glyph) is drawn with ASCII and the line-drawing set alone (the C locale).
NarrowGlyph NarrowGlyphOf(char32_t character);

// The same in a locale of single-byte characters: a character that its charset has among the
// bytes 0xA0..0xFF is sent as that byte (ü as 0xFC in ISO 8859-1, ═ as 0xA0 in KOI8-R), every
// other as NarrowGlyphOf gives it. Bytes 0x80..0x9F are never sent, whatever the charset puts
// there: terminals take them as C1 controls (0x9B is CSI).
class NarrowCharset {
  public:
    NarrowCharset() = default;  // ASCII alone
    explicit NarrowCharset(const std::optional<HighByteCharacters>& highBytes);

    NarrowGlyph Glyph(char32_t character) const;

  private:
    struct Native {
        char32_t character;
        char byte;
    };
    std::vector<Native> natives_;  // sorted by character
};

}  // namespace hosts::terminal
