// The opening show on the 80x25 screen, played once at start-up.
#pragma once

#include <string_view>

namespace screens {

// Plays the title with the version text and the years text of its credit line; returns when the
// screen has been wiped.
void PlayTitleSequence(std::string_view version, std::string_view years);

}  // namespace screens
