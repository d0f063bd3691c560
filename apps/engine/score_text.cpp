// Engine scores in the units GUIs expect.
#include "apps/engine/score_text.h"

#include "engine/types.h"

namespace dedovid {

std::string scoreText(int score) {
    if (score > BANNED_SCORE) return "mate " + std::to_string((MATE_SCORE - score + 1) / 2);
    if (score < -BANNED_SCORE) return "mate " + std::to_string(-((MATE_SCORE + score) / 2));
    return "cp " + std::to_string(centipawns(score));
}

int centipawns(int score) {
    return score * CENTIPAWNS_PER_POINT;
}

}  // namespace dedovid
