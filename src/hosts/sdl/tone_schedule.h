// The speaker's tone changes laid onto the sound device's sample clock: the first change after
// silence plays at the next sample asked for, and every later one keeps its distance in host time
// from it, whatever the size of the buffers asked for. Used on the audio thread only.
#pragma once

#include <cstdint>
#include <deque>

#include "hosts/sdl/square_wave.h"
#include "pc/types.h"

namespace hosts::sdl {

// The tone from host time `at` on; 0 = off.
struct ToneChange {
    pc::HostTime at;
    unsigned hertz;
};

class ToneSchedule {
  public:
    explicit ToneSchedule(int sampleRate);

    // Times must not go back.
    void Add(const ToneChange& change);
    // The next `count` samples.
    void Fill(int16_t* out, int64_t count);
    // Nothing left to play: no change waiting, no tone, no fade.
    bool Quiet() const;
    // Forgets every change and the timeline, as a closed device does.
    void Reset();

  private:
    int64_t DueSample(const ToneChange& change) const;

    int sampleRate_;
    std::deque<ToneChange> scheduled_;
    SquareWave wave_;
    unsigned hertz_ = 0;
    int64_t samplesPlayed_ = 0;
    // A tone change at host time anchorTime_ plays at sample anchorSample_; set by the first
    // change after silence, so that every later one keeps its distance from it.
    bool anchored_ = false;
    int64_t anchorSample_ = 0;
    pc::HostTime anchorTime_{};
};

}  // namespace hosts::sdl
