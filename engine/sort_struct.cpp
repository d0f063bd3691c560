// Move ordering: history and capture-weight orders, and the per-node move iterator.
#include "engine/sort_struct.h"

#include <algorithm>

#include "engine/engine.h"

namespace dedovid {

namespace {

// By piece code: the worth of a piece for capture ordering, the same for both sides.
const uint8_t ccCaptureWeight[24] = {
    0, 0, 0, 0, 0, 0, 0, 0,  // empty and unused codes
    5, 1, 1, 3, 4, 3, 2, 0,  // red king, advisor, bishop, knight, rook, cannon, pawn
    5, 1, 1, 3, 4, 3, 2, 0,  // black, the same
};

inline int mvvLvaWeight(const uint8_t* board, int move) {
    return 8 * ccCaptureWeight[board[moveDestination(move)]] -
           ccCaptureWeight[board[moveSource(move)]];
}

}  // namespace

bool CompareMvvLva::operator()(int a, int b) const {
    return mvvLvaWeight(board, a) > mvvLvaWeight(board, b);
}

void sortByHistory(int* moves, int count, const int* historyTable) {
    std::sort(moves, moves + count, CompareHistory{historyTable});
}

void sortByMvvLva(int* moves, int count, const uint8_t* board) {
    std::sort(moves, moves + count, CompareMvvLva{board});
}

SortStruct::SortStruct(Engine* engine, int hashMove, const int* killers)
    : engine(engine),
      hashMove(hashMove),
      killer1(killers[0]),
      killer2(killers[1]),
      phase(0),
      index(0),
      count(0) {}

int SortStruct::next() {
    switch (phase) {
        case 0:
            phase = 1;
            if (hashMove != 0) return hashMove;
            [[fallthrough]];
        case 1:
            phase = 2;
            if (killer1 != 0 && killer1 != hashMove && engine->testMove(killer1)) return killer1;
            [[fallthrough]];
        case 2:
            phase = 3;
            if (killer2 != 0 && killer2 != hashMove && engine->testMove(killer2)) return killer2;
            [[fallthrough]];
        case 3:
            phase = 4;
            count = engine->generateMoves(moves, false);
            sortByHistory(moves, count, engine->historyTable);
            index = 0;
            [[fallthrough]];
        default:
            while (index < count) {
                int move = moves[index++];
                if (move != hashMove && move != killer1 && move != killer2) return move;
            }
            return 0;
    }
}

}  // namespace dedovid
