#include "hosts/replay/recording_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "hosts/headless/dumps.h"
#include "hosts/headless/script_writer.h"
#include "headless/fake_screen.h"
#include "live_clock_host.h"
#include "pc/keyboard_keys.h"
#include "pc/machine.h"

namespace hosts::replay {
namespace {

using pc::HostTime;
using pc::TimeOfTick;
using replaytest::LiveClockHost;
using std::chrono::milliseconds;

const pc::KeyEvent PressA{pc::Key("A").make, false, false, 0};
const pc::KeyEvent ReleaseA{pc::Key("A").make, false, true, 0};

// A recording of a session on a LiveClockHost, driven as the machine drives its host.
class RecordingHostTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void Start(std::string file = "", pc::MachineConfig config = {}) {
        // A file of each test's own: the tests may run side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path = file.empty() ? ::testing::TempDir() + "recording_host_test_" + test + ".keys" : file;
        auto owned = std::make_unique<LiveClockHost>();
        inner = owned.get();
        inner->config = config;
        inner->now = milliseconds(5000);  // the inner host's clock started long before
        auto scriptFile = std::make_unique<ScriptFile>();
        std::string error;
        ASSERT_TRUE(scriptFile->Open(path, error)) << error;
        RecordingOptions options;
        options.header = {"a test"};
        options.table = [] { return std::vector<headless::ScoreEntry>{{2, 3, 400, "Di"}}; };
        options.checkpointTicks = checkpointTicks;
        host = std::make_unique<RecordingHost>(std::move(owned), std::move(scriptFile), path,
                                               std::move(options));
        pc::PowerOn(*host);
        host->Present(screen.video);
    }
    void TearDown() override {
        host.reset();
        if (path != "/dev/full") std::remove(path.c_str());
    }
    // The inner host's clock counted from the recording's start.
    HostTime InnerAt(HostTime t) { return milliseconds(5000) + t; }
    // As Halt() waits: until the next tick edge.
    std::optional<pc::KeyEvent> Halt() {
        return host->WaitKeyEvent(TimeOfTick(pc::TicksBy(host->Now()) + 1));
    }
    // The lines written after the header, the machine and the table (five lines).
    std::vector<std::string> Timeline() {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return std::vector<std::string>(lines.begin() + std::min<size_t>(5, lines.size()),
                                        lines.end());
    }
    // Halts until `count` keys have come; each with the program's clock when it came.
    std::vector<std::pair<HostTime, pc::KeyEvent>> HaltForKeys(size_t count) {
        std::vector<std::pair<HostTime, pc::KeyEvent>> given;
        for (int i = 0; i < 1000 && given.size() < count; ++i)
            if (const auto event = Halt()) given.push_back({host->Now(), *event});
        return given;
    }
    std::string Checksum() { return headless::ChecksumLine(headless::ScreenChecksum(screen.video)); }

    hosts::headless::testing::FakeScreen screen;
    std::string path;
    uint64_t checkpointTicks = 1000;
    LiveClockHost* inner = nullptr;
    std::unique_ptr<RecordingHost> host;
};

TEST_F(RecordingHostTest, BeginsWithTheMachineAndTheTable) {
    pc::MachineConfig config;
    config.startTime = {23, 59, 58, 7};
    config.adapter = pc::Adapter::Ega;
    Start("", config);
    Halt();
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "# a test\nclock 23:59:58.07\nadapter ega\ndelay-loop 100000\n"
              "score 2 3 400 \"Di\"\n");
}

TEST_F(RecordingHostTest, KeysInTheGamesWaitsComeAtTheEdgeOfTheirTick) {
    inner->At(InnerAt(TimeOfTick(3) + milliseconds(20)), PressA);
    inner->At(InnerAt(TimeOfTick(5) + milliseconds(40)), ReleaseA);
    const auto given = HaltForKeys(2);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0], std::pair(TimeOfTick(3), PressA));
    EXPECT_EQ(given[1], std::pair(TimeOfTick(5), ReleaseA));
    const std::vector<std::string> expected = {"wait 3", "press A", "wait 2", "release A"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, KeysInAKeyWaitOrADelayKeepTheirMillisecond) {
    inner->At(InnerAt(TimeOfTick(2) + milliseconds(7) + std::chrono::microseconds(300)), PressA);
    EXPECT_EQ(host->WaitKeyEvent(pc::NoDeadline), PressA);
    EXPECT_EQ(host->Now(), TimeOfTick(2) + milliseconds(7));
    // In a delay that ends within the tick.
    inner->At(InnerAt(TimeOfTick(2) + milliseconds(30)), ReleaseA);
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(2) + milliseconds(45)), ReleaseA);
    EXPECT_EQ(host->Now(), TimeOfTick(2) + milliseconds(30));
    const std::vector<std::string> expected = {"wait 2", "wait 7ms", "press A", "wait 23ms",
                                               "release A"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, WaitsEndAtTheirOwnTimeHoweverLateTheInnerHostWakes) {
    // A host that wakes four ticks late still gives the program each tick in its own wait.
    inner->lateness = [] { return TimeOfTick(4); };
    for (uint64_t tick = 1; tick <= 5; ++tick) {
        EXPECT_EQ(Halt(), std::nullopt);
        EXPECT_EQ(host->Now(), TimeOfTick(tick));
    }
    // A delay's end that the inner host's clock has passed ends at once.
    const int waits = inner->waits;
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(5) + milliseconds(10)), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(5) + milliseconds(10));
    EXPECT_EQ(inner->waits, waits + 1);
}

TEST_F(RecordingHostTest, AKeyTooLateForItsWaitComesInTheNext) {
    Halt();
    using std::chrono::microseconds;
    const HostTime delayEnd = TimeOfTick(1) + milliseconds(2) + microseconds(500);
    host->WaitKeyEvent(delayEnd);  // the clock between two milliseconds
    // Before the next delay's end, but no time that a script can say is left before it.
    const HostTime nextEnd = delayEnd + microseconds(400);
    inner->At(InnerAt(delayEnd + microseconds(200)), PressA);
    EXPECT_EQ(host->WaitKeyEvent(nextEnd), std::nullopt);
    EXPECT_EQ(host->Now(), nextEnd);
    // A poll cannot give it either (the clock stands where it was); the next wait can.
    EXPECT_EQ(host->WaitKeyEvent(host->Now()), std::nullopt);
    EXPECT_EQ(Halt(), PressA);
    EXPECT_EQ(host->Now(), TimeOfTick(1) + milliseconds(3));
    const std::vector<std::string> expected = {"wait 1", "wait 3ms", "press A"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, APollGivesAKeyAtTheTimeThePreviousWaitReached) {
    Halt();
    inner->At(InnerAt(TimeOfTick(1) + milliseconds(2)), PressA);
    inner->now = InnerAt(TimeOfTick(1) + milliseconds(3));
    EXPECT_EQ(host->WaitKeyEvent(host->Now()), PressA);
    EXPECT_EQ(host->Now(), TimeOfTick(1));
    const std::vector<std::string> expected = {"wait 1", "press A"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, ADelayThatAKeyStartsLastsItsLengthOnTheInnerClock) {
    Halt();
    inner->At(InnerAt(TimeOfTick(1) + milliseconds(40)), PressA);
    EXPECT_EQ(Halt(), PressA);  // at the tick's edge, 40 ms before the key came
    EXPECT_EQ(host->Now(), TimeOfTick(1));
    // The key's beep: 20 ms from the program's clock, 20 ms from the key's on the inner one.
    host->Tone(750);
    host->WaitKeyEvent(TimeOfTick(1) + milliseconds(20));
    host->Tone(0);
    ASSERT_EQ(inner->toneTimes.size(), 2u);
    EXPECT_EQ(inner->toneTimes[1] - inner->toneTimes[0], milliseconds(20));
    EXPECT_EQ(host->Now(), TimeOfTick(1) + milliseconds(20));
    // The tick after it is not held back any longer: it comes at once, that delay being over.
    Halt();
    EXPECT_EQ(host->Now(), TimeOfTick(2));
    EXPECT_EQ(inner->now, InnerAt(TimeOfTick(1) + milliseconds(60)));
}

TEST_F(RecordingHostTest, ChecksumsOfTheScreenEveryFewTicksAtATickThatAWaitReached) {
    checkpointTicks = 10;
    Start();
    screen.Write(0, 0, "X");
    for (int i = 0; i < 24; ++i) Halt();
    const std::string first = Checksum();
    screen.Write(0, 0, "Y");
    // A wait that would sleep past the next check (the game's until its next fall step, a key
    // wait) ends there, with nothing, as the replay's wait ends at the check's line.
    EXPECT_EQ(host->WaitKeyEvent(TimeOfTick(35)), std::nullopt);
    EXPECT_EQ(host->Now(), TimeOfTick(30));
    host->WaitKeyEvent(TimeOfTick(35));
    EXPECT_EQ(host->Now(), TimeOfTick(35));
    const std::vector<std::string> expected = {"wait 10", first, "wait 10", first, "wait 10",
                                               Checksum()};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, AQuitFromTheInnerHostIsWrittenAndNoKeyWithItReachesTheProgram) {
    Halt();
    inner->At(InnerAt(TimeOfTick(1) + milliseconds(10)), PressA);
    inner->quit = 143;
    EXPECT_EQ(Halt(), std::nullopt);
    EXPECT_EQ(host->QuitRequested(), 143);
    // The exit handlers' waits pass at once.
    const int waits = inner->waits;
    host->WaitKeyEvent(TimeOfTick(50));
    EXPECT_EQ(inner->waits, waits);
    EXPECT_EQ(host->Finish(143), 143);
    const std::vector<std::string> expected = {"wait 1", "quit 143", Checksum()};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, TheEndComesAfterTheLastWaitsStartWithTheLastScreen) {
    inner->At(InnerAt(TimeOfTick(2) + milliseconds(10)), PressA);
    ASSERT_EQ(HaltForKeys(1).size(), 1u);
    EXPECT_EQ(host->Finish(0), 0);
    EXPECT_EQ(inner->finishes, 1);
    const std::vector<std::string> expected = {"wait 2", "press A", "wait 1ms",
                                               "# the program ends here, with exit status 0",
                                               Checksum()};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, EachKeyIsInTheFileAsSoonAsTheProgramHasIt) {
    inner->At(InnerAt(TimeOfTick(1)), PressA);
    ASSERT_EQ(HaltForKeys(1).size(), 1u);
    EXPECT_EQ(Timeline().back(), "press A");
}

TEST_F(RecordingHostTest, ATypedCharacterIsWrittenWhereItChangesWhatTheProgramGets) {
    inner->At(InnerAt(TimeOfTick(1)), {pc::Key("A").make, false, false, 'a'});
    inner->At(InnerAt(TimeOfTick(2)), {pc::Key("Quote").make, false, false, 0x84});
    ASSERT_EQ(HaltForKeys(2).size(), 2u);
    const std::vector<std::string> expected = {"wait 1", "press A", "wait 1", "press Quote \xC3\xA4"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, ADiskChangeIsWrittenWhenTheProgramMeetsIt) {
    Halt();
    EXPECT_EQ(host->Disk(pc::DiskStep::FreeSpace), pc::DiskState{});
    inner->disk = {pc::DiskCondition::Full, {}};
    EXPECT_EQ(host->Disk(pc::DiskStep::Create), inner->disk);
    EXPECT_EQ(host->Disk(pc::DiskStep::Write), inner->disk);
    const std::vector<std::string> expected = {"wait 1", "disk full"};
    EXPECT_EQ(Timeline(), expected);
}

TEST_F(RecordingHostTest, WhatTheProgramReadsTheKeyboardForReachesTheInnerHost) {
    // The window host makes game pads press other keys in the game than in the dialogs.
    host->KeyboardUseChanged(pc::KeyboardUse::Game);
    host->KeyboardUseChanged(pc::KeyboardUse::Dialogs);
    const std::vector<pc::KeyboardUse> expected = {pc::KeyboardUse::Game, pc::KeyboardUse::Dialogs};
    EXPECT_EQ(inner->keyboardUses, expected);
}

TEST_F(RecordingHostTest, ARecordingThatCannotBeWrittenWholeEndsTheRunWithStatusOne) {
    Start("/dev/full");
    Halt();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host->Finish(0), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "bloxen: the recording /dev/full is not whole: No space left on device\n");
}

}  // namespace
}  // namespace hosts::replay
