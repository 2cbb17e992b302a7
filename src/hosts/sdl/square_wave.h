// The speaker's sound: a square wave at the tone's frequency. Its phase runs on across frequency
// changes and its level ramps over two milliseconds at start and stop, so that neither clicks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hosts::sdl {

class SquareWave {
  public:
    static constexpr int16_t Amplitude = 6000;  // a square wave is loud; well below full scale

    explicit SquareWave(int sampleRate);

    // Writes `count` samples of the tone `hertz`; 0 (or a tone too high for the sample rate) is
    // silence, reached by fading out the tone that sounded.
    void Fill(int16_t* out, size_t count, unsigned hertz);
    int RampSamples() const { return rampSamples_; }
    bool Silent() const { return level_ == 0; }

  private:
    int sampleRate_;
    int rampSamples_;
    int level_ = 0;         // 0..rampSamples_
    double frequency_ = 0;  // of the tone sounding, kept while it fades out
    double phase_ = 0;      // 0..1 through the period; the first half is high
};

}  // namespace hosts::sdl
