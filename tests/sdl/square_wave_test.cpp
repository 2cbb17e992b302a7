#include "hosts/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "wave_analysis.h"

namespace hosts::sdl {
namespace {

using testing::FrequencyOf;
using testing::SignChanges;

constexpr int Rate = 48000;

std::vector<int16_t> Play(SquareWave& wave, size_t count, unsigned hertz) {
    std::vector<int16_t> out(count);
    wave.Fill(out.data(), out.size(), hertz);
    return out;
}

TEST(SquareWave, SoundsAtTheTonesFrequency) {
    for (unsigned hertz : {37u, 110u, 440u, 750u, 1000u, 3000u, 11025u}) {
        SCOPED_TRACE(hertz);
        SquareWave wave(Rate);
        const std::vector<int16_t> second = Play(wave, Rate, hertz);
        EXPECT_NEAR(FrequencyOf(second, Rate), hertz, hertz * 0.001 + 0.5);
        // Two sign changes a period over the second.
        EXPECT_NEAR(double(SignChanges(second).size()), 2.0 * hertz, 2.0);
    }
}

// A square wave jumps at every half period; what clicks is a jump of its level. The level is
// |sample|, so it may change by one ramp step a sample at most, at start, stop and in between.
TEST(SquareWave, LevelRampsWithoutJumps) {
    SquareWave wave(Rate);
    const int step = SquareWave::Amplitude / wave.RampSamples() + 1;
    std::vector<int16_t> all;
    auto append = [&](size_t count, unsigned hertz) {
        const std::vector<int16_t> part = Play(wave, count, hertz);
        all.insert(all.end(), part.begin(), part.end());
    };
    append(100, 0);
    append(2000, 750);
    append(37, 0);     // stopped in the middle of the ramp
    append(500, 440);  // and started again
    append(1000, 880);
    append(2000, 0);
    append(3, 750);  // a tone shorter than the ramp
    append(500, 0);

    int previous = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const int level = std::abs(all[i]);
        ASSERT_LE(std::abs(level - previous), step) << "at sample " << i;
        ASSERT_LE(level, SquareWave::Amplitude);
        previous = level;
    }
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), 0);
    // It reaches full level once the ramp is over.
    EXPECT_EQ(std::abs(all[100 + size_t(wave.RampSamples()) + 10]), SquareWave::Amplitude);
}

TEST(SquareWave, StopsWithinTheRampAndStaysSilent) {
    SquareWave wave(Rate);
    Play(wave, 1000, 750);
    const std::vector<int16_t> tail = Play(wave, 1000, 0);
    for (size_t i = size_t(wave.RampSamples()); i < tail.size(); ++i) ASSERT_EQ(tail[i], 0) << i;
    EXPECT_NE(tail[0], 0);  // faded, not cut
}

// A new frequency takes over in the middle of a period: no half period shorter than either.
TEST(SquareWave, PhaseRunsOnAcrossFrequencyChanges) {
    SquareWave wave(Rate);
    std::vector<int16_t> all = Play(wave, 1013, 440);
    for (unsigned hertz : {880u, 660u, 1200u, 500u}) {
        const std::vector<int16_t> part = Play(wave, 997, hertz);
        all.insert(all.end(), part.begin(), part.end());
    }
    const std::vector<size_t> changes = SignChanges(all);
    // The highest tone's half period is 20 samples; rounding may take one off.
    const size_t shortest = Rate / (2 * 1200) - 1;
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_GE(changes[i] - changes[i - 1], shortest) << "at sample " << changes[i];
}

TEST(SquareWave, ToneOffOrTooHighIsSilence) {
    for (unsigned hertz : {0u, 24000u, 30000u, 1193182u, 4294967295u}) {
        SCOPED_TRACE(hertz);
        SquareWave wave(Rate);
        for (int16_t sample : Play(wave, 4800, hertz)) ASSERT_EQ(sample, 0);
    }
}

}  // namespace
}  // namespace hosts::sdl
