/*
 * Keeps a copy of the last screen and decides from it whether a new picture is due. Update comes
 * first: it compares, copies, and works out whether the cursor or some text can blink.
 * PhasesToDraw and WakeTime rest on those two flags. PhasesToDraw also records the phases it
 * returns as drawn, so a caller must really draw with them.
 */
#include "hosts/raster/screen_snapshot.h"

#include <algorithm>
#include <cstring>

namespace hosts::raster {

namespace {

// Two bytes a cell. The row count is clamped so that a larger one cannot reach past the end of
// text_.
size_t TextBytes(const pc::VideoState& video) {
    return size_t(std::min<int>(video.rows, pc::MaxTextRows)) * pc::TextColumns * 2;
}

}  // namespace

ScreenSnapshot::ScreenSnapshot() : text_(size_t(pc::MaxTextRows) * pc::TextColumns * 2) {
    video_.text = text_.data();
}

bool ScreenSnapshot::Same(const pc::VideoState& v) const {
    // Every field that the picture depends on.
    const pc::VideoState& o = video_;
    // Until the first Update there is nothing to match. A null text never matches either, so
    // Update blanks the copy and reports a change.
    return taken_ && v.text != nullptr && v.adapter == o.adapter && v.mode == o.mode &&
           v.monochrome == o.monochrome && v.rows == o.rows && v.glyphHeight == o.glyphHeight &&
           v.cursorColumn == o.cursorColumn && v.cursorRow == o.cursorRow &&
           v.cursorStart == o.cursorStart && v.cursorEnd == o.cursorEnd && v.blink == o.blink &&
           v.palette == o.palette && v.dac == o.dac && v.font == o.font &&
           std::memcmp(v.text, text_.data(), TextBytes(v)) == 0;
}

bool ScreenSnapshot::Update(const pc::VideoState& video) {
    if (Same(video)) return false;
    video_ = video;
    video_.rows = uint8_t(std::min<int>(video.rows, pc::MaxTextRows));
    // The assignment above brought the caller's pointer along; the copy must point at its own text
    // again.
    video_.text = text_.data();
    if (video.text)
        std::memcpy(text_.data(), video.text, TextBytes(video_));
    else
        std::fill(text_.begin(), text_.end(), 0);
    taken_ = true;

    cursorShown_ = !video_.CursorHidden() && video_.cursorRow < video_.rows &&
                   video_.cursorColumn < pc::TextColumns;
    textBlinks_ = false;
    // Attributes are the odd bytes, and their top bit means blinking only in blink mode: 0x87
    // blinks, 0x07 does not.
    if (video_.blink)
        for (size_t i = 1; i < TextBytes(video_); i += 2)
            textBlinks_ = textBlinks_ || (text_[i] & 0x80);
    return true;
}

BlinkPhases ScreenSnapshot::Visible(BlinkPhases phases) const {
    return BlinkPhases{!cursorShown_ || phases.cursorOn, !textBlinks_ || phases.textOn};
}

std::optional<BlinkPhases> ScreenSnapshot::PhasesToDraw(pc::HostTime now, bool changed) {
    if (!changed && !drawn_) return std::nullopt;
    const BlinkPhases phases = Visible(BlinkPhasesAt(now));
    // With no cursor and no blinking text both phases stay on, so this holds until the screen
    // changes.
    if (!changed && phases == drawnPhases_) return std::nullopt;
    drawnPhases_ = phases;
    drawn_ = true;
    return phases;
}

pc::HostTime ScreenSnapshot::WakeTime(pc::HostTime now, pc::HostTime until) const {
    return drawn_ && Blinks() ? std::min(until, NextBlinkChange(now)) : until;
}

}  // namespace hosts::raster
