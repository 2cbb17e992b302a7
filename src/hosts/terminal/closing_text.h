// The program's last screen as plain text, for the main screen after the alternate one is left:
// its rows up to the last one that is not blank, without trailing blanks.
#pragma once

#include <string>

#include "hosts/terminal/narrow_charset.h"
#include "pc/video.h"

namespace hosts::terminal {

// UTF-8, or without it the locale's own characters and the nearest ASCII for the rest; each row
// ended by "\r\n" (output processing may still be off); empty for a blank screen.
std::string ClosingText(const pc::VideoState& video, bool utf8, const NarrowCharset& narrow = {});

}  // namespace hosts::terminal
