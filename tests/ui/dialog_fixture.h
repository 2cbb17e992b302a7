// A freshly powered-on PC with the console and the window toolkit started, key events for the
// tables of cases, and direct looks at the screen memory (so the checks do not trust the code
// they test).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog_host.h"
#include "display/console.h"
#include "display/screen.h"
#include "pc/machine.h"
#include "ui/windows.h"

namespace display {
inline void PrintTo(const Cell& cell, std::ostream* os) {
    *os << "{0x" << std::hex << int(cell.character) << ", 0x" << int(cell.attribute) << std::dec
        << "}";
}
}  // namespace display

namespace ui::testing {

namespace scan = testsupport::scan;
constexpr uint8_t AKey = pc::MakeCode("A"), BKey = pc::MakeCode("B");

using testsupport::Press;
using testsupport::Release;

using Screen = std::vector<display::Cell>;

// The screens a window opens on: colour at 25 and 50 rows, and monochrome.
struct ScreenCase {
    const char* name;
    pc::Adapter adapter;
    uint16_t mode;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};
inline const ScreenCase ScreenCases[] = {{"Colour25", pc::Adapter::Vga, display::Colour80x25},
                                         {"Colour50", pc::Adapter::Vga, display::Colour80x50},
                                         {"Mono", pc::Adapter::Mono, display::Mono80x25}};
inline std::string ScreenCaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return info.param.name;
}

class DialogTest : public ::testing::Test {
  protected:
    DialogHost host;

    void PowerOn(pc::Adapter adapter) {
        host.config.adapter = adapter;
        host.keys.clear();
        host.tones.clear();
        host.toneTimes.clear();
        pc::PowerOn(host);
        display::console = {};
        display::InitConsole();
        InitWindowToolkit();
    }
    void SetUp() override { PowerOn(pc::Adapter::Vga); }

    // Beeps heard: each a 750 Hz tone switched on, then off.
    int Beeps() const {
        int beeps = 0;
        for (size_t i = 0; i + 1 < host.tones.size(); i += 2) {
            EXPECT_EQ(host.tones[i], 750u);
            EXPECT_EQ(host.tones[i + 1], 0u);
            if (host.tones[i] == 750 && host.tones[i + 1] == 0) ++beeps;
        }
        EXPECT_EQ(host.tones.size() % 2, 0u) << "a tone left on";
        return beeps;
    }

    static int Rows() { return pc::Video().rows; }
    // The cell at screen column x, row y (from 1), straight from the screen memory.
    static display::Cell At(int x, int y) {
        return {pc::Video().Character(x - 1, y - 1), pc::Video().Attribute(x - 1, y - 1)};
    }
    static std::string TextAt(int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += char(At(x + i, y).character);
        return text;
    }
    static Screen Snapshot() {
        Screen cells;
        for (int y = 1; y <= Rows(); ++y)
            for (int x = 1; x <= pc::TextColumns; ++x) cells.push_back(At(x, y));
        return cells;
    }
    // Every cell different from its neighbours, so that a cell restored to the wrong place shows.
    static void FillWithPattern() {
        uint8_t* text = pc::MemoryAt(pc::Linear(display::screenSegment, 0));
        for (int i = 0; i < Rows() * pc::TextColumns; ++i) {
            text[i * 2] = uint8_t('!' + i % 90);
            text[i * 2 + 1] = uint8_t(1 + i % 251);
        }
    }
    // The console window's corners in screen columns and rows.
    static std::array<int, 4> ConsoleWindow() {
        const auto& c = display::console;
        return {c.windowLeft, c.windowTop, c.windowRight, c.windowBottom};
    }
    // The cursor in screen columns and rows, from 1.
    static std::pair<int, int> ScreenCursor() {
        return {pc::Video().cursorColumn + 1, pc::Video().cursorRow + 1};
    }
};

}  // namespace ui::testing
