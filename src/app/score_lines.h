// The high-score table as a key script gives it: one `score` line for each entry.
#pragma once

#include <vector>

#include "hosts/headless/script.h"
#include "scores/high_score_table.h"

namespace app {

// The entries of the table the program holds now, and of the one it would load at start-up now,
// in the table's order.
std::vector<hosts::headless::ScoreEntry> ProgramTable();
std::vector<hosts::headless::ScoreEntry> TableAtStartUp();
std::vector<hosts::headless::ScoreEntry> EntriesOf(const scores::HighScoreTable& table);
// The table that `entries` give: the defaults where none says otherwise, every check byte right.
scores::HighScoreTable TableOf(const std::vector<hosts::headless::ScoreEntry>& entries);

}  // namespace app
