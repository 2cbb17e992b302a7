// How an attribute byte looks in the terminal: the VGA colours through the palette registers and
// the DAC, in 24-bit where the terminal takes it, else the nearest of the 16 ANSI colours; the
// monochrome display's own rules (underline, reverse, invisible, bright) on mode 7.
#pragma once

#include <cstdint>

#include "pc/video.h"

namespace hosts::terminal {

enum class ColourDepth : uint8_t { Ansi16, TrueColour };

// A colour as it is sent: 0xRRGGBB in 24-bit, an ANSI index 0..15 otherwise.
using TerminalColour = uint32_t;
// A foreground that cannot be seen (a blank cell), so whatever the terminal has will do.
constexpr TerminalColour AnyColour = 0xFF000000u;

struct Pen {
    TerminalColour foreground = 0;
    TerminalColour background = 0;
    bool blink = false;
    bool underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The 24-bit colour that attribute colour `index` (0..15) shows through the palette and DAC.
uint32_t ShownRgb(const pc::VideoState& video, int index);
// The ANSI colour index (0 black, 1 red, ... 8..15 bright) nearest to a 24-bit colour.
int NearestAnsiColour(uint32_t rgb);
// The pen of a cell with this attribute.
Pen PenOf(const pc::VideoState& video, uint8_t attribute, ColourDepth depth);

}  // namespace hosts::terminal
