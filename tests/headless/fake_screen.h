// A text screen for tests of the headless host, standing in for the machine's video state.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/video.h"

namespace hosts::headless::testing {

struct FakeScreen {
    std::array<uint8_t, pc::TextColumns * pc::MaxTextRows * 2> cells{};
    pc::VideoState video;

    explicit FakeScreen(int rows = 25) {
        video.rows = uint8_t(rows);
        video.text = cells.data();
    }
    // Writes CP437 `text` from column, row (both 0-based) in `attribute`.
    void Write(int column, int row, std::string_view text, uint8_t attribute = 0x07) {
        for (unsigned char c : text) {
            cells[(row * pc::TextColumns + column) * 2] = c;
            cells[(row * pc::TextColumns + column) * 2 + 1] = attribute;
            ++column;
        }
    }
};

}  // namespace hosts::headless::testing
