// The key-value store on SQLite: a cache of every entry in memory, dirty keys committed by flush.
#include "runtime/base/key_value_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/base/sqlite_column.h"
#include "runtime/base/store_salvage.h"

namespace rt {
namespace {

// Keeps a table of keys and values in an SQLite file and serves it from a full copy in memory.
// Opening loads every row into values_; getters read only that map, setters change it and note the
// key in dirty_, and flush writes the dirty keys in one transaction. A file that cannot be written
// is tried read-only, and a damaged one is salvaged, moved aside and replaced. When no file can be
// used, db_ is null and path_ is cleared, and the store goes on in memory. The destructor makes
// the last flush.
KeyValueStore* instance = nullptr;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Another process writing the same file holds its lock only for one short transaction. A flush
// runs on the main thread, so it waits about one frame; what it could not write waits for the
// next flush.
constexpr int kBusyTimeoutMilliseconds = 20;
// The files SQLite may keep beside the store; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

// symlink_status does not follow links, so a dangling link at the path still counts as something
// in the way.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool isCorruption(int code) {
    // Extended SQLite codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool isBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Failures of writing, not of the file: it may still be read.
bool isUnwritable(int code) {
    code &= 0xff;
    return isBusy(code) || code == SQLITE_READONLY || code == SQLITE_CANTOPEN ||
           code == SQLITE_PERM;
}

// An SQLite file URI of the path that opens it for reading only; `immutable` also reads it
// where no lock or shared-memory file can be made (a read-only folder).
std::string readOnlyUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (char c : path) {
        // These three characters have a meaning of their own in a URI and would cut or alter the
        // path, so they are written as hex: '?' is 0x3f and becomes "%3f".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// Runs statements that return no rows we need; on failure fills code and reason.
bool execute(sqlite3* db, const char* sql, int& code, std::string& reason) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    // The message is allocated by SQLite and may be null; it is copied into reason before being
    // freed.
    reason = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
}

}  // namespace

// The writable path is asked for only when the instance is made, so a later setWritablePath takes
// effect only after releaseInstance.
KeyValueStore& KeyValueStore::getInstance() {
    if (instance == nullptr) {
        instance = new KeyValueStore(FileUtils::getInstance().getWritablePath() + FILE_NAME);
    }
    return *instance;
}

// Deleting runs the destructor's final flush. Clearing the pointer lets the next getInstance open
// the store again.
void KeyValueStore::releaseInstance() {
    delete instance;
    instance = nullptr;
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    openOrStartFresh();
}

KeyValueStore::~KeyValueStore() {
    // Set before the flush so that a failure is logged as lost values rather than as values
    // waiting for another try.
    closing_ = true;
    flush();
    close();
}

// Reports each kind of trouble once: with bits 1 and 2 raised and 1 already taken, it returns 2,
// and 0 on the next call.
int KeyValueStore::takeTroubles() {
    const int fresh = troubles_ & ~troublesTaken_;
    troublesTaken_ |= fresh;
    return fresh;
}

// Tries the gentlest remedy first. The file is moved aside only after it has proved neither
// writable nor readable, is not merely locked, and does exist.
void KeyValueStore::openOrStartFresh() {
    std::string reason;
    int code = SQLITE_OK;
    if (open(Access::ReadWrite, reason, code)) return;
    // A file that can still be read keeps the player's progress, even when nothing can be saved.
    std::string readReason;
    int readCode = SQLITE_OK;
    // Immutable comes last because SQLite then skips locking and change detection. The code of the
    // first, writable attempt is kept apart, since the branches below judge by it.
    if (exists(path_) && isUnwritable(code) &&
        (open(Access::ReadOnly, readReason, readCode) ||
         open(Access::Immutable, readReason, readCode))) {
        readOnly_ = true;
        troubles_ |= TROUBLE_UNWRITABLE;
        log("store: %s cannot be written (%s); its values are read, changes are kept in memory "
            "only",
            path_.c_str(), reason.c_str());
        return;
    }
    // A locked file is in use by another process, not damaged, so it must not be moved aside.
    if (isBusy(code)) {
        troubles_ |= TROUBLE_UNWRITABLE;
        log("store: %s is locked by another process (%s); values are kept in memory only",
            path_.c_str(), reason.c_str());
        path_.clear();
        return;
    }
    if (!exists(path_)) {
        troubles_ |= TROUBLE_UNWRITABLE;
        log("store: cannot make %s (%s); values are kept in memory only", path_.c_str(),
            reason.c_str());
        path_.clear();
        return;
    }
    // What can still be read is kept before the file goes aside.
    std::map<std::string, Value> salvaged = salvageStoreEntries(path_);
    // With the bad file still in place nothing can be written there, so the salvaged entries go
    // straight into memory without being marked dirty.
    if (!moveAside(reason)) {
        path_.clear();
        values_ = std::move(salvaged);
        return;
    }
    startFresh();
    if (salvaged.empty()) {
        log("store: nothing could be read from the damaged file");
        return;
    }
    std::string keys;
    for (const auto& entry : salvaged) keys += (keys.empty() ? "" : ", ") + entry.first;
    log("store: recovered %zu entries from the damaged file: %s", salvaged.size(),
        excerpt(keys, 400).c_str());
    // Going through set marks each entry dirty, which the flush below needs to write it to the new
    // file. This has to follow startFresh, which clears values_.
    for (auto& entry : salvaged) set(entry.first, std::move(entry.second));
    flush();
}

void KeyValueStore::startFresh() {
    std::string reason;
    int code = SQLITE_OK;
    values_.clear();
    if (open(Access::ReadWrite, reason, code)) return;
    troubles_ |= TROUBLE_UNWRITABLE;
    log("store: cannot start a fresh store at %s (%s); values are kept in memory only",
        path_.c_str(), reason.c_str());
    path_.clear();
}

// Opens the file, checks it and loads all rows. On failure db_ is null and code and reason tell
// why, so the caller can try another access mode.
bool KeyValueStore::open(Access access, std::string& reason, int& code) {
    code = access == Access::ReadWrite
               ? sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr)
               : sqlite3_open_v2(readOnlyUri(path_, access == Access::Immutable).c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails; its message has to be read before
        // close() releases it.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return false;
    }
    // SQLite quietly falls back to read-only when asked to write a protected file. Treating that
    // as a failure here keeps it from surfacing only at the first flush.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        code = SQLITE_READONLY;
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);

    // A commit is atomic in either journal mode. Flushes are rare, so each one is made durable
    // (FULL syncs the log at every commit), and a power cut keeps the last one that returned.
    bool ok =
        access != Access::ReadWrite || (execute(db_, "PRAGMA journal_mode=WAL", code, reason) &&
                                        execute(db_, "PRAGMA synchronous=FULL", code, reason) &&
                                        execute(db_, kSchema, code, reason));

    // Finalizing a null statement does nothing, so the cleanup below also holds when preparing
    // fails.
    sqlite3_stmt* statement = nullptr;
    if (ok) {
        code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
        ok = code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW;
        if (ok) {
            const unsigned char* verdict = sqlite3_column_text(statement, 0);
            // A sound database answers with the single row "ok"; any other text describes the
            // damage and is passed on as the reason.
            ok = verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
            if (!ok) {
                reason = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check";
                code = SQLITE_CORRUPT;
            }
        } else {
            reason = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (ok) {
        code = sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &statement, nullptr);
        ok = code == SQLITE_OK;
        while (ok && (code = sqlite3_step(statement)) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (key == nullptr) continue;
            values_[key] = sqliteColumnValue(statement, 1);
        }
        // The loop ends on any code but SQLITE_ROW, and only SQLITE_DONE means that every row was
        // read.
        ok = ok && code == SQLITE_DONE;
        if (!ok) reason = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
    }
    if (!ok) {
        // Rows read before the error are dropped, so a half-loaded table is not taken for the
        // whole store.
        values_.clear();
        close();
    }
    return ok;
}

void KeyValueStore::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    // Resetting the pointer makes a second close() harmless, and flush reads null as having no
    // file.
    db_ = nullptr;
}

bool KeyValueStore::moveAside(const std::string& reason) {
    // The connection has to be closed before its files are renamed.
    close();
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string aside = path_ + ".broken-" + stamp;
    // A name already taken gets "-2", then "-3" and so on, so an earlier broken file is not
    // overwritten.
    for (int n = 2; exists(aside); ++n)
        aside = path_ + ".broken-" + stamp + "-" + std::to_string(n);
    // The empty suffix stands for the store file itself. Its companions go too, since a leftover
    // log beside a fresh store would not belong to it.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string from = path_ + suffix;
        if (exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            troubles_ |= TROUBLE_MOVED_ASIDE | TROUBLE_UNWRITABLE;
            log("store: %s cannot be used (%s) nor moved aside (%s); values are kept in memory "
                "only",
                path_.c_str(), reason.c_str(), std::strerror(errno));
            return false;
        }
    }
    troubles_ |= TROUBLE_MOVED_ASIDE;
    log("store: %s cannot be used (%s); moved it aside to %s and started a fresh store",
        path_.c_str(), reason.c_str(), aside.c_str());
    return true;
}

const Value* KeyValueStore::findValue(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    // The stored type must match: the text "5" gives the default, not 5.
    if (found == values_.end() || found->second.getType() != Value::Type::INTEGER) {
        return defaultValue;
    }
    std::int64_t value = found->second.asInt64();
    // The store holds 64-bit numbers; one that does not fit an int, such as 3000000000, gives the
    // default instead of being cut short.
    return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

std::string KeyValueStore::describe(const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            return "the number " + std::to_string(value.asInt64());
        case Value::Type::REAL:
            return "the real number " + value.asString();
        case Value::Type::STRING:
            return "the text \"" + excerpt(value.asString()) + "\"";
        default:
            return "no value the store writes (NULL or bytes)";
    }
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end() || found->second.getType() != Value::Type::INTEGER) {
        return defaultValue;
    }
    return found->second.asInt64() != 0;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end() || found->second.getType() != Value::Type::STRING) {
        return defaultValue;
    }
    return found->second.asString();
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    set(key, Value(static_cast<std::int64_t>(value)));
}

// Kept as the integer 1 or 0, the type getBoolForKey insists on.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    set(key, Value(static_cast<std::int64_t>(value ? 1 : 0)));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto found = values_.find(key);
    // Setting an equal value leaves the key as it was, so repeated sets cause no disk write.
    if (found != values_.end() && found->second == value) return;
    values_[key] = std::move(value);
    dirty_.insert(key);
}

// Writes all dirty keys or none. dirty_ is emptied only after COMMIT succeeds, so after a failure
// the same keys are tried again.
bool KeyValueStore::commitDirty(int& code) {
    std::string reason;
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here, before any row
    // is written.
    if (!execute(db_, "BEGIN IMMEDIATE", code, reason)) return false;
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1,
                              &statement, nullptr);
    bool ok = code == SQLITE_OK;
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        const Value& value = values_[*key];
        // The key lives in dirty_ until after the step, so SQLite may use it in place. The text
        // below goes out of scope before the step and must be copied, hence SQLITE_TRANSIENT.
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value.getType() == Value::Type::STRING) {
            const std::string text = value.asString();
            sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(statement, 2, value.asInt64());
        }
        code = sqlite3_step(statement);
        ok = code == SQLITE_DONE;
        // The statement has to be reset before it can be bound again for the next key.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    if (ok && execute(db_, "COMMIT", code, reason)) {
        dirty_.clear();
        return true;
    }
    // SQLite reports a write that found no room (ENOSPC) as SQLITE_FULL.
    if ((code & 0xff) == SQLITE_FULL) troubles_ |= TROUBLE_DISK_FULL;
    // The result of ROLLBACK goes into a variable of its own so that code still holds the failure
    // flush decides on.
    int ignored;
    execute(db_, "ROLLBACK", ignored, reason);
    return false;
}

bool KeyValueStore::flush() {
    if (db_ == nullptr || readOnly_) return false;  // said so when it started
    if (dirty_.empty()) return true;
    int code = SQLITE_OK;
    if (commitDirty(code)) return true;
    if (isCorruption(code)) {
        // The file went bad under us: start a fresh one holding everything we know.
        std::map<std::string, Value> known = std::move(values_);
        if (moveAside(sqlite3_errstr(code))) {
            startFresh();
        } else {
            path_.clear();
        }
        // startFresh clears values_, so the saved copy is put back only after it has run.
        values_ = std::move(known);
        // No file could be opened in its place; the values stay available in memory.
        if (db_ == nullptr) return false;
        // The new file is empty, so every key has to be written, not just those changed since the
        // last flush.
        for (const auto& entry : values_) dirty_.insert(entry.first);
        if (commitDirty(code)) return true;
    }
    if (closing_) {
        log("store: cannot write %s (%s); %zu changed values are lost", path_.c_str(),
            sqlite3_errstr(code), dirty_.size());
    } else {
        log("store: cannot write %s (%s); the values wait for the next flush", path_.c_str(),
            sqlite3_errstr(code));
    }
    return false;
}

}  // namespace rt
