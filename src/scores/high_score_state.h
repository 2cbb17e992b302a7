// The high scores' state for the whole run: the table and what the save must know of the file.
// One instance, zero at start, so a test can reset it.
#pragma once

#include "scores/high_score_table.h"

namespace scores {

struct HighScoreState {
    HighScoreTable table;
    // The results of this run that no save has written yet: each save takes them into the table
    // as the file holds it then, so that another program's results saved meanwhile stay.
    EntryMarks unsaved;
    bool leavingHandlerRegistered;
    // The save at the end of the game ran (written or given up): leaving early saves no more.
    bool saveFinished;
};
extern HighScoreState highScores;

}  // namespace scores
