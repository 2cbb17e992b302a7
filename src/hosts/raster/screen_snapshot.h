// A copy of the screen last shown, so that a Present of an unchanged screen draws nothing, and the
// blink phases it was drawn with, so that a host draws again only when a phase that shows changes.
#pragma once

#include <cstdint>
#include <optional>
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

    // The phases to draw the copy with at `now`, when it `changed` or a phase that shows did
    // since it was last drawn; nothing when the picture drawn last still holds, or nothing was
    // drawn yet and nothing changed. The caller draws with the phases given.
    std::optional<BlinkPhases> PhasesToDraw(pc::HostTime now, bool changed);
    // When a host that waits until `until` must wake to draw the next change of the blink.
    pc::HostTime WakeTime(pc::HostTime now, pc::HostTime until) const;

  private:
    bool Same(const pc::VideoState& video) const;

    pc::VideoState video_;
    std::vector<uint8_t> text_;
    bool taken_ = false;
    bool cursorShown_ = false;
    bool textBlinks_ = false;
    bool drawn_ = false;
    BlinkPhases drawnPhases_;
};

}  // namespace hosts::raster
