// Opening book lookup: bisection on the position's lock, the mirror image as a fallback, and a
// choice weighted by the rows' weights.
#include <cstdlib>

#include "engine/engine.h"

namespace dedovid {

namespace {

// Index of some row with the given lock among the first `count` rows, or -1.
int findBookRow(uint32_t lock, int count) {
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (book[middle].lock < lock) {
            low = middle + 1;
        } else if (book[middle].lock > lock) {
            high = middle - 1;
        } else {
            return middle;
        }
    }
    return -1;
}

}  // namespace

int Engine::getBookCandidates(BookCandidate* out, int capacity) const {
    uint32_t rows = book_length / sizeof(BookRow);
    if (rows > static_cast<uint32_t>(BOOK_MAX_ENTRIES)) rows = BOOK_MAX_ENTRIES;
    const int count = static_cast<int>(rows);
    if (count == 0) return 0;
    if (capacity > BOOK_MOVE_LIMIT) capacity = BOOK_MOVE_LIMIT;

    int index = findBookRow(posKey.lockB, count);
    bool mirrored = false;
    if (index < 0) {
        // Only one of two mirror-image positions is stored.
        Position image;
        mirror(image);
        index = findBookRow(image.posKey.lockB, count);
        if (index < 0) return 0;
        mirrored = true;
    }
    const uint32_t lock = book[index].lock;
    while (index > 0 && book[index - 1].lock == lock) --index;

    int kept = 0;
    for (; index < count && book[index].lock == lock && kept < capacity; ++index) {
        int move = book[index].move;
        if (mirrored) {
            move = toMove(mirrorSquare(moveSource(move)), mirrorSquare(moveDestination(move)));
        }
        if (testMove(move)) out[kept++] = BookCandidate{move, book[index].weight};
    }
    return kept;
}

int Engine::searchBook() {
    BookCandidate candidates[BOOK_MOVE_LIMIT];
    const int count = getBookCandidates(candidates, BOOK_MOVE_LIMIT);
    int total = 0;
    for (int i = 0; i < count; ++i) total += candidates[i].weight;
    if (total == 0) return 0;
    int remaining = std::rand() % total;
    for (int i = 0; i < count; ++i) {
        remaining -= candidates[i].weight;
        if (remaining < 0) return candidates[i].move;
    }
    return 0;
}

}  // namespace dedovid
