// A terminal with fewer rows than the screen still shows everything on it that can be seen: rows
// of blanks give way, the lowest first, above the status line (the screen's last row); the status
// line itself gives way only when every other row holds something, so that its text is seen
// whenever there is room for it.
#pragma once

#include <optional>
#include <vector>

namespace hosts::terminal {

// The screen rows that a terminal of `terminalRows` rows shows, top to bottom, given which rows
// of the screen are blank; nothing when the screen cannot be shown so.
std::optional<std::vector<int>> FitRows(const std::vector<bool>& blankRows, int terminalRows);

// The rows that any screen of `screenRows` rows fits in.
constexpr int RowsNeeded(int screenRows) {
    return screenRows - 1;
}

}  // namespace hosts::terminal
