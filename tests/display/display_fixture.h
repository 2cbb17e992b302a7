// A freshly powered PC with the console and the screen started, as the program starts them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/machine.h"
#include "support/fake_host.h"

namespace display {

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(pc::Adapter::Vga); }

    // Powers on again with another machine; everything of the last one is forgotten.
    void Start(pc::Adapter adapter, uint32_t delayLoopPassesPerTick = 100000) {
        host = testsupport::FakeHost{};
        host.config.adapter = adapter;
        host.config.delayLoopPassesPerTick = delayLoopPassesPerTick;
        pc::PowerOn(host);
        console = {};
        colourDisplay = false;
        screenSegment = 0;
        engine::gameSettings = {};
        InitConsole();
        InitScreen();
    }

    // The characters of `count` cells from (column, row) of the whole screen.
    static std::string ScreenText(int column, int row, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text.push_back(char(ReadCell(uint8_t(column + i), uint8_t(row)).character));
        return text;
    }

    // Fills the whole screen with a character that no test writes, to see what was touched.
    static void FillScreen(uint8_t rows, uint8_t character = '.') {
        for (uint8_t row = 1; row <= rows; ++row)
            for (uint8_t column = 1; column <= 80; ++column)
                WriteCell(column, row, {character, 0x07});
    }

    // The cursor on the whole screen, 1-based, as the BIOS holds it.
    static std::pair<int, int> ScreenCursor() {
        return {pc::Video().cursorColumn + 1, pc::Video().cursorRow + 1};
    }

    // Moves the cursor through the BIOS alone, as a program may behind the console's back.
    static void PutBiosCursor(int column, int row) {
        pc::Registers regs;
        regs.set_ah(0x02);
        regs.set_dl(uint8_t(column - 1));
        regs.set_dh(uint8_t(row - 1));
        pc::Int10(regs);
    }

    testsupport::FakeHost host;
};

}  // namespace display
