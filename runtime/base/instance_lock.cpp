// The data folder's instance lock: flock on a file that stays open while the game runs.
#include "runtime/base/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/base/log.h"

namespace rt {

InstanceLock::InstanceLock(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += FILE_NAME;
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder in the lock's place is locked itself: every game on the folder finds it there.
    if (descriptor < 0 && errno == EISDIR)
        descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        log("instance lock: cannot open %s (%s)", path.c_str(), std::strerror(errno));
        return;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        if (heldElsewhere_) {
            log("instance lock: another game is running with the data folder %s", folder.c_str());
        } else {
            log("instance lock: cannot lock %s (%s)", path.c_str(), std::strerror(errno));
        }
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing drops the lock
}

}  // namespace rt
