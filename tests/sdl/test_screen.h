// A screen of every character in many colours, with a font and colours of its own, that does not
// change with time (no cursor, no blinking).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace hosts::sdl::testing {

struct TestScreen {
    std::vector<uint8_t> text = std::vector<uint8_t>(pc::MaxTextRows * pc::TextColumns * 2);
    pc::VideoState video;

    explicit TestScreen(uint8_t rows = 25) {
        for (size_t i = 0; i < text.size(); i += 2) {
            text[i] = uint8_t(i / 2);
            text[i + 1] = uint8_t(i * 7 / 2 + 1);
        }
        for (size_t i = 0; i < video.font.size(); ++i) video.font[i] = uint8_t(i * 37 + i / 32);
        for (int i = 0; i < 16; ++i) video.palette[i] = uint8_t(i);
        for (int i = 0; i < 256; ++i)
            video.dac[i] = pc::Rgb6{uint8_t(i & 63), uint8_t((i * 5) & 63), uint8_t((i * 11) & 63)};
        video.text = text.data();
        video.rows = rows;
        video.glyphHeight = rows > 25 ? 8 : 16;
        video.cursorStart = 0x20;
        video.blink = false;
    }
};

}  // namespace hosts::sdl::testing
