// The waker thread ends SDL's wait for a signal handler's byte and for a change in the device
// folder, and again a few times after the change, for SDL to hear of the device from udev.
#include "hosts/sdl/wait_waker.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hosts::sdl {
namespace {

// The next event pushed by the waker, waiting at most a few seconds.
bool Woken() {
    SDL_Event event;
    while (SDL_WaitEventTimeout(&event, 5000))
        if (event.type == SDL_USEREVENT) return true;
    return false;
}

struct WaitWakerTest : ::testing::Test {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bloxen-devices-" + std::to_string(getpid()));
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::filesystem::create_directory(folder);
    }
    void TearDown() override {
        StopWaker();
        SDL_Quit();
        std::filesystem::remove_all(folder);
    }
};

TEST_F(WaitWakerTest, ASignalHandlersByteWakesTheWait) {
    StartWaker("");
    WakeTheWait();
    EXPECT_TRUE(Woken());
    WakeTheWait();
    EXPECT_TRUE(Woken());
}

TEST_F(WaitWakerTest, ADevicePluggedInWakesTheWaitAndAgainAfter) {
    StartWaker(folder.string());
    std::ofstream(folder / "event7").put('\n');
    EXPECT_TRUE(Woken());
    for (int followUp = 0; followUp < 3; ++followUp) EXPECT_TRUE(Woken()) << followUp;
}

TEST_F(WaitWakerTest, NoFolderToWatchIsNoError) {
    StartWaker((folder / "none").string());
    WakeTheWait();
    EXPECT_TRUE(Woken());
    StopWaker();
    WakeTheWait();  // after the end: nothing happens
}

}  // namespace
}  // namespace hosts::sdl
