// Writes the book's rows as the C++ source of the engine's compiled table.
#pragma once

#include <string>
#include <vector>

#include "engine/book.h"

namespace dedovid {

class BookTableWriter {
  public:
    // Writes `rows` (already sorted) to path with the given comment lines after the first;
    // false (with a message) when the file cannot be written.
    static bool write(const std::string& path, const std::vector<BookRow>& rows,
                      const std::vector<std::string>& comments, std::string& error);
};

}  // namespace dedovid
