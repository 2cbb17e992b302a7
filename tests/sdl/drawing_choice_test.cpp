// What draws the window: the user's SDL_RENDER_DRIVER, else the graphics card where /dev/dri has
// one, else the processor, without ever opening OpenGL to look.
#include "hosts/sdl/drawing_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace hosts::sdl {
namespace {

TEST(ChooseDrawing, TheHintDecidesElseTheGraphicsCard) {
    struct Case {
        const char* hint;
        bool device;
        Drawing drawing;
    };
    // An empty hint counts as unset, so the device decides. A named driver outranks the device:
    // "opengl" without one still gives GraphicsCard, and "software" with one gives Processor.
    const Case cases[] = {
        {nullptr, true, Drawing::GraphicsCard}, {nullptr, false, Drawing::Processor},
        {"", true, Drawing::GraphicsCard},      {"", false, Drawing::Processor},
        {"software", true, Drawing::Processor}, {"opengl", false, Drawing::GraphicsCard},
        {"opengles2", true, Drawing::GraphicsCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hint ? c.hint : "(unset)") << " " << c.device);
        EXPECT_EQ(ChooseDrawing(c.hint, c.device), c.drawing);
    }
}

TEST(GraphicsDevicePresent, ACardOrARenderNode) {
    struct Case {
        std::initializer_list<const char*> entries;
        bool present;
    };
    // One card or render node is enough, whatever lies beside it; a control node alone does not
    // count.
    const Case cases[] = {
        {{}, false},
        {{"by-path"}, false},  // links to devices gone
        {{"by-path", "card0"}, true},
        {{"renderD128"}, true},
        {{"controlD64"}, false},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bloxen-dri-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        // Each case needs an empty folder: a renderD128 left from the case before would make
        // controlD64 come out as present.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        // These are ordinary files, so the names alone must decide. The temporary stream closes
        // before the check.
        for (const char* entry : c.entries) std::ofstream(dir / entry).put('\n');
        EXPECT_EQ(GraphicsDevicePresent(dir), c.present) << *c.entries.begin();
    }
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(GraphicsDevicePresent(dir));  // no such folder
}

}  // namespace
}  // namespace hosts::sdl
