/*
 * Makes the samples one at a time from a level and a phase that outlive each call, so that a tone
 * split over several buffers comes out unbroken. Fill moves the level one step per sample towards
 * its target.
 */
#include "hosts/sdl/square_wave.h"

#include <algorithm>

namespace hosts::sdl {

SquareWave::SquareWave(int sampleRate)
    : sampleRate_(sampleRate), rampSamples_(std::max(1, sampleRate / 500)) {}

void SquareWave::Fill(int16_t* out, size_t count, unsigned hertz) {
    const bool audible = hertz > 0 && uint64_t(hertz) * 2 < uint64_t(sampleRate_);
    if (audible) frequency_ = hertz;
    const int target = audible ? rampSamples_ : 0;
    const double step = frequency_ / sampleRate_;
    for (size_t i = 0; i < count; ++i) {
        if (level_ < target)
            ++level_;
        else if (level_ > target)
            --level_;
        if (level_ == 0) {
            // Silent: the next tone starts at the top of its period.
            phase_ = 0;
            out[i] = 0;
            continue;
        }
        const int sign = phase_ < 0.5 ? 1 : -1;
        // At 48000 Hz the ramp is 96 samples, so level 48 gives half of Amplitude, 3000 or -3000.
        out[i] = int16_t(sign * Amplitude * level_ / rampSamples_);
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
    }
}

}  // namespace hosts::sdl
