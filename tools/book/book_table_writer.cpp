// Writes the book's rows as the C++ source of the engine's compiled table.
#include "tools/book/book_table_writer.h"

#include <cstdio>

namespace dedovid {

bool BookTableWriter::write(const std::string& path, const std::vector<BookRow>& rows,
                            const std::vector<std::string>& comments, std::string& error) {
    // Written beside the target and renamed over it, so that a failed write leaves the old table.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        error = "cannot write " + temporary;
        return false;
    }
    std::fprintf(file, "// The opening book's rows: sorted by lock, then by move.\n");
    for (const std::string& comment : comments) std::fprintf(file, "// %s\n", comment.c_str());
    std::fprintf(file,
                 "#include \"engine/book.h\"\n\nnamespace dedovid {\n\n// clang-format off\n"
                 "const BookRow book[] = {\n");
    for (const BookRow& row : rows) {
        std::fprintf(file, "    {%u, %u, %u},\n", static_cast<unsigned>(row.lock),
                     static_cast<unsigned>(row.move), static_cast<unsigned>(row.weight));
    }
    std::fprintf(file,
                 "};\n// clang-format on\n\nconst uint32_t book_length = sizeof(book);\n\n"
                 "}  // namespace dedovid\n");
    const bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace dedovid
