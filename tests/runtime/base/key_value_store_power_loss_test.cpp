// The key-value store through a power cut: a writer that dies at any write or sync, with every
// write it did not sync lost, leaves the store holding the last flush that returned true (or
// the one in progress), never a damaged file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A VFS over the system's that keeps what is written to each file in memory, as a disk cache
// does, and puts it on the disk only when the file is synced. A process that dies takes its
// unsynced writes with it. It can also end the process at its Nth write, truncation or sync.
namespace cached_disk {

sqlite3_vfs* systemVfs = nullptr;
std::map<std::string, std::string> cache;  // the bytes of every file as the writer sees them
long eventsLeft = -1;                      // writes, truncations and syncs before dying; -1 never
long events = 0;

struct File {
    sqlite3_file base;
    sqlite3_file* disk;
    std::string* bytes;
};

File& of(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}

void event() {
    ++events;
    if (eventsLeft >= 0 && eventsLeft-- == 0) _exit(0);  // the power goes
}

int close(sqlite3_file* file) {
    sqlite3_file* disk = of(file).disk;
    const int result = disk->pMethods->xClose(disk);
    sqlite3_free(disk);
    return result;
}

int read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    const std::string& bytes = *of(file).bytes;
    std::memset(out, 0, std::size_t(amount));
    if (offset >= sqlite3_int64(bytes.size())) return SQLITE_IOERR_SHORT_READ;
    const std::size_t available = std::min(std::size_t(amount), bytes.size() - std::size_t(offset));
    std::memcpy(out, bytes.data() + offset, available);
    return available == std::size_t(amount) ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    event();
    std::string& bytes = *of(file).bytes;
    if (bytes.size() < std::size_t(offset) + std::size_t(amount))
        bytes.resize(std::size_t(offset) + std::size_t(amount));
    std::memcpy(&bytes[std::size_t(offset)], data, std::size_t(amount));
    return SQLITE_OK;
}

int truncate(sqlite3_file* file, sqlite3_int64 size) {
    event();
    of(file).bytes->resize(std::size_t(size));
    return SQLITE_OK;
}

int sync(sqlite3_file* file, int) {
    event();
    sqlite3_file* disk = of(file).disk;
    const std::string& bytes = *of(file).bytes;
    int result = disk->pMethods->xTruncate(disk, sqlite3_int64(bytes.size()));
    if (result == SQLITE_OK && !bytes.empty())
        result = disk->pMethods->xWrite(disk, bytes.data(), int(bytes.size()), 0);
    return result;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = sqlite3_int64(of(file).bytes->size());
    return SQLITE_OK;
}

int lock(sqlite3_file* file, int level) {
    return of(file).disk->pMethods->xLock(of(file).disk, level);
}
int unlock(sqlite3_file* file, int level) {
    return of(file).disk->pMethods->xUnlock(of(file).disk, level);
}
int checkReservedLock(sqlite3_file* file, int* out) {
    return of(file).disk->pMethods->xCheckReservedLock(of(file).disk, out);
}
int fileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}
int sectorSize(sqlite3_file* file) {
    return of(file).disk->pMethods->xSectorSize(of(file).disk);
}
int deviceCharacteristics(sqlite3_file*) {
    return 0;  // nothing promised: no atomic or safe-append writes
}
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return of(file).disk->pMethods->xShmMap(of(file).disk, region, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    return of(file).disk->pMethods->xShmLock(of(file).disk, offset, count, flags);
}
void shmBarrier(sqlite3_file* file) {
    of(file).disk->pMethods->xShmBarrier(of(file).disk);
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return of(file).disk->pMethods->xShmUnmap(of(file).disk, deleteFlag);
}

const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods table = [] {
        sqlite3_io_methods m{};
        m.iVersion = 2;  // shared memory for the log's index, no memory-mapped reads
        m.xClose = close;
        m.xRead = read;
        m.xWrite = write;
        m.xTruncate = truncate;
        m.xSync = sync;
        m.xFileSize = fileSize;
        m.xLock = lock;
        m.xUnlock = unlock;
        m.xCheckReservedLock = checkReservedLock;
        m.xFileControl = fileControl;
        m.xSectorSize = sectorSize;
        m.xDeviceCharacteristics = deviceCharacteristics;
        m.xShmMap = shmMap;
        m.xShmLock = shmLock;
        m.xShmBarrier = shmBarrier;
        m.xShmUnmap = shmUnmap;
        return m;
    }();
    return table;
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<sqlite3_file*>(sqlite3_malloc(systemVfs->szOsFile));
    std::memset(disk, 0, std::size_t(systemVfs->szOsFile));
    const int result = systemVfs->xOpen(systemVfs, name, disk, flags, outFlags);
    if (result != SQLITE_OK || name == nullptr) {
        if (disk->pMethods != nullptr) disk->pMethods->xClose(disk);
        sqlite3_free(disk);
        file->pMethods = nullptr;
        return result == SQLITE_OK ? SQLITE_CANTOPEN : result;
    }
    auto found = cache.find(name);
    if (found == cache.end()) {
        // First seen: the cache starts from what the disk holds.
        sqlite3_int64 size = 0;
        disk->pMethods->xFileSize(disk, &size);
        std::string bytes(std::size_t(size), '\0');
        if (size > 0) disk->pMethods->xRead(disk, bytes.data(), int(size), 0);
        found = cache.emplace(name, std::move(bytes)).first;
    }
    File& shadow = of(file);
    shadow.base.pMethods = &methods();
    shadow.disk = disk;
    shadow.bytes = &found->second;
    return SQLITE_OK;
}

int remove(sqlite3_vfs*, const char* name, int syncDirectory) {
    cache.erase(name);
    return systemVfs->xDelete(systemVfs, name, syncDirectory);
}

int access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return systemVfs->xAccess(systemVfs, name, flags, out);
}

int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}

int randomness(sqlite3_vfs*, int size, char* out) {
    return systemVfs->xRandomness(systemVfs, size, out);
}

int sleep(sqlite3_vfs*, int microseconds) {
    return systemVfs->xSleep(systemVfs, microseconds);
}

int currentTime(sqlite3_vfs*, double* out) {
    return systemVfs->xCurrentTime(systemVfs, out);
}

int lastError(sqlite3_vfs*, int, char*) {
    return 0;
}

// Makes this the default VFS of the process (the child that writes).
void install(long dieAfterEvents) {
    systemVfs = sqlite3_vfs_find(nullptr);
    eventsLeft = dieAfterEvents;
    static sqlite3_vfs vfs{};
    vfs.iVersion = 1;
    vfs.szOsFile = int(sizeof(File));
    vfs.mxPathname = systemVfs->mxPathname;
    vfs.zName = "cached_disk";
    vfs.xOpen = open;
    vfs.xDelete = remove;
    vfs.xAccess = access;
    vfs.xFullPathname = fullPathname;
    vfs.xRandomness = randomness;
    vfs.xSleep = sleep;
    vfs.xCurrentTime = currentTime;
    vfs.xGetLastError = lastError;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace cached_disk

constexpr int kFlushes = 3;

// The writer: flushes kFlushes rounds of two values that agree, reporting on `channel` each
// round whose flush returned true; then the number of disk events it made. Dies at its Nth
// event when told to.
[[noreturn]] void write(const fs::path& folder, long dieAfterEvents, int channel) {
    setLogHandler([](const std::string&) {});
    cached_disk::install(dieAfterEvents);
    FileUtils::getInstance().setWritablePath(folder.string());
    KeyValueStore& store = KeyValueStore::getInstance();
    for (int round = 1; round <= kFlushes; ++round) {
        store.setIntegerForKey("round", round);
        store.setStringForKey("echo", std::string(std::size_t(round) * 700, char('a' + round)));
        if (store.flush() && ::write(channel, &round, sizeof round) < 0) _exit(2);
    }
    const int events = int(cached_disk::events);
    if (::write(channel, &events, sizeof events) < 0) _exit(2);
    _exit(0);  // no clean close: what was not synced is lost
}

struct WriterRun {
    int lastFlushed = 0;  // the last round whose flush returned true
    int events = -1;      // set when the writer lived to the end
};

WriterRun runWriter(const fs::path& folder, long dieAfterEvents) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        write(folder, dieAfterEvents, channel[1]);
    }
    ::close(channel[1]);
    WriterRun run;
    int numbers[kFlushes + 1];
    int count = 0;
    for (int n;
         count <= kFlushes &&
         (n = int(::read(channel[0], &numbers[count], sizeof numbers[0]))) == sizeof numbers[0];)
        ++count;
    ::close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < count; ++i) {
        if (i == kFlushes)
            run.events = numbers[i];
        else
            run.lastFlushed = numbers[i];
    }
    return run;
}

TEST(KeyValueStorePowerLoss, EveryFlushThatReturnedSurvivesAPowerCutAtAnyWriteOrSync) {
    const ScratchFolder scratch("key_value_store_power_loss");
    const fs::path folder = scratch.path();
    fs::remove_all(folder);
    const WriterRun whole = runWriter(folder, -1);
    ASSERT_EQ(whole.lastFlushed, kFlushes);
    ASSERT_GT(whole.events, 0);

    for (long dieAt = 0; dieAt <= whole.events; ++dieAt) {
        SCOPED_TRACE("power cut at disk event " + std::to_string(dieAt));
        fs::remove_all(folder);
        const WriterRun run = runWriter(folder, dieAt);
        // The shared-memory index does not outlive a power cut.
        fs::remove(folder / (std::string(KeyValueStore::FILE_NAME) + "-shm"));

        std::string logged;
        setLogHandler([&logged](const std::string& line) { logged += line + "\n"; });
        FileUtils::getInstance().setWritablePath(folder.string());
        KeyValueStore& store = KeyValueStore::getInstance();
        const int round = store.getIntegerForKey("round", 0);
        EXPECT_GE(round, run.lastFlushed);
        EXPECT_LE(round, run.lastFlushed + 1);
        const std::string echo = store.getStringForKey("echo");
        EXPECT_EQ(echo, round == 0 ? "" : std::string(std::size_t(round) * 700, char('a' + round)));
        EXPECT_EQ(logged, "");  // nothing damaged, nothing moved aside
        KeyValueStore::releaseInstance();
        setLogHandler(nullptr);
    }
    FileUtils::getInstance().setWritablePath("");
}

}  // namespace
}  // namespace rt
