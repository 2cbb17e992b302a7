// Whole sessions of the program recorded on an inner host that wakes late, early and at odd
// times, as real ones do, then replayed headless with a check of the screen at every tick: the
// replay shows what the session showed, tick for tick, and leaves the same high-score file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "game/program.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/key_names.h"
#include "hosts/replay/recording_host.h"
#include "live_clock_host.h"
#include "pc/machine.h"

namespace hosts::replay {
namespace {

using std::chrono::milliseconds;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `session` in a child process, which has the program's state fresh from the start, and
// gives the child's exit status (-1 when it did not exit by itself).
int InChild(const std::function<int()>& session) {
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) _exit(session());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every key of the three players' session of the end-to-end tests, each later than its script
// time by up to 40 ms: the keys a person would press there.
std::deque<replaytest::LiveClockHost::Arrival> KeysOfASession(std::mt19937& random) {
    headless::LoadedScript loaded;
    std::string error;
    EXPECT_TRUE(headless::LoadScript(BLOXEN_E2E_DIR "/game_session.script", loaded, error))
        << error;
    std::uniform_int_distribution<int> jitterUs(0, 40000);
    std::deque<replaytest::LiveClockHost::Arrival> arrivals;
    pc::HostTime last{};
    const auto arrive = [&](pc::HostTime at, const pc::KeyEvent& event) {
        last = std::max(last, at + std::chrono::microseconds(jitterUs(random)));
        arrivals.push_back({last, event});
    };
    for (const headless::ScriptCommand& command : loaded.script.commands) {
        if (const auto* key = std::get_if<headless::KeyStroke>(&command.action))
            arrive(command.at, key->event);
        if (const auto* typed = std::get_if<headless::TypedText>(&command.action))
            for (const char c : typed->text) {
                const headless::TypedKeys keys = headless::KeysTyping(char32_t(uint8_t(c)));
                for (size_t i = 0; i < keys.count; ++i) arrive(command.at, keys.events[i]);
            }
    }
    return arrivals;
}

class RecordedSessionTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "bloxen-recorded-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A high-score file of the run's own, from the session's starting table.
    void UseTable(const std::string& name) {
        const std::string path = folder + "/" + name;
        std::filesystem::copy_file(BLOXEN_E2E_DIR "/game_session.hi3", path);
        setenv("BLOXEN_HI3", path.c_str(), 1);
    }

    std::string folder;
};

TEST_P(RecordedSessionTest, ReplaysTickForTickWithTheSameTable) {
    const std::string recording = folder + "/session.keys";
    const int live = InChild([&] {
        UseTable("live.hi3");
        std::mt19937 random(GetParam());
        auto inner = std::make_unique<replaytest::LiveClockHost>();
        inner->config.startTime = {21, 15, 0, 0};
        inner->arrivals = KeysOfASession(random);
        std::uniform_int_distribution<int> percent(0, 99), lateUs(0, 3000), veryLateMs(56, 200);
        inner->lateness = [&] {
            return percent(random) < 3 ? milliseconds(veryLateMs(random))
                                       : std::chrono::microseconds(lateUs(random));
        };
        inner->wakesEarly = [&] { return percent(random) < 5; };
        // A session that went another way than the script's ends as a closed window ends it.
        replaytest::LiveClockHost* clock = inner.get();
        auto file = std::make_unique<ScriptFile>();
        std::string error;
        if (!file->Open(recording, error)) return 100;
        RecordingOptions options;
        options.checkpointTicks = 1;
        RecordingHost host(std::move(inner), std::move(file), recording, options);
        clock->lateness = [&, late = clock->lateness] {
            if (clock->now > std::chrono::minutes(3)) clock->quit = 99;
            return late();
        };
        pc::PowerOn(host);
        host.Present(pc::Video());
        const int exitCode = game::ProgramEntry();
        host.Present(pc::Video());
        return host.Finish(exitCode);
    });
    // The program ended by itself, as the script's session does.
    ASSERT_EQ(live, 0);

    const std::string messages = folder + "/replay.err";
    const int replayed = InChild([&] {
        UseTable("replay.hi3");
        headless::LoadedScript loaded;
        std::string error;
        if (!headless::LoadScript(recording, loaded, error)) return 100;
        std::ofstream errors(messages);
        headless::HeadlessHost host(std::move(loaded.script), loaded.name,
                                    [](std::string_view) {},
                                    [&](std::string_view text) { errors << text; });
        pc::PowerOn(host);
        host.Present(pc::Video());
        const int exitCode = game::ProgramEntry();
        host.Present(pc::Video());
        return host.Finish(exitCode);
    });
    EXPECT_EQ(replayed, live) << ReadFile(messages);
    EXPECT_EQ(ReadFile(folder + "/replay.hi3"), ReadFile(folder + "/live.hi3"));

    // Not an empty promise: every key press is there, and a check at every tick.
    const std::string script = ReadFile(recording);
    size_t presses = 0, checks = 0;
    for (size_t at = 0; (at = script.find("\npress ", at)) != std::string::npos; ++at) ++presses;
    for (size_t at = 0; (at = script.find("\nexpect checksum ", at)) != std::string::npos; ++at)
        ++checks;
    std::mt19937 unused;
    const auto session = KeysOfASession(unused);
    EXPECT_EQ(presses, size_t(std::count_if(session.begin(), session.end(),
                                            [](const auto& key) { return !key.event.released; })));
    EXPECT_GT(checks, 300u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordedSessionTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace hosts::replay
