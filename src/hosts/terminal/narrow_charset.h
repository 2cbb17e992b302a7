// What a terminal whose locale is not UTF-8 (LANG=C, ISO 8859) shows: ASCII, and its line-drawing
// set (DEC Special Graphics, selected with ESC ( 0, as ncurses draws its ACS) for the frames,
// blocks and shades and the few signs it has; every other character by its nearest ASCII.
#pragma once

namespace hosts::terminal {

struct NarrowGlyph {
    char byte = '?';           // as sent, in the set below
    bool lineDrawing = false;  // in DEC Special Graphics rather than ASCII
    char plain = '?';          // the nearest ASCII, for plain text
};

// How a character that a cell may show (code page 437, or a block element that stands for a
// loaded glyph) is drawn in such a terminal.
NarrowGlyph NarrowGlyphOf(char32_t character);

}  // namespace hosts::terminal
