/*
 * Checks how the window's scale and statistics settings are read, first by ParsePixelScale on
 * plain strings, then by ReadWindowOptions from real environment variables. A bad value makes the
 * reading fail with an error that quotes both the variable and the value. The variables belong to
 * the whole process, so the fixture clears them around each test.
 */
#include "hosts/sdl/window_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hosts::sdl {
namespace {

// Only a single digit from 1 to 8 passes. "12" and "1.5" begin with a good digit, so the whole
// text has to be judged.
TEST(WindowOptions, PixelScale) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"2", 2},
        {"8", 8},
        {"0", std::nullopt},
        {"9", std::nullopt},
        {"", std::nullopt},
        {"12", std::nullopt},
        {"1.5", std::nullopt},
        {" 1", std::nullopt},
        {"-1", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParsePixelScale(text), expected);
    }
}

struct OptionsFromEnvironment : ::testing::Test {
    // Cleared beforehand as well, since the shell that runs the tests may have them set.
    void SetUp() override { TearDown(); }
    void TearDown() override {
        unsetenv("BLOXEN_WINDOW_SCALE");
        unsetenv("BLOXEN_WINDOW_STATS");
    }
};

TEST_F(OptionsFromEnvironment, UnsetOrEmptyGivesTheDefaults) {
    // Starts from values that are not the defaults, to show that they are overwritten.
    WindowOptions options{3, true};
    std::string error;
    ASSERT_TRUE(ReadWindowOptions(options, error));
    EXPECT_EQ(options.pixelScale, 0);
    EXPECT_FALSE(options.reportFrames);
    // Empty counts as unset here, although ParsePixelScale refuses an empty string.
    setenv("BLOXEN_WINDOW_SCALE", "", 1);
    ASSERT_TRUE(ReadWindowOptions(options, error));
    EXPECT_EQ(options.pixelScale, 0);
}

TEST_F(OptionsFromEnvironment, SettingsAreRead) {
    setenv("BLOXEN_WINDOW_SCALE", "1", 1);
    setenv("BLOXEN_WINDOW_STATS", "1", 1);
    WindowOptions options;
    std::string error;
    ASSERT_TRUE(ReadWindowOptions(options, error));
    EXPECT_EQ(options.pixelScale, 1);
    EXPECT_TRUE(options.reportFrames);
}

TEST_F(OptionsFromEnvironment, BadSettingsAreNamedInTheError) {
    const std::pair<const char*, const char*> cases[] = {{"BLOXEN_WINDOW_SCALE", "big"},
                                                         {"BLOXEN_WINDOW_SCALE", "0"},
                                                         {"BLOXEN_WINDOW_STATS", "yes"}};
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        setenv(name, value, 1);
        WindowOptions options;
        std::string error;
        EXPECT_FALSE(ReadWindowOptions(options, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(value), std::string::npos) << error;
        // Both variables are read on each call, so a bad scale left behind could fail the
        // statistics case in its place.
        unsetenv(name);
    }
}

}  // namespace
}  // namespace hosts::sdl
