// The compiled opening book table and its row layout.
#pragma once

#include <cstdint>

namespace dedovid {

// One 8-byte row, little-endian: lock (lockB of the position, side to move included), move in
// that position, weight (at least 1). Rows are sorted by lock, then by move.
struct BookRow {
    uint32_t lock;
    uint16_t move;
    uint16_t weight;
};
static_assert(sizeof(BookRow) == 8, "book rows are 8 bytes");

extern const BookRow book[];
// Size of the table in bytes.
extern const uint32_t book_length;

}  // namespace dedovid
