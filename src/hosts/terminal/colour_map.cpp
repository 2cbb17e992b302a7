/*
 * Splits an attribute byte into foreground, background, blink and underline. On a colour display
 * both colours go through the palette and the DAC to 24 bits; on the monochrome one they come from
 * fixed rules. Reducing to an ANSI index is the last step for either, so everything before it
 * works in RGB.
 */
#include "hosts/terminal/colour_map.h"

#include <array>

namespace hosts::terminal {

namespace {

// The VGA's 16 default colours in ANSI order (red, green, blue as bits 0, 1, 2).
constexpr std::array<uint32_t, 16> AnsiRgb = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

// The monochrome display shows only black, normal and bright.
constexpr uint32_t MonoNormal = 0xAAAAAA, MonoBright = 0xFFFFFF, Black = 0x000000;

// 0..63 to 0..255, rounded.
uint8_t Scale6To8(uint8_t v) {
    // Adding 31, about half of 63, rounds to the nearest: 42 gives 10741 / 63 = 170 (0xAA), and 63
    // gives 255.
    return uint8_t(((v & 0x3F) * 255 + 31) / 63);
}

TerminalColour InDepth(uint32_t rgb, ColourDepth depth) {
    return depth == ColourDepth::TrueColour ? rgb : TerminalColour(NearestAnsiColour(rgb));
}

Pen MonochromePen(uint8_t attribute, bool blinkEnabled, ColourDepth depth) {
    const int fg = attribute & 0x07, bg = (attribute >> 4) & 0x07;
    const bool bright = attribute & 0x08, high = attribute & 0x80;
    Pen pen;
    pen.blink = blinkEnabled && high;
    // Bit 7 means blink or a bright background, never both; this is the background for attributes
    // other than reverse video.
    const uint32_t back = !blinkEnabled && high ? MonoNormal : Black;
    if (fg == 0 && bg == 7) {  // reverse video
        pen.foreground = InDepth(Black, depth);
        pen.background = InDepth(!blinkEnabled && high ? MonoBright : MonoNormal, depth);
        return pen;
    }
    pen.background = InDepth(back, depth);
    if (fg == 0 && bg == 0) {  // not shown
        // Equal colours hide the character, and there is nothing left to blink.
        pen.foreground = pen.background;
        pen.blink = false;
        return pen;
    }
    // Bit 3 is not looked at, so 0x01 and 0x09 are both underlined, the second one bright.
    pen.underline = fg == 1 && bg == 0;
    pen.foreground = InDepth(bright ? MonoBright : MonoNormal, depth);
    return pen;
}

}  // namespace

uint32_t ShownRgb(const pc::VideoState& video, int index) {
    // Both masks keep the lookups in range: 16 palette entries, each choosing one of 64 DAC
    // colours.
    const pc::Rgb6 c = video.dac[video.palette[index & 0x0F] & 0x3F];
    return uint32_t(Scale6To8(c.red)) << 16 | uint32_t(Scale6To8(c.green)) << 8 | Scale6To8(c.blue);
}

int NearestAnsiColour(uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = long(rgb >> 16 & 0xFF) - long(AnsiRgb[i] >> 16 & 0xFF);
        const long dg = long(rgb >> 8 & 0xFF) - long(AnsiRgb[i] >> 8 & 0xFF);
        const long db = long(rgb & 0xFF) - long(AnsiRgb[i] & 0xFF);
        // Weighted roughly as the eye's sensitivity to red, green and blue.
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // A negative distance means none yet, so colour 0 is taken first; at equal distance the
        // lower index stays.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Pen PenOf(const pc::VideoState& video, uint8_t attribute, ColourDepth depth) {
    if (video.monochrome) return MonochromePen(attribute, video.blink, depth);
    Pen pen;
    pen.foreground = InDepth(ShownRgb(video, attribute & 0x0F), depth);
    // With blinking on, bit 7 is not part of the colour: 0x9F is white on colour 1, blinking. With
    // it off, the background is colour 9.
    pen.background =
        InDepth(ShownRgb(video, (attribute >> 4) & (video.blink ? 0x07 : 0x0F)), depth);
    pen.blink = video.blink && (attribute & 0x80);
    return pen;
}

}  // namespace hosts::terminal
