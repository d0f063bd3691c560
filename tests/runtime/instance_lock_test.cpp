// The data folder's instance lock: one holder at a time, released with its holder.
#include "runtime/base/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/base/log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Takes instance locks on temporary folders and checks who holds them, from the first holder
// through a refused second one to a successor after release. Log text is captured to tell a folder
// in use from one that cannot be opened.
TEST(InstanceLockTest, OneHolderPerFolderUntilItIsGone) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("instance_lock_test_" + std::to_string(getpid()));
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
        // The trailing slash spells the same folder differently and must still meet the first
        // lock.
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
    InstanceLock nowhere((folder / "missing" / "deeper").string());
    EXPECT_FALSE(nowhere.isHeld());
    // A lock file that cannot be opened leaves both answers false, so not held does not by itself
    // mean that another holder exists.
    EXPECT_FALSE(nowhere.isHeldElsewhere());
    EXPECT_NE(logged.find("cannot open"), std::string::npos) << logged;
    // The handler refers to the local string, so it has to go before the function returns.
    setLogHandler(nullptr);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace rt
