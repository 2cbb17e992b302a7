/*
 * Cuts each buffer at the samples where tones change. Fill alternates between taking a due change
 * from scheduled_ and having wave_ write up to the next one, and samplesPlayed_ carries the
 * position over to the next call.
 */
#include "hosts/sdl/tone_schedule.h"

#include <algorithm>

namespace hosts::sdl {

ToneSchedule::ToneSchedule(int sampleRate) : sampleRate_(sampleRate), wave_(sampleRate) {}

void ToneSchedule::Add(const ToneChange& change) {
    scheduled_.push_back(change);
}

bool ToneSchedule::Quiet() const {
    return scheduled_.empty() && hertz_ == 0 && wave_.Silent();
}

void ToneSchedule::Reset() {
    scheduled_.clear();
    hertz_ = 0;
    anchored_ = false;
}

int64_t ToneSchedule::DueSample(const ToneChange& change) const {
    const int64_t ns = (change.at - anchorTime_).count();
    // Multiplied before dividing, to keep the fraction: 20 ms at 48000 Hz is 20000000 * 48000 /
    // 1000000000 = 960 samples.
    return anchorSample_ + ns * sampleRate_ / 1000000000;
}

void ToneSchedule::Fill(int16_t* out, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        int64_t end = count;
        if (!scheduled_.empty()) {
            const ToneChange& change = scheduled_.front();
            if (!anchored_) {
                anchored_ = true;
                anchorSample_ = samplesPlayed_ + done;
                anchorTime_ = change.at;
            }
            // Counted from the start of this buffer. A change already past due takes effect at
            // once, and of several due on one sample the last is heard.
            const int64_t due = DueSample(change) - samplesPlayed_;
            if (due <= done) {
                hertz_ = change.hertz;
                scheduled_.pop_front();
                // Silence with nothing waiting: the next tone starts a new timeline, so that the
                // device's clock and the host's never drift apart for long.
                if (hertz_ == 0 && scheduled_.empty()) anchored_ = false;
                continue;
            }
            end = std::min(count, due);
        }
        wave_.Fill(out + done, size_t(end - done), hertz_);
        done = end;
    }
    samplesPlayed_ += count;
}

}  // namespace hosts::sdl
