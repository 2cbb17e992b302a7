// Measures a recorded tone: where its sign changes, its frequency, where it sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hosts::sdl::testing {

// Indexes at which a sample's sign differs from the last non-zero sample before it.
inline std::vector<size_t> SignChanges(std::span<const int16_t> samples) {
    std::vector<size_t> changes;
    int last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int sign = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
        if (sign == 0) continue;
        if (last != 0 && sign != last) changes.push_back(i);
        last = sign;
    }
    return changes;
}

// The frequency from the mean distance of the sign changes (two a period); 0 with fewer than two.
inline double FrequencyOf(std::span<const int16_t> samples, int sampleRate) {
    const std::vector<size_t> changes = SignChanges(samples);
    if (changes.size() < 2) return 0;
    const double halfPeriod = double(changes.back() - changes.front()) / double(changes.size() - 1);
    return sampleRate / (2 * halfPeriod);
}

// The runs of sound: each from a non-zero sample to the last one before `gap` zeros in a row.
struct Run {
    size_t begin, end;  // [begin, end)
};
inline std::vector<Run> SoundingRuns(std::span<const int16_t> samples, size_t gap) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && samples[i] == 0) ++i;
        if (i == samples.size()) break;
        const size_t begin = i;
        size_t last = i, zeros = 0;
        for (; i < samples.size(); ++i) {
            if (samples[i] != 0) {
                last = i;
                zeros = 0;
            } else if (++zeros >= gap) {
                break;
            }
        }
        runs.push_back(Run{begin, last + 1});
    }
    return runs;
}

}  // namespace hosts::sdl::testing
