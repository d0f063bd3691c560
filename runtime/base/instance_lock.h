// One running game per data folder: an exclusive lock on a file in the folder.
#pragma once

#include <string>

namespace rt {

// Held from construction until destruction when no other process (or other lock object) holds
// the folder's lock. The system drops the lock when the process ends however it ends, so a crash
// leaves no stale lock behind. The lock file is "dedovid.lock" in the folder.
class InstanceLock {
  public:
    static constexpr const char* FILE_NAME = "dedovid.lock";

    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another holds the lock or the lock file cannot be made (both are logged).
    bool isHeld() const { return descriptor_ >= 0; }
    // Another game holds it. (A folder where no lock file can be made, a read-only one, has no
    // holder: a game there cannot write anyway.)
    bool isHeldElsewhere() const { return heldElsewhere_; }

  private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace rt
