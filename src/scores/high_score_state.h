// The high scores' state for the whole run: the table and what the save must know of the file.
// One instance, zero at start, so a test can reset it.
#pragma once

#include "scores/high_score_table.h"

namespace scores {

struct HighScoreState {
    HighScoreTable table;
    // The file was there but could not be opened at load: its scores are not in the table, so a
    // save must not simply replace it.
    bool fileNotLoaded;
    bool leavingHandlerRegistered;
    // The save at the end of the game ran (written or given up): leaving early saves no more.
    bool saveFinished;
};
extern HighScoreState highScores;

}  // namespace scores
