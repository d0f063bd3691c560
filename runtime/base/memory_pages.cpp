// Handing the pages of a large block back to the system (madvise where there is one).
#include "runtime/base/memory_pages.h"

#include <cstdint>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace rt {

void returnPagesToSystem(void* start, size_t bytes) {
#if defined(__unix__)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const uintptr_t page = static_cast<uintptr_t>(pageSize);
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
    if (end <= first) return;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace rt
