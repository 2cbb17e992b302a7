// The speaker through SDL's disk audio driver, which writes what the device would play to a
// file: the tones are found there at their frequencies, times and lengths.
#include "hosts/sdl/speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "hosts/sdl/window_host.h"
#include "sdl_environment.h"
#include "wave_analysis.h"

namespace hosts::sdl {
namespace {

using std::chrono::milliseconds;
using testing::FrequencyOf;
using testing::SoundingRuns;

constexpr int Rate = Speaker::SampleRate;

struct SpeakerTest : ::testing::Test {
    std::string path;

    void SetUp() override {
        path = ::testing::TempDir() + "bloxen-speaker-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        std::filesystem::remove(path);
        testing::UseDiskAudio(path);
        testing::UseDummyVideo();
    }
    void TearDown() override { std::filesystem::remove(path); }

    // Lets the driver write at least `samples` samples; it writes a buffer a millisecond.
    bool Recorded(size_t samples) {
        for (int i = 0; i < 20000; ++i) {
            std::error_code error;
            if (std::filesystem::file_size(path, error) >= samples * 2 && !error) return true;
            SDL_Delay(1);
        }
        return false;
    }

    std::vector<int16_t> Samples() {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
};

TEST_F(SpeakerTest, TonesPlayAtTheirFrequencyTimeAndLength) {
    const pc::HostTime t0 = milliseconds(1000);
    Speaker speaker;
    speaker.Tone(t0, 750);  // the dialogs' 20 ms beep
    speaker.Tone(t0 + milliseconds(20), 0);
    speaker.Tone(t0 + milliseconds(100), 440);
    speaker.Tone(t0 + milliseconds(200), 660);  // a change of pitch without a stop
    speaker.Tone(t0 + milliseconds(300), 0);
    speaker.Start();
    ASSERT_TRUE(Recorded(Rate / 2));
    speaker.Close();

    const std::vector<int16_t> samples = Samples();
    const auto runs = SoundingRuns(samples, 2);
    ASSERT_EQ(runs.size(), 2u);
    const int ramp = Rate / 500;  // the fade after a stop
    // The first change plays at the first sample of the speaker's first buffer. SDL's audio thread
    // writes buffers of silence until the device is unpaused, as many as that takes in real time
    // (on a busy machine several), so the tone starts at a buffer's edge, not at sample 0; its
    // exact sample is ToneSchedule's to keep, tested there. The others keep their distance.
    const size_t origin = runs[0].begin;
    EXPECT_EQ(origin % Speaker::BufferSamples, 0u) << origin;
    EXPECT_NEAR(double(runs[0].end - origin), Rate * 20 / 1000 + ramp, 2);
    EXPECT_NEAR(double(runs[1].begin - origin), Rate * 100 / 1000, 2);
    EXPECT_NEAR(double(runs[1].end - origin), Rate * 300 / 1000 + ramp, 2);

    const std::span<const int16_t> all(samples);
    EXPECT_NEAR(FrequencyOf(all.subspan(origin, Rate * 20 / 1000), Rate), 750, 2);
    EXPECT_NEAR(FrequencyOf(all.subspan(origin + Rate * 100 / 1000, Rate / 10), Rate), 440, 1);
    EXPECT_NEAR(FrequencyOf(all.subspan(origin + Rate * 200 / 1000, Rate / 10), Rate), 660, 1);
}

TEST_F(SpeakerTest, ClosedSpeakerPlaysNothing) {
    Speaker speaker;
    speaker.Close();
    for (int i = 0; i < 1000; ++i) speaker.Tone(milliseconds(i), unsigned(i % 2) * 500);
    speaker.Start();  // stays closed
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SpeakerTest, NoDeviceIsOpenUntilATone) {
    Speaker speaker;
    speaker.Start();
    speaker.CloseWhenQuiet(milliseconds(100000));
    EXPECT_FALSE(std::filesystem::exists(path));
    speaker.Tone(milliseconds(100000), 500);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Quiet for long, the device closes; the next tone opens it again on a timeline of its own. The
// disk driver starts a new file at every opening, so only the second tone is in it.
TEST_F(SpeakerTest, DeviceClosesWhenQuietAndOpensForTheNextTone) {
    Speaker speaker;
    speaker.Start();
    speaker.Tone(milliseconds(1000), 750);
    speaker.Tone(milliseconds(1020), 0);
    ASSERT_TRUE(Recorded(Rate / 10));
    speaker.CloseWhenQuiet(milliseconds(1500));  // not yet quiet for long enough
    ASSERT_TRUE(Recorded(Rate / 5));
    speaker.CloseWhenQuiet(milliseconds(9000));
    std::filesystem::remove(path);
    speaker.Tone(milliseconds(10000), 440);
    speaker.Tone(milliseconds(10100), 0);
    ASSERT_TRUE(Recorded(Rate / 2));
    speaker.Close();

    const std::vector<int16_t> samples = Samples();
    const auto runs = SoundingRuns(samples, 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].begin, 0u);
    EXPECT_NEAR(FrequencyOf(std::span<const int16_t>(samples).subspan(0, Rate / 10), Rate), 440, 1);
}

// The whole way: the host's Tone reaches the sound device.
TEST_F(SpeakerTest, WindowHostsBeepIsHeard) {
    std::string error;
    auto host = MakeWindowHost(error);
    ASSERT_TRUE(host) << error;
    host->Tone(750);
    ASSERT_TRUE(Recorded(Rate / 2));
    host->Finish(0);

    const std::vector<int16_t> samples = Samples();
    const auto runs = SoundingRuns(samples, 2);
    ASSERT_FALSE(runs.empty());
    const std::span<const int16_t> tone =
        std::span<const int16_t>(samples).subspan(runs[0].begin, runs[0].end - runs[0].begin);
    ASSERT_GT(tone.size(), size_t(Rate / 10));
    EXPECT_NEAR(FrequencyOf(tone, Rate), 750, 1);
}

}  // namespace
}  // namespace hosts::sdl
