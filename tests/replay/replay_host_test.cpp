/*
 * Drives a ReplayHost from short scripts and checks what the program would see of it: key events,
 * time, the quit status and the closing message. Load parses a script and wraps a LiveClockHost
 * whose clock is 700 ms ahead of the replay's; the tests then mostly step with Halt, a tick at a
 * time. The live host's keys, clock and quit status are set or read through `live`, so Load has to
 * come first in every test.
 */
#include "hosts/replay/replay_host.h"

#include <gtest/gtest.h>

#include "hosts/headless/dumps.h"
#include "headless/fake_screen.h"
#include "live_clock_host.h"
#include "pc/keyboard_keys.h"

namespace hosts::replay {
namespace {

using pc::HostTime;
using pc::TimeOfTick;
using replaytest::LiveClockHost;
using std::chrono::milliseconds;

const pc::KeyEvent PressEsc{pc::Key("Esc").make, false, false, 0};
const pc::KeyEvent PressSpace{pc::Key("Space").make, false, false, 0};

class ReplayHostTest : public ::testing::Test {
  protected:
    void Load(std::string_view text) {
        headless::Script script;
        headless::ScriptError error;
        ASSERT_TRUE(headless::ParseScript(text, script, error)) << error.message;
        auto owned = std::make_unique<LiveClockHost>();
        live = owned.get();
        live->now = milliseconds(700);  // the live host's clock started before the replay
        host = std::make_unique<ReplayHost>(std::move(owned), std::move(script), "test.keys",
                                            [this](std::string_view text) { messages += text; });
        host->Present(screen.video);
    }
    // Waits for a key until the start of the next tick. A scripted key can end the wait sooner, so
    // two calls may return at the same time: with a tap at tick 3, press and release both come out
    // at tick 3.
    std::optional<pc::KeyEvent> Halt() {
        return host->WaitKeyEvent(TimeOfTick(pc::TicksBy(host->Now()) + 1));
    }
    HostTime LiveAt(HostTime t) { return milliseconds(700) + t; }

    hosts::headless::testing::FakeScreen screen;
    // Not owned: Load moves the object into `host`, so this pointer is good only while that host
    // exists.
    LiveClockHost* live = nullptr;
    std::unique_ptr<ReplayHost> host;
    std::string messages;  // what the replay says once it has finished
};

TEST_F(ReplayHostTest, TheProgramRunsOnTheScriptWhileTheLiveClockKeepsPace) {
    Load("clock 09:30:00.00\nadapter cga\nwait 3\ntap Space\nwait 2\n");
    EXPECT_EQ(host->Configuration().adapter, pc::Adapter::Cga);
    EXPECT_EQ(host->Configuration().startTime, (pc::TimeOfDay{9, 30, 0, 0}));
    std::vector<std::pair<HostTime, pc::KeyEvent>> given;
    for (int i = 0; i < 20 && !host->QuitRequested(); ++i) {
        const auto event = Halt();
        // Every step waits until the live host's clock is there too, never longer.
        EXPECT_EQ(live->now, LiveAt(host->Now()));
        if (event) given.push_back({host->Now(), *event});
    }
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0], std::pair(TimeOfTick(3), PressSpace));
    EXPECT_EQ(given[1].first, TimeOfTick(3));
    EXPECT_TRUE(given[1].second.released);
}

// The first three waits reach ticks 1 to 3 and pass Space at tick 2 without returning it; Escape
// at tick 4 then ends the replay before the scripted A at tick 10.
TEST_F(ReplayHostTest, TheViewersKeysDoNothingButEscapeWhichStopsTheReplay) {
    Load("wait 10\ntap A\nwait 10\nexpect checksum 00000000\n");
    live->At(LiveAt(TimeOfTick(2)), PressSpace);
    live->At(LiveAt(TimeOfTick(4)), PressEsc);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), std::nullopt);
    for (int i = 0; i < 2 && !host->QuitRequested(); ++i) EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), 0);
    // The rest of the script, a check that would fail, is not run.
    EXPECT_EQ(host->Finish(0), 0);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(live->finishes, 1);
}

// The script still has ticks left after the single wait, so 130 can come only from the live host.
TEST_F(ReplayHostTest, TheLiveHostsOwnReasonToEndEndsTheReplay) {
    Load("wait 10\n");
    live->quit = 130;
    Halt();
    EXPECT_EQ(host->QuitRequested(), 130);
}

TEST_F(ReplayHostTest, ARecordingCutShortSaysSoOnceTheScreenIsGivenBack) {
    Load("wait 2\n");
    for (int i = 0; i < 5 && !host->QuitRequested(); ++i) Halt();
    EXPECT_EQ(host->QuitRequested(), headless::ScriptEndedStatus);
    EXPECT_EQ(host->Finish(headless::ScriptEndedStatus), headless::ScriptEndedStatus);
    EXPECT_EQ(messages, "test.keys: the recording ends here, before the program did\n");
}

TEST_F(ReplayHostTest, AReplayThatGoesItsOwnWayStopsWithTheMessage) {
    Load("wait 1\nexpect checksum 00000000\nwait 5\n");
    Halt();
    Halt();
    EXPECT_EQ(host->QuitRequested(), headless::ExpectFailedStatus);
    EXPECT_EQ(host->Finish(headless::ExpectFailedStatus), headless::ExpectFailedStatus);
    EXPECT_EQ(messages.rfind("test.keys:2: the replay no longer shows what was recorded, at tick 1",
                             0),
              0u)
        << messages;
}

TEST_F(ReplayHostTest, TheScreenAndWhatTheKeyboardIsReadForGoToTheLiveHost) {
    Load("wait 1\n");
    // Load has already presented once, so the count is compared with its value after Load.
    const int presents = live->presents;
    host->Present(screen.video);
    EXPECT_EQ(live->presents, presents + 1);
    host->KeyboardUseChanged(pc::KeyboardUse::Game);
    EXPECT_EQ(live->keyboardUses, std::vector{pc::KeyboardUse::Game});
}

}  // namespace
}  // namespace hosts::replay
