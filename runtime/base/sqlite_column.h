// A column of an SQLite result row as a store value; shared by the store and its salvage.
#pragma once

#include "runtime/base/value.h"

struct sqlite3_stmt;

namespace rt {

// The value in `column` of the statement's current row. Integers, reals and text become the
// matching value; anything the store does not write (NULL, bytes) becomes no value, so that a
// reader can tell it from an absent key.
Value sqliteColumnValue(sqlite3_stmt* statement, int column);

}  // namespace rt
