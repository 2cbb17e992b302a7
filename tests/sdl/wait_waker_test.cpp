// The waker thread ends SDL's wait for a signal handler's byte and for a change in the device
// folder, and again a few times after the change, for SDL to hear of the device from udev; it
// never turns an exit() into an abort.
#include "hosts/sdl/wait_waker.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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

// Xlib ends the process with exit(1) when the display goes away, the waker still running.
TEST_F(WaitWakerTest, AnExitWhileItRunsEndsWithExitsStatus) {
    EXPECT_EXIT(
        {
            StartWaker(folder.string());
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace hosts::sdl
