// Move ordering for the search: hash move, two killers, then the rest by history score.
#pragma once

#include "engine/types.h"

namespace dedovid {

class Engine;
class Position;

// Orders moves by descending history score.
struct CompareHistory {
    const int* historyTable;
    bool operator()(int a, int b) const { return historyTable[a] > historyTable[b]; }
};

// Orders captures most valuable victim first, least valuable attacker next.
struct CompareMvvLva {
    const uint8_t* board;
    bool operator()(int a, int b) const;
};

// Sorts a move list in place with the given order.
void sortByHistory(int* moves, int count, const int* historyTable);
void sortByMvvLva(int* moves, int count, const uint8_t* board);

// The move iterator of one search node; lives on that node's stack frame.
struct SortStruct {
    Engine* engine;
    int hashMove;
    int killer1;
    int killer2;
    int phase;  // 0 hash, 1 killer 1, 2 killer 2, 3 generate, 4 rest
    int index;
    int count;
    int moves[MOVE_LIST_CAPACITY];

    SortStruct(Engine* engine, int hashMove, const int* killers);
    // The next move to try, 0 when there is none.
    int next();
};

}  // namespace dedovid
