#include "hosts/raster/cell_look.h"

namespace hosts::raster {
namespace {

constexpr uint32_t Black = 0;

bool Blinks(const pc::VideoState& video, uint8_t attribute) {
    return video.blink && (attribute & 0x80) != 0;
}

// A colour adapter: palette register, then DAC register. With blinking on, bit 7 is the blink
// and the background has only eight colours.
CellLook ColourLook(const pc::VideoState& video, const std::array<uint32_t, 16>& colours,
                    uint8_t attribute) {
    CellLook look;
    look.foreground = colours[attribute & 0x0F];
    look.background = colours[video.blink ? (attribute >> 4) & 0x07 : attribute >> 4];
    look.cursor = look.foreground;
    return look;
}

// A monochrome display knows only black, light grey and white, and underlines.
CellLook MonochromeLook(const pc::VideoState& video, uint32_t grey, uint32_t white,
                        uint8_t attribute) {
    CellLook look;
    const bool brightBackground = !video.blink && (attribute & 0x80) != 0;
    if ((attribute & 0x77) == 0x00) {
        look.foreground = look.background = Black;
    } else if ((attribute & 0x77) == 0x70) {
        look.foreground = Black;
        look.background = brightBackground ? white : grey;
    } else {
        look.foreground = (attribute & 0x08) ? white : grey;
        look.background = Black;
        look.underline = (attribute & 0x07) == 0x01;
    }
    look.cursor = look.foreground;
    return look;
}

}  // namespace

uint32_t DacColour(const pc::Rgb6& rgb) {
    const auto scale = [](uint8_t v) { return uint32_t((v & 0x3F) * 255 + 31) / 63; };
    return scale(rgb.red) << 16 | scale(rgb.green) << 8 | scale(rgb.blue);
}

void ComputeCellLooks(const pc::VideoState& video, bool blinkOn, CellLooks& looks) {
    std::array<uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) colours[i] = DacColour(video.dac[video.palette[i]]);
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellLook look = video.monochrome
                            ? MonochromeLook(video, colours[7], colours[15], uint8_t(attribute))
                            : ColourLook(video, colours, uint8_t(attribute));
        // The hidden phase of blinking text hides its underline too: both are foreground.
        if (Blinks(video, uint8_t(attribute)) && !blinkOn) look.foreground = look.background;
        looks[attribute] = look;
    }
}

}  // namespace hosts::raster
