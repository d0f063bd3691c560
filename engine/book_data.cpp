// The opening book's rows: sorted by lock, then by move.
#include "engine/book.h"

namespace dedovid {

// clang-format off
const BookRow book[] = {
    // The standard start position, red to move.
    {86398677, 34197, 546},
    {86398677, 35225, 546},
    {86398677, 41924, 18},
    {86398677, 42410, 2},
    {86398677, 42436, 89},
    {86398677, 42660, 37},
    {86398677, 42666, 42},
    {86398677, 42916, 1473},
    {86398677, 42922, 1473},
    {86398677, 42949, 311},
    {86398677, 42953, 311},
    {86398677, 43172, 42},
    {86398677, 43178, 37},
    {86398677, 43428, 2},
    {86398677, 43466, 89},
    {86398677, 43978, 18},
    // After red's left cannon to the centre, black to move.
    {1402365007, 21812, 761},
    {1402365007, 22356, 97},
    {1402365007, 22362, 1},
    {1402365007, 22842, 172},
};
// clang-format on

const uint32_t book_length = sizeof(book);

}  // namespace dedovid
