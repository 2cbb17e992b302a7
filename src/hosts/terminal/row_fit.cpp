/*
 * Chooses which screen rows to leave out: blank ones from the bottom up, then perhaps the status
 * line, and no result if that is not enough.
 */
#include "hosts/terminal/row_fit.h"

#include <algorithm>

namespace hosts::terminal {

std::optional<std::vector<int>> FitRows(const std::vector<bool>& blankRows, int terminalRows) {
    const int rows = int(blankRows.size());
    const int status = rows - 1;
    // Zero or less means that everything fits and nothing is hidden.
    int toHide = rows - std::max(terminalRows, 0);
    std::vector<bool> hidden(blankRows.size(), false);
    auto hide = [&](int row) {
        hidden[size_t(row)] = true;
        --toHide;
    };
    for (int row = status - 1; row >= 0 && toHide > 0; --row)
        if (blankRows[size_t(row)]) hide(row);
    // True if no blank row was hidden above. With 25 full rows on a 24-row terminal, one row is
    // missing and the status line goes, text or not.
    const bool othersAllHeld = toHide == rows - terminalRows;
    if (toHide > 0 && status >= 0 && (blankRows[size_t(status)] || (toHide == 1 && othersAllHeld)))
        hide(status);
    if (toHide > 0) return std::nullopt;
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row)
        if (!hidden[size_t(row)]) shown.push_back(row);
    return shown;
}

}  // namespace hosts::terminal
