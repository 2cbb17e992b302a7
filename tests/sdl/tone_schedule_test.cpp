#include "hosts/sdl/tone_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "wave_analysis.h"

namespace hosts::sdl {
namespace {

using std::chrono::milliseconds;
using testing::FrequencyOf;
using testing::SoundingRuns;

constexpr int Rate = 48000;
constexpr size_t Ms = Rate / 1000;
constexpr size_t Fade = Rate / 500 - 1;  // the samples still sounding after a stop

// `count` samples, asked for `buffer` at a time as a device does.
std::vector<int16_t> Play(ToneSchedule& schedule, size_t count, size_t buffer) {
    std::vector<int16_t> out(count);
    for (size_t done = 0; done < count; done += buffer)
        schedule.Fill(out.data() + done, int64_t(std::min(buffer, count - done)));
    return out;
}

void AddBeepThenTwoPitches(ToneSchedule& schedule, pc::HostTime t0) {
    schedule.Add({t0, 750});  // the dialogs' 20 ms beep
    schedule.Add({t0 + milliseconds(20), 0});
    schedule.Add({t0 + milliseconds(100), 440});
    schedule.Add({t0 + milliseconds(200), 660});  // a change of pitch without a stop
    schedule.Add({t0 + milliseconds(300), 0});
}

// The first change plays at the first sample asked for after it, the others at their distance
// from it to the sample, whatever the buffers.
TEST(ToneSchedule, ChangesKeepTheirTimesToTheSample) {
    for (size_t buffer : {1u, 333u, 512u, 4800u, 24000u}) {
        for (size_t silentBefore : {0u, 512u, 2048u}) {
            SCOPED_TRACE(::testing::Message() << "buffer " << buffer << ", after " << silentBefore);
            ToneSchedule schedule(Rate);
            Play(schedule, silentBefore, 512);
            AddBeepThenTwoPitches(schedule, milliseconds(1000));
            const std::vector<int16_t> samples = Play(schedule, Rate / 2, buffer);

            const auto runs = SoundingRuns(samples, 2);
            ASSERT_EQ(runs.size(), 2u);
            EXPECT_EQ(runs[0].begin, 0u);
            EXPECT_EQ(runs[0].end, 20 * Ms + Fade);
            EXPECT_EQ(runs[1].begin, 100 * Ms);
            EXPECT_EQ(runs[1].end, 300 * Ms + Fade);
            const std::span<const int16_t> all(samples);
            EXPECT_NEAR(FrequencyOf(all.subspan(0, 20 * Ms), Rate), 750, 2);
            EXPECT_NEAR(FrequencyOf(all.subspan(100 * Ms, 100 * Ms), Rate), 440, 1);
            EXPECT_NEAR(FrequencyOf(all.subspan(200 * Ms, 100 * Ms), Rate), 660, 1);
        }
    }
}

// A tone after silence with nothing waiting starts a timeline of its own: at once, not at its
// distance in host time from the tones before.
TEST(ToneSchedule, ToneAfterSilenceStartsANewTimeline) {
    ToneSchedule schedule(Rate);
    schedule.Add({milliseconds(1000), 750});
    schedule.Add({milliseconds(1020), 0});
    Play(schedule, 100 * Ms, 512);
    EXPECT_TRUE(schedule.Quiet());
    schedule.Add({milliseconds(1050), 440});  // 50 ms after the first, but played at once
    schedule.Add({milliseconds(1060), 0});
    const std::vector<int16_t> samples = Play(schedule, 50 * Ms, 512);
    const auto runs = SoundingRuns(samples, 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].begin, 0u);
    EXPECT_EQ(runs[0].end, 10 * Ms + Fade);
}

TEST(ToneSchedule, QuietOnlyWithNothingLeftToPlay) {
    ToneSchedule schedule(Rate);
    EXPECT_TRUE(schedule.Quiet());
    schedule.Add({milliseconds(0), 500});
    EXPECT_FALSE(schedule.Quiet());  // a change waiting
    schedule.Add({milliseconds(10), 0});
    Play(schedule, 5 * Ms, 512);
    EXPECT_FALSE(schedule.Quiet());  // sounding
    Play(schedule, 5 * Ms + Fade, 1);
    EXPECT_FALSE(schedule.Quiet());  // fading out
    Play(schedule, 1, 1);
    EXPECT_TRUE(schedule.Quiet());
}

TEST(ToneSchedule, ResetForgetsWhatWasWaiting) {
    ToneSchedule schedule(Rate);
    schedule.Add({milliseconds(0), 500});
    schedule.Add({milliseconds(100), 0});
    schedule.Reset();
    EXPECT_TRUE(schedule.Quiet());
    const std::vector<int16_t> samples = Play(schedule, 200 * Ms, 512);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace hosts::sdl
