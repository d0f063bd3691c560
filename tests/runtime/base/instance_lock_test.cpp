// The data folder's instance lock: one holder at a time, released with its holder.
#include "runtime/base/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Takes the lock on a folder, tries it again while it is held, and once more after the holder is
// gone. All holders live in this one process, so the lock must also exclude a second holder there,
// which POSIX record locks, owned by the process, would not do.
TEST(InstanceLockTest, OneHolderPerFolderUntilItIsGone) {
    const ScratchFolder scratch("instance_lock_test");
    const fs::path folder = scratch.path();
    const fs::path other = folder / "other";
    fs::create_directories(other);
    std::string logged;
    setLogHandler([&logged](const std::string& line) { logged += line + "\n"; });

    auto first = std::make_unique<InstanceLock>(folder.string());
    EXPECT_TRUE(first->isHeld());
    EXPECT_FALSE(first->isHeldElsewhere());
    EXPECT_TRUE(fs::exists(folder / InstanceLock::FILE_NAME));
    EXPECT_EQ(logged, "");
    {
        // The trailing slash names the same folder, so it must meet the same lock.
        InstanceLock second(folder.string() + "/");
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(second.isHeldElsewhere());
        EXPECT_NE(logged.find("another game is running"), std::string::npos) << logged;
        InstanceLock elsewhere(other.string());
        EXPECT_TRUE(elsewhere.isHeld());
    }
    first.reset();
    InstanceLock after(folder.string());
    EXPECT_TRUE(after.isHeld());

    logged.clear();
    // A lock file that cannot be created is a different failure from a lock held by another, and
    // callers can tell them apart.
    InstanceLock nowhere((folder / "missing" / "deeper").string());
    EXPECT_FALSE(nowhere.isHeld());
    EXPECT_FALSE(nowhere.isHeldElsewhere());
    EXPECT_NE(logged.find("cannot open"), std::string::npos) << logged;
    // The handler refers to a local string, so it is removed before that goes.
    setLogHandler(nullptr);
}

// A folder where the lock file belongs still locks: it is the lock then.
TEST(InstanceLockTest, AFolderInTheLocksPlaceStillLocks) {
    const ScratchFolder scratch("instance_lock_folder_test");
    const fs::path folder = scratch.path();
    fs::create_directories(folder / InstanceLock::FILE_NAME);
    {
        InstanceLock first(folder.string());
        EXPECT_TRUE(first.isHeld());
        InstanceLock second(folder.string());
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(second.isHeldElsewhere());
    }
    // Both locks above ended with their block, so a new one succeeds.
    EXPECT_TRUE(InstanceLock(folder.string()).isHeld());
}

}  // namespace
}  // namespace rt
