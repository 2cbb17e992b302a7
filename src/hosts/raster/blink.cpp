#include "hosts/raster/blink.h"

namespace hosts::raster {

namespace {

// 720x400 text: a 28.322 MHz dot clock, 900 dots a line, 449 lines a frame.
constexpr pc::Int128 DotsPerSecond = 28322000;
constexpr pc::Int128 DotsPerFrame = 900 * 449;
constexpr pc::Int128 NsPerSecond = 1000000000;
constexpr int64_t FramesPerCursorPhase = 8;
constexpr int64_t FramesPerTextPhase = 16;

int64_t FrameAt(pc::HostTime time) {
    if (time.count() <= 0) return 0;
    return int64_t(time.count() * DotsPerSecond / (DotsPerFrame * NsPerSecond));
}

}  // namespace

BlinkPhases BlinkPhasesAt(pc::HostTime time) {
    const int64_t frame = FrameAt(time);
    return BlinkPhases{(frame / FramesPerCursorPhase) % 2 == 0,
                       (frame / FramesPerTextPhase) % 2 == 0};
}

pc::HostTime NextBlinkChange(pc::HostTime time) {
    const int64_t next = (FrameAt(time) / FramesPerCursorPhase + 1) * FramesPerCursorPhase;
    // Rounded up, so that the phase has changed by the time returned.
    const pc::Int128 ns = (next * DotsPerFrame * NsPerSecond + DotsPerSecond - 1) / DotsPerSecond;
    return pc::HostTime(int64_t(ns));
}

}  // namespace hosts::raster
