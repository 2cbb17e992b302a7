// The blink of the cursor and of blinking text, timed as a VGA times them: from its frame counter
// at 70 frames a second, the cursor changing every 8 frames and blinking text every 16.
#pragma once

#include "pc/types.h"

namespace hosts::raster {

struct BlinkPhases {
    bool cursorOn = true;
    bool textOn = true;  // blinking characters shown
    friend bool operator==(const BlinkPhases&, const BlinkPhases&) = default;
};

BlinkPhases BlinkPhasesAt(pc::HostTime time);
// The first time after `time` at which a phase changes (the text's changes fall on the cursor's).
pc::HostTime NextBlinkChange(pc::HostTime time);

}  // namespace hosts::raster
