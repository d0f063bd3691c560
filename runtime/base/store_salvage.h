// Reading what can still be read from a damaged store file, before it is moved aside.
#pragma once

#include <map>
#include <string>

#include "runtime/base/value.h"

namespace rt {

// The entries (key, value) of the store's table that can still be read from a damaged SQLite
// file and its write-ahead log. First through SQLite, reading the table forwards and backwards
// up to the damage; then, for keys not found so, from the cells of every page of the file and
// of every committed frame of the log, read directly (which finds entries of a page whose
// header is damaged). Of two different values found for a key in the file's pages, neither is
// taken (one may be an old copy in freed space); a committed log frame outranks the file.
std::map<std::string, Value> salvageStoreEntries(const std::string& path);

}  // namespace rt
