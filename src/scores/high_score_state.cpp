#include "scores/high_score_state.h"

namespace scores {

HighScoreState highScores{};
DiskSeams diskSeams{};

}  // namespace scores
