// A copy of the screen last shown, so that a Present of an unchanged screen draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/raster/blink.h"
#include "pc/video.h"

namespace hosts::raster {

class ScreenSnapshot {
  public:
    ScreenSnapshot();
    ScreenSnapshot(const ScreenSnapshot&) = delete;
    ScreenSnapshot& operator=(const ScreenSnapshot&) = delete;

    // Takes a copy of `video` when it differs from the one held; true when it did.
    bool Update(const pc::VideoState& video);
    // The copy; its text points into the snapshot.
    const pc::VideoState& Video() const { return video_; }
    // The phases as they show on this screen: a phase that cannot be seen (no cursor, no blinking
    // character) stays on, so that its changes cost no drawing.
    BlinkPhases Visible(BlinkPhases phases) const;
    // True when some phase can be seen, so that the window must follow the blink.
    bool Blinks() const { return cursorShown_ || textBlinks_; }

  private:
    bool Same(const pc::VideoState& video) const;

    pc::VideoState video_;
    std::vector<uint8_t> text_;
    bool taken_ = false;
    bool cursorShown_ = false;
    bool textBlinks_ = false;
};

}  // namespace hosts::raster
