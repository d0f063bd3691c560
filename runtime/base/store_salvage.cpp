// Store salvage: the table read through SQLite up to the damage, then its cells read from the
// pages.
#include "runtime/base/store_salvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <system_error>
#include <vector>

#include "runtime/base/sqlite_column.h"

namespace rt {
namespace {

using Bytes = std::vector<unsigned char>;
using Entries = std::map<std::string, Value>;

constexpr std::size_t kFileHeaderSize = 100;
constexpr std::size_t kWalHeaderSize = 32;
constexpr std::size_t kWalFrameHeaderSize = 24;
constexpr std::uint32_t kWalMagic = 0x377f0682;  // the last bit tells the checksum byte order
// B-tree page kinds of an index (the store's table has no rowid, so it is one).
constexpr unsigned char kIndexInterior = 0x02;
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kTableLeaf = 0x0d;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The bytes of a regular file; nothing for anything else or when it cannot be read.
Bytes readFile(const std::string& path) {
    Bytes bytes;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    unsigned char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

// An SQLite varint at `at`, below `end`; false when it runs past the end.
bool readVarint(const unsigned char* page, std::size_t& at, std::size_t end, std::uint64_t& out) {
    out = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const unsigned char byte = page[at++];
        if (i == 8) {
            out = (out << 8) | byte;
            return true;
        }
        out = (out << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return true;
    }
    return true;
}

// Bytes a record column of the serial type takes; -1 for the reserved types.
long long columnSize(std::uint64_t type) {
    static const int kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kFixed[type];
    if (type < 12) return -1;
    return static_cast<long long>((type - 12) / 2);
}

bool isUtf8Text(const unsigned char* text, std::size_t size) {
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = text[i];
        const int follow = lead < 0x80         ? 0
                           : (lead >> 5) == 6  ? 1
                           : (lead >> 4) == 14 ? 2
                           : (lead >> 3) == 30 ? 3
                                               : -1;
        if (lead == 0 || follow < 0 || i + 1 + follow > size) return false;
        for (int k = 1; k <= follow; ++k)
            if ((text[i + k] & 0xc0) != 0x80) return false;
        i += 1 + follow;
    }
    return true;
}

Value columnValue(std::uint64_t type, const unsigned char* bytes, long long size) {
    if (type >= 1 && type <= 6) {
        std::uint64_t bits = bytes[0] & 0x80 ? ~0ULL : 0;  // sign-extended
        for (long long i = 0; i < size; ++i) bits = (bits << 8) | bytes[i];
        return Value(static_cast<std::int64_t>(bits));
    }
    if (type == 7) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | bytes[i];
        double real;
        std::memcpy(&real, &bits, sizeof real);
        return Value(real);
    }
    if (type == 8 || type == 9) return Value(static_cast<std::int64_t>(type - 8));
    if (type >= 13 && type % 2 == 1) {
        return Value(
            std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
    }
    return Value();  // NULL or bytes: nothing the store writes
}

// The entry of the cell at `at` of an index page: a record of a text key and a value that lies
// wholly on the page. False for anything else.
bool readCell(const unsigned char* page, std::size_t pageSize, std::size_t at, bool interior,
              std::string& key, Value& value) {
    if (interior) at += 4;  // the left child's page number
    std::uint64_t payload = 0;
    if (!readVarint(page, at, pageSize, payload) || payload > pageSize - at) return false;
    const std::size_t end = at + static_cast<std::size_t>(payload);
    const std::size_t start = at;
    std::uint64_t headerSize = 0;
    std::uint64_t keyType = 0;
    std::uint64_t valueType = 0;
    if (!readVarint(page, at, end, headerSize) || !readVarint(page, at, end, keyType) ||
        !readVarint(page, at, end, valueType) || at - start != headerSize) {
        return false;
    }
    const long long keySize = columnSize(keyType);
    const long long valueSize = columnSize(valueType);
    if (keyType < 13 || keyType % 2 == 0 || keySize <= 0 || valueSize < 0 ||
        at + static_cast<std::size_t>(keySize + valueSize) != end) {
        return false;
    }
    const unsigned char* keyBytes = page + at;
    if (!isUtf8Text(keyBytes, static_cast<std::size_t>(keySize))) return false;
    const unsigned char* valueBytes = keyBytes + keySize;
    if (valueType >= 13 && valueType % 2 == 1 &&
        !isUtf8Text(valueBytes, static_cast<std::size_t>(valueSize))) {
        return false;
    }
    key.assign(reinterpret_cast<const char*>(keyBytes), static_cast<std::size_t>(keySize));
    value = columnValue(valueType, valueBytes, valueSize);
    return true;
}

// The entries on one page, found through its cell pointers; the page header itself (its kind
// and cell count) is trusted only when it names an index page, as it may be the damage.
void readPage(const unsigned char* page, std::size_t pageSize, std::size_t headerAt,
              const std::function<void(const std::string&, const Value&)>& found) {
    const unsigned char kind = page[headerAt];
    if (kind == kTableInterior || kind == kTableLeaf) return;  // the schema's pages
    const bool trusted = kind == kIndexLeaf || kind == kIndexInterior;
    for (bool interior : {false, true}) {
        if (trusted && interior != (kind == kIndexInterior)) continue;
        const std::size_t pointers = headerAt + (interior ? 12 : 8);
        const std::size_t count =
            trusted ? bigEndian(page + headerAt + 3, 2) : (pageSize - pointers) / 2;
        int read = 0;
        for (std::size_t i = 0; i < count && pointers + 2 * i + 2 <= pageSize; ++i) {
            const std::size_t cell = bigEndian(page + pointers + 2 * i, 2);
            std::string key;
            Value value;
            if (cell < pointers + 2 * (i + 1) || cell >= pageSize ||
                !readCell(page, pageSize, cell, interior, key, value)) {
                if (trusted) continue;
                break;
            }
            found(key, value);
            read += 1;
        }
        if (read > 0) return;
    }
}

// Through SQLite: the table read forwards, then backwards, each up to the first fault.
Entries readThroughSqlite(const std::string& path) {
    Entries entries;
    // A reading connection may leave a log and its index beside the file; those it made go.
    std::vector<std::string> made;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code error;
        if (!std::filesystem::exists(path + suffix, error)) made.push_back(path + suffix);
    }
    struct RemoveMade {
        const std::vector<std::string>& files;
        ~RemoveMade() {
            for (const std::string& file : files) {
                std::error_code error;
                std::filesystem::remove(file, error);
            }
        }
    } removeMade{made};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return entries;
    }
    for (const char* sql : {"SELECT key, value FROM entries ORDER BY key",
                            "SELECT key, value FROM entries ORDER BY key DESC"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(statement, 0);
            if (key == nullptr) continue;
            entries.emplace(reinterpret_cast<const char*>(key), sqliteColumnValue(statement, 1));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return entries;
}

}  // namespace

std::map<std::string, Value> salvageStoreEntries(const std::string& path) {
    Entries entries = readThroughSqlite(path);

    // The file's pages: a key found with two different values is left out.
    const Bytes file = readFile(path);
    std::size_t pageSize = 4096;
    if (file.size() >= kFileHeaderSize && std::memcmp(file.data(), "SQLite format 3", 16) == 0) {
        const std::uint32_t stored = bigEndian(file.data() + 16, 2);
        if (stored == 1) pageSize = 65536;
        if (stored >= 512 && stored <= 32768 && (stored & (stored - 1)) == 0) pageSize = stored;
    }
    Entries fromPages;
    std::set<std::string> ambiguous;
    for (std::size_t offset = 0; offset + pageSize <= file.size(); offset += pageSize) {
        readPage(file.data() + offset, pageSize, offset == 0 ? kFileHeaderSize : 0,
                 [&](const std::string& key, const Value& value) {
                     auto known = fromPages.emplace(key, value);
                     if (!known.second && known.first->second != value) ambiguous.insert(key);
                 });
    }
    for (const std::string& key : ambiguous) fromPages.erase(key);

    // The log's frames of committed transactions, in order: newer than the file's pages.
    const Bytes log = readFile(path + "-wal");
    if (log.size() >= kWalHeaderSize && (bigEndian(log.data(), 4) | 1) == (kWalMagic | 1)) {
        const std::size_t logPageSize = bigEndian(log.data() + 8, 4);
        const std::size_t frameSize = kWalFrameHeaderSize + logPageSize;
        std::size_t committedEnd = kWalHeaderSize;
        if (logPageSize >= 512) {
            for (std::size_t at = kWalHeaderSize; at + frameSize <= log.size(); at += frameSize) {
                // Frames of an earlier log generation carry other salts.
                if (std::memcmp(log.data() + at + 8, log.data() + 16, 8) != 0) break;
                if (bigEndian(log.data() + at + 4, 4) != 0) committedEnd = at + frameSize;
            }
        }
        for (std::size_t at = kWalHeaderSize; at + frameSize <= committedEnd; at += frameSize) {
            const bool firstPage = bigEndian(log.data() + at, 4) == 1;
            readPage(log.data() + at + kWalFrameHeaderSize, logPageSize,
                     firstPage ? kFileHeaderSize : 0,
                     [&](const std::string& key, const Value& value) { fromPages[key] = value; });
        }
    }
    for (auto& entry : fromPages) entries.emplace(entry.first, std::move(entry.second));
    return entries;
}

}  // namespace rt
