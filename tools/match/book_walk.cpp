// Random walks through the compiled opening book, each book move chosen by its weight.
#include "tools/match/book_walk.h"

#include "apps/engine/notation.h"
#include "tools/match/referee.h"

namespace dedovid {

std::vector<std::string> walkBook(Engine& engine, std::mt19937& random, int maxPlies) {
    engine.startup(0, nullptr);
    std::vector<std::string> moves;
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    while (static_cast<int>(moves.size()) < maxPlies) {
        const int count = engine.getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
        int total = 0;
        for (int i = 0; i < count; ++i) total += candidates[i].weight;
        // Covers an empty candidate list too, and keeps the remainder below from dividing by zero.
        if (total == 0) break;
        // pick lies in 0 to total - 1, so the loop below ends within the list. With weights 3 and
        // 1, picks 0 to 2 take the first move and 3 the second.
        int pick = static_cast<int>(random() % static_cast<uint32_t>(total));
        int chosen = 0;
        while ((pick -= candidates[chosen].weight) >= 0) ++chosen;
        const std::string move = moveName(candidates[chosen].move);
        if (playMove(engine, move) != Engine::MOVE_OK) break;
        moves.push_back(move);
    }
    return moves;
}

}  // namespace dedovid
