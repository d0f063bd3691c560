// The key-value store: kinds, flushing, reopening, and recovery from unusable files.
#include "runtime/base/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "tests/scratch_path.h"
#include "tests/singletons.h"
#include "tests/store_sql.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Drives the store singleton on a file in a scratch folder and checks both what it answers and
// what reaches the disk. Reopening drops the instance, so later answers must come from the file; a
// separate SQLite connection shows what is committed, or changes the file behind the store's back.
// Checks that depend on file permissions or size limits run in a forked child without root's
// rights, which sends its findings back as text, since a failed expectation in the child would not
// reach the parent.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store's file lies in this folder, so the path is set before anything asks for the
        // instance.
        FileUtils::getInstance().setWritablePath(folder.string());
        singletons::resetStore();
        setLogHandler([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        // The store goes while the log handler is still in place, so that whatever it logs on
        // closing does not go elsewhere.
        singletons::resetStore();
        // A test that stops early may leave the folder read-only, and then its files could not be
        // deleted.
        fs::permissions(folder, fs::perms::all);
        setLogHandler(nullptr);
        FileUtils::getInstance().setWritablePath("");
    }
    fs::path storePath() const { return folder / KeyValueStore::FILE_NAME; }
    // References to the store taken before this call must not be used after it.
    KeyValueStore& reopen() {
        KeyValueStore::releaseInstance();
        return KeyValueStore::getInstance();
    }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Counts over its own connection, so values that the store has set but not flushed do not
    // show. It gives -1 if the table cannot be read: the statement then stays null, and stepping a
    // null statement returns an error, not a row.
    int rawRowCount() {
        sqlite3* db = nullptr;
        sqlite3_open(storePath().c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &statement, nullptr);
        int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    ScratchFolder scratch{"key_value_store_test"};
    const fs::path folder = scratch.path();
    std::string logged;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryKindSurviveAReopen) {
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The quotes and the SQL would break a statement pasted together from text.
    const std::string awkward =
        std::string("it's \"quoted\"; DROP TABLE entries; --\0tail 中文", 42);
    KeyValueStore& store = KeyValueStore::getInstance();
    EXPECT_EQ(store.getFilePath(), storePath().string());
    store.setIntegerForKey("min", INT_MIN);
    store.setIntegerForKey("max", INT_MAX);
    store.setBoolForKey("on", true);
    store.setBoolForKey("off", false);
    store.setStringForKey("text", awkward);
    store.setStringForKey("empty", "");
    EXPECT_TRUE(store.flush());

    KeyValueStore& again = reopen();
    // Each default differs from the stored value, so a lost entry cannot pass for one that was
    // read.
    EXPECT_EQ(again.getIntegerForKey("min", 5), INT_MIN);
    EXPECT_EQ(again.getIntegerForKey("max", 5), INT_MAX);
    EXPECT_TRUE(again.getBoolForKey("on", false));
    EXPECT_FALSE(again.getBoolForKey("off", true));
    EXPECT_EQ(again.getStringForKey("text", "x"), awkward);
    EXPECT_EQ(again.getStringForKey("empty", "x"), "");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(logged, "");
}

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setStringForKey("text", "12");
    store.setIntegerForKey("number", 7);
    EXPECT_EQ(store.getIntegerForKey("absent", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("absent", true));
    EXPECT_EQ(store.getStringForKey("absent", "d"), "d");
    // Kinds are not converted: the text "12" does not read as a number, nor the number 7 as text.
    EXPECT_EQ(store.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store.getStringForKey("number", "d"), "d");
    EXPECT_TRUE(store.getBoolForKey("number", false));  // booleans are stored as integers
    EXPECT_EQ(store.getIntegerForKey("number"), 7);
}

TEST_F(KeyValueStoreTest, TamperedValuesOutsideTheirKindReadAsTheDefault) {
    // Makes the file and its table. The store is then released, so that the rows added below are
    // seen when it opens again.
    KeyValueStore::getInstance().setIntegerForKey("seed", 1);
    KeyValueStore::releaseInstance();
    // 4000000000 is above INT_MAX, 2147483647, and must not be cut down to fit. The other three
    // are neither an integer nor text.
    runSql(storePath(),
           "INSERT OR REPLACE INTO entries VALUES('huge', 4000000000), ('real', 2.5), "
           "('blob', x'0102'), ('null', NULL)");
    KeyValueStore& store = KeyValueStore::getInstance();
    for (const char* key : {"huge", "real", "blob", "null"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getIntegerForKey(key, -9), -9);
        EXPECT_EQ(store.getStringForKey(key, "d"), "d");
    }
}

TEST_F(KeyValueStoreTest, OnlyFlushCommitsAndOnlyChangedValuesAreWritten) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setIntegerForKey("a", 1);
    store.setIntegerForKey("b", 2);
    // Zero and not -1: the table is there already, but the set values are still in memory.
    EXPECT_EQ(rawRowCount(), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(rawRowCount(), 2);

    // Removes the row without the store knowing. Setting a to 1 again matches the store's own
    // copy, so the flush writes only b and one row remains; a store that wrote everything would
    // leave two.
    runSql(storePath(), "DELETE FROM entries WHERE key = 'a'");
    store.setIntegerForKey("a", 1);  // unchanged in the store's eyes: nothing to write
    store.setIntegerForKey("b", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(rawRowCount(), 1);
    EXPECT_EQ(reopen().getIntegerForKey("b"), 3);
}

TEST_F(KeyValueStoreTest, ReleaseFlushesWhatWasWritten) {
    KeyValueStore::getInstance().setStringForKey("late", "kept");
    EXPECT_EQ(reopen().getStringForKey("late"), "kept");
}

// Each case puts something unusable where the store's file belongs. The store must move it out of
// the way, report that once as a trouble, and then work and save as a new, empty one.
TEST_F(KeyValueStoreTest, UnusableFilesAreMovedAsideForAFreshStore) {
    const struct {
        const char* name;
        void (*make)(const fs::path& path);
    } cases[] = {
        {"text instead of a database",
         [](const fs::path& path) { std::ofstream(path) << "this is not a database file\n"; }},
        {"a folder in the way", [](const fs::path& path) { fs::create_directories(path / "x"); }},
        {"damaged pages",
         [](const fs::path& path) {
             {
                 // The inner block closes the database before its bytes are overwritten below.
                 sqlite3* db = nullptr;
                 sqlite3_open(path.c_str(), &db);
                 sqlite3_exec(db,
                              "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) "
                              "WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
                 // 300 rows of some 200 bytes make about 60 KB, so the table spreads over many
                 // pages and the overwritten part lies well inside the file.
                 for (int i = 0; i < 300; ++i) {
                     std::string sql = "INSERT INTO entries VALUES('key" + std::to_string(i) +
                                       "', '" + std::string(200, 'v') + "')";
                     sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
                 }
                 sqlite3_close(db);
             }
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             // Bytes 8192 to 16383 are overwritten, which is the third and fourth page if pages
             // are 4096 bytes. The file header stays intact, so the file still looks like a
             // database and the damage lies deeper in.
             file.seekp(8192);
             const std::string junk(8192, '\x5a');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"a foreign table of the same name",
         [](const fs::path& path) {
             // A sound database whose table lacks the expected columns, so opening it succeeds and
             // only its use can fail.
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE entries(a, b, c)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before left a store open. It is released before the folder is emptied, so it
        // cannot write into the next case's files.
        KeyValueStore::releaseInstance();
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(storePath());
        logged.clear();

        KeyValueStore& store = KeyValueStore::getInstance();
        EXPECT_EQ(store.getFilePath(), storePath().string());
        EXPECT_NE(logged.find("moved it aside"), std::string::npos) << logged;
        EXPECT_EQ(store.takeTroubles(), KeyValueStore::TROUBLE_MOVED_ASIDE);
        EXPECT_EQ(asideFiles().size(), 1u);
        // The damaged database was given a key1, so this also shows that the new store starts
        // without the old rows.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setIntegerForKey("fresh", 1);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(reopen().getIntegerForKey("fresh"), 1);
    }
}

TEST_F(KeyValueStoreTest, NoUsableFolderKeepsValuesInMemory) {
    // A plain file stands where a parent folder is needed. That stops even root, which permission
    // bits would not.
    std::ofstream(folder / "plain-file") << "x";
    FileUtils::getInstance().setWritablePath((folder / "plain-file" / "sub").string());
    KeyValueStore& store = KeyValueStore::getInstance();
    EXPECT_EQ(store.getFilePath(), "");
    EXPECT_NE(logged.find("memory only"), std::string::npos) << logged;
    store.setIntegerForKey("a", 4);
    // False because nothing reached a disk, though the value can still be read.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("a"), 4);
}

// Runs `check` in a child process that file permissions hold for (root gives up its rights
// there) and returns what it reported: empty when every check held.
std::string reportWithoutPrivileges(const std::function<std::string()>& check) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        constexpr uid_t kNobody = 65534;
        std::string report;
        // The group is given up first: once the user is no longer root, the process may not change
        // its group.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            report = "cannot give up root";
        } else {
            report = check();
        }
        // The child leaves through _exit, so it does not go on with the test run or clean up the
        // scratch folder that the parent still uses.
        if (write(channel[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    // The read loop below ends only when every write end of the pipe is closed, including this
    // copy.
    close(channel[1]);
    std::string report;
    char buffer[256];
    // Reads to the end before waiting for the child. In the other order, a report larger than the
    // pipe's buffer would block both processes for good.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have sent nothing, and an empty report would count as success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the check did not finish)";
    return report;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A store that can be read but not written keeps the player's progress: it is read, says once
// that nothing can be saved, keeps changes in memory and leaves the file as it was.
TEST_F(KeyValueStoreTest, AReadOnlyFileOrFolderIsReadAndSaysOnceThatSavesCannotBeWritten) {
    // SQLite creates its journal files beside the database, so a writable file in a read-only
    // folder cannot be written either.
    const struct {
        const char* name;
        fs::perms folderMode;
        fs::perms fileMode;
    } cases[] = {
        {"read-only file", fs::perms::all, fs::perms(0444)},
        {"read-only folder", fs::perms(0555), fs::perms(0666)},
        {"both read-only", fs::perms(0555), fs::perms(0444)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::releaseInstance();
        fs::permissions(folder, fs::perms::all);
        fs::remove_all(folder);
        fs::create_directories(folder);
        KeyValueStore::getInstance().setIntegerForKey("progress", 42);
        KeyValueStore::getInstance().setStringForKey("position", "4k4/9/9/9/9/9/9/9/9/4K4-");
        // Saves the two values and closes the file before the fork, as an open SQLite connection
        // must not be carried into a child process.
        KeyValueStore::releaseInstance();
        // Taken after the release, which makes the last write of the parent.
        const auto written = fs::last_write_time(storePath());
        fs::permissions(storePath(), c.fileMode);
        fs::permissions(folder, c.folderMode);
        logged.clear();

        // The child works on its own copy of the logged text, so the lines must be counted there;
        // the parent never sees them.
        const std::string report = reportWithoutPrivileges([this] {
            KeyValueStore& store = KeyValueStore::getInstance();
            std::string problems;
            if (store.getIntegerForKey("progress") != 42) problems += "progress lost; ";
            if (store.getStringForKey("position").empty()) problems += "position lost; ";
            store.setIntegerForKey("progress", 43);
            if (store.flush()) problems += "a flush claimed to save; ";
            // A second failing flush must not log again: exactly one line is expected below.
            store.flush();
            if (store.getIntegerForKey("progress") != 43) problems += "change lost; ";
            if (store.takeTroubles() != KeyValueStore::TROUBLE_UNWRITABLE)
                problems += "the trouble is not told; ";
            // Taking the troubles also clears them, so a second call gives 0.
            if (store.takeTroubles() != 0) problems += "the trouble is told twice; ";
            if (countOf(logged, "\n") != 1 || countOf(logged, "cannot be written") != 1)
                problems += "logged: " + logged;
            return problems;
        });
        EXPECT_EQ(report, "");
        fs::permissions(folder, fs::perms::all);
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(fs::last_write_time(storePath()), written);
        fs::permissions(storePath(), fs::perms(0666));
        // The 43 lived only in the child's memory; the file still holds 42.
        EXPECT_EQ(reopen().getIntegerForKey("progress"), 42);
    }
}

// Writes that fail (here the store's files may grow no further): the flush says the values
// wait, and the store's close says plainly what is lost instead of promising a flush that will
// never come.
TEST_F(KeyValueStoreTest, WhenWritesFailTheLastLineSaysWhatIsLost) {
    KeyValueStore::getInstance().setIntegerForKey("progress", 42);
    KeyValueStore::releaseInstance();
    // The check runs without root's privileges, which would write past the limit.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(storePath(), fs::perms(0666));
    const std::string report = reportWithoutPrivileges([this] {
        std::string problems;
        // Growing a file past the limit raises this signal, which would end the process. Ignored,
        // it lets the write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        KeyValueStore& store = KeyValueStore::getInstance();
        // Leaves room for 1024 more bytes in a file of the store's present size, while the value
        // below needs 65536. The limit counts for each file the process writes and holds only in
        // the child.
        const rlimit limit{static_cast<rlim_t>(fs::file_size(storePath()) + 1024),
                           static_cast<rlim_t>(fs::file_size(storePath()) + 1024)};
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setStringForKey("big", std::string(64 * 1024, 'x'));
        if (store.flush()) problems += "a flush claimed to save; ";
        if (countOf(logged, "wait for the next flush") != 1) problems += "logged: " + logged;
        logged.clear();
        KeyValueStore::releaseInstance();
        // Only the new key counts as lost, since progress was not changed here.
        if (logged.find("1 changed values are lost") == std::string::npos)
            problems += "the last line: " + logged;
        return problems;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(reopen().getIntegerForKey("progress"), 42);
    EXPECT_FALSE(KeyValueStore::getInstance().hasKey("big"));
}

// What cannot be read nor moved, or made at all, leaves the store in memory with one log line.
TEST_F(KeyValueStoreTest, AnUnusableStoreInAReadOnlyFolderSaysSoOnce) {
    const struct {
        const char* name;
        // A damaged file cannot be moved aside here, as renaming needs write permission on the
        // folder. Without a file, none can be created.
        bool damaged;
    } cases[] = {{"damaged file", true}, {"no file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(folder, fs::perms::all);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.damaged) std::ofstream(storePath()) << "this is not a database file\n";
        fs::permissions(folder, fs::perms(0555));
        logged.clear();
        const std::string report = reportWithoutPrivileges([this] {
            KeyValueStore& store = KeyValueStore::getInstance();
            std::string problems;
            if (!store.getFilePath().empty()) problems += "a file in use; ";
            store.setIntegerForKey("a", 4);
            if (store.flush()) problems += "a flush claimed to save; ";
            if (store.getIntegerForKey("a") != 4) problems += "value lost; ";
            // One line in all, and it must not claim a move that did not happen.
            if (countOf(logged, "\n") != 1 || countOf(logged, "memory only") != 1 ||
                countOf(logged, "moved it aside") != 0)
                problems += "logged: " + logged;
            return problems;
        });
        EXPECT_EQ(report, "");
        fs::permissions(folder, fs::perms::all);
        EXPECT_TRUE(asideFiles().empty());
    }
}

// Another process in the middle of writing holds the lock: a flush gives up at once and keeps
// the values for the next one.
TEST_F(KeyValueStoreTest, AFlushThatFindsTheFileLockedKeepsItsValuesForTheNextFlush) {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without changing anything, and keeps it until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setIntegerForKey("a", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_NE(logged.find("wait for the next flush"), std::string::npos) << logged;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing was set again since the failed flush, so the 2 must come from what the store kept as
    // still to be written.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reopen().getIntegerForKey("a"), 2);
}

}  // namespace
}  // namespace rt
