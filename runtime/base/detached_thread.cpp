// Starting a worker thread that nobody joins, without exceptions.
#include "runtime/base/detached_thread.h"

#include <pthread.h>

namespace rt {

bool startDetachedThread(void* (*work)(void*), void* argument) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, work, argument) != 0) return false;
    pthread_detach(thread);
    return true;
}

}  // namespace rt
