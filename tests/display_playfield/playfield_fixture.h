// Shared set-up of the playfield and panel tests: a powered-on PC in the game's text mode, the
// settings for one to three players, and a screen painted with a marker beforehand, so that a
// test sees exactly which cells a drawing operation wrote, even where it wrote what was there.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "display/console.h"
#include "display/screen.h"
#include "engine/player_state.h"
#include "engine/settings.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "support/fake_host.h"

namespace display::testing {

using Position = std::pair<int, int>;  // screen column, row; 1-based
using Positions = std::set<Position>;

constexpr uint8_t MarkerCharacter = 0xFA;
constexpr uint8_t MarkerAttribute = 0x5D;
constexpr uint8_t FullBlock = 0xDB;
constexpr uint8_t Shade = 0xB1;

class PlayfieldTest : public ::testing::Test {
  protected:
    testsupport::FakeHost host;

    void SetUp() override { pc::PowerOn(host); }

    // The game screen as the questionnaire leaves it: 1 is 80x50, 2 is 80x25.
    static void Configure(uint8_t screenMode, int players) {
        engine::gameSettings = {};
        auto& s = engine::gameSettings;
        engine::SetScreenMode(screenMode);
        s.lastPlayer = uint8_t(players - 1);
        s.colourOn = true;
        for (auto& options : s.options) {
            options.wellHeight = 20;
            options.showNext = true;
        }
        engine::SetWellColumns();
        SetTextMode(screenMode == 1 ? Colour80x50 : Colour80x25);
        TextAttribute() = 7;
    }

    static int Rows() { return engine::gameSettings.screenMode == 1 ? 50 : 25; }

    static Cell At(int x, int y) {
        const uint16_t offset = uint16_t((y - 1) * 160 + (x - 1) * 2);
        return {pc::ReadByte(0xB800, offset), pc::ReadByte(0xB800, uint16_t(offset + 1))};
    }

    static std::string TextAt(int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += char(At(x + i, y).character);
        return text;
    }

    static void PaintMarker() {
        for (int y = 1; y <= Rows(); ++y)
            for (int x = 1; x <= 80; ++x) {
                const uint16_t offset = uint16_t((y - 1) * 160 + (x - 1) * 2);
                pc::WriteByte(0xB800, offset, MarkerCharacter);
                pc::WriteByte(0xB800, uint16_t(offset + 1), MarkerAttribute);
            }
    }

    // Every cell that no longer holds the marker.
    static Positions Written() {
        Positions written;
        for (int y = 1; y <= Rows(); ++y)
            for (int x = 1; x <= 80; ++x)
                if (At(x, y) != Cell{MarkerCharacter, MarkerAttribute}) written.insert({x, y});
        return written;
    }
};

}  // namespace display::testing
