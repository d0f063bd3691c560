// Reading a result column into a value, by the column's SQLite type.
#include "runtime/base/sqlite_column.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace rt {

// Picks the accessor that matches the storage class SQLite reports for the cell, so no accessor
// makes SQLite convert the value to another type.
Value sqliteColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            const char* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // Asked after the text call, so the count is that of the UTF-8 form; text with a zero
            // byte inside keeps its full length.
            int length = sqlite3_column_bytes(statement, column);
            return Value(std::string(text ? text : "", static_cast<std::size_t>(length)));
        }
        default:
            return Value();
    }
}

}  // namespace rt
