// The key-value store: integers, booleans and strings by key, kept in an SQLite file.
#pragma once

#include <map>
#include <set>
#include <string>

#include "runtime/base/value.h"

struct sqlite3;

namespace rt {

// Values written since the last `flush` are committed by it in one durable transaction, so a
// crash or a power cut at any moment leaves the store as it was after the last flush that
// returned true (or the one in progress). The file lives in the writable folder
// (FileUtils::getWritablePath) when the store is first used. A file that can be read but not
// written (a read-only file or folder, a lock held by another process) is read, and says so once;
// changes then stay in memory. A file that cannot be read or is corrupt is renamed aside with a
// log line and a fresh store is started; when no file can be used at all the store keeps its
// values in memory only. A flush waits for another process's lock for about one frame at most.
// Main thread only.
class KeyValueStore {
  public:
    static constexpr const char* FILE_NAME = "store.sqlite";

    static KeyValueStore& getInstance();
    // Flushes and closes the store; the next getInstance opens it again (from the writable folder
    // of that moment).
    static void releaseInstance();

    // A key that is absent or holds a value of another kind reads as the default.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // The value as stored, for readers that report what they cannot use; null when absent. A
    // value of a kind this store never writes (NULL, bytes) is a Value of no type.
    const Value* findValue(const std::string& key) const;
    // A value found so, as a log line names it: its kind, and text cut short.
    static std::string describe(const Value& value);

    // Commits every value written since the last flush; false (the values kept for the next
    // flush) when the file cannot take them.
    bool flush();

    // The file in use, empty when the store lives in memory only.
    const std::string& getFilePath() const { return path_; }

    // What went wrong that the player should hear of, as bits: the file was damaged and moved
    // aside, it cannot be written (read-only, locked, no folder), the disk is full.
    static constexpr int TROUBLE_MOVED_ASIDE = 1;
    static constexpr int TROUBLE_UNWRITABLE = 2;
    static constexpr int TROUBLE_DISK_FULL = 4;
    // The troubles met and not yet taken; each is given once in the store's life.
    int takeTroubles();
    // The troubles met, taken or not.
    int getTroubles() const { return troubles_; }

  private:
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // How the file is opened: for saving, for reading only, or for reading where not even a
    // lock can be taken (its folder is read-only).
    enum class Access { ReadWrite, ReadOnly, Immutable };

    // Opens the file and loads every entry; on failure leaves db_ null and gives the SQLite
    // result code and why.
    bool open(Access access, std::string& reason, int& code);
    void close();
    // Renames the file (and its journal files) aside; one log line says where, or that it could
    // not, in which case nothing was opened and false is returned.
    bool moveAside(const std::string& reason);
    void openOrStartFresh();
    // Opens a new empty file at the path; memory only when even that fails.
    void startFresh();
    bool commitDirty(int& errorCode);
    void set(const std::string& key, Value value);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    int troubles_ = 0;
    int troublesTaken_ = 0;
    // Set by the destructor: no later flush will come for values that cannot be written now.
    bool closing_ = false;
};

}  // namespace rt
