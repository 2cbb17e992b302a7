#include "scores/high_score_state.h"

namespace scores {

HighScoreState highScores{};

}  // namespace scores
