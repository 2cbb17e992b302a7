// A freshly powered PC with the console, the screen and the window toolkit started as the program
// starts them, on a host that keeps every frame it was shown (screen, palette and colour
// registers, with the virtual time), so that a test can look at what a player saw mid-way.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/machine.h"
#include "screens/title_effects.h"
#include "support/fake_host.h"
#include "ui/windows.h"

namespace screens::testing {

namespace scan = testsupport::scan;

struct Frame {
    pc::HostTime time;
    int rows;
    std::vector<uint8_t> text;  // character, attribute, row after row
    std::array<uint8_t, 16> palette;
    std::array<pc::Rgb6, 256> dac;
    bool cursorHidden;
    std::pair<int, int> cursor;  // screen column and row, from 1

    uint8_t Character(int column, int row) const { return text[Offset(column, row)]; }
    uint8_t Attribute(int column, int row) const { return text[Offset(column, row) + 1]; }
    std::string Text(int column, int row, int length) const {
        std::string s;
        for (int i = 0; i < length; ++i) s += char(Character(column + i, row));
        return s;
    }
    // The colour register that shows attribute colour 8.
    pc::Rgb6 DarkGrey() const { return dac[palette[8]]; }

  private:
    static size_t Offset(int column, int row) { return ((row - 1) * 80 + (column - 1)) * 2; }
};

class RecordingHost : public testsupport::FakeHost {
  public:
    std::vector<Frame> frames;

    void Present(const pc::VideoState& video) override {
        FakeHost::Present(video);
        Frame frame{now,
                    video.rows,
                    {},
                    video.palette,
                    video.dac,
                    video.CursorHidden(),
                    {video.cursorColumn + 1, video.cursorRow + 1}};
        frame.text.assign(video.text, video.text + video.rows * 80 * 2);
        frames.push_back(std::move(frame));
    }
};

class ScreensTest : public ::testing::Test {
  protected:
    RecordingHost host;

    void SetUp() override { Start(pc::Adapter::Vga); }

    // Powers on a new machine, forgetting everything of the last one.
    void Start(pc::Adapter adapter, pc::TimeOfDay clock = {}) {
        host = RecordingHost{};
        host.config.adapter = adapter;
        host.config.startTime = clock;
        pc::PowerOn(host);
        display::console = {};
        engine::gameSettings = {};
        title = {};
        display::InitConsole();
        ui::InitWindowToolkit();
        display::SeedRandomWith(1);
    }

    static std::string TextAt(int column, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i)
            s += char(display::ReadCell(uint8_t(column + i), uint8_t(row)).character);
        return s;
    }
    // The text of a whole row without its trailing blanks.
    static std::string RowText(int row) {
        std::string s = TextAt(1, row, 80);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    static uint8_t AttributeAt(int column, int row) {
        return display::ReadCell(uint8_t(column), uint8_t(row)).attribute;
    }

    // The first frame, from `from` on, that passes the test; fails the test when there is none.
    const Frame* FirstFrame(const std::function<bool(const Frame&)>& test, size_t from = 0) {
        for (size_t i = from; i < host.frames.size(); ++i)
            if (test(host.frames[i])) return &host.frames[i];
        ADD_FAILURE() << "no frame showed what the test looked for";
        return nullptr;
    }
    // Every key pressed was taken: none waits in the BIOS, and only releases are still to come.
    bool EveryKeyTaken() { return host.EveryPressHandedOut() && !display::KeyWaiting(); }
    size_t IndexOf(const Frame* frame) const { return size_t(frame - host.frames.data()); }
};

}  // namespace screens::testing
