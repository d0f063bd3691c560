// The main thread's queue of work from other threads.
#include "runtime/base/main_thread_queue.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    // Read each frame without the lock, so an empty queue costs one load.
    std::atomic<bool> hasWork{false};
    std::atomic<bool> claimed{false};
    std::thread::id mainThread;
};

Queue& queue() {
    static Queue* instance = new Queue();  // lives until the process ends, as threads may post
    return *instance;
}

}  // namespace

void claimMainThread() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
    q.claimed.store(true, std::memory_order_release);
}

bool isMainThread() {
    Queue& q = queue();
    if (!q.claimed.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.mainThread == std::this_thread::get_id();
}

void runOnMainThread(std::function<void()> work) {
    if (isMainThread()) {
        work();
        return;
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
    q.hasWork.store(true, std::memory_order_release);
}

void runMainThreadQueue() {
    Queue& q = queue();
    if (!q.hasWork.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        due.swap(q.work);
        q.hasWork.store(false, std::memory_order_relaxed);
    }
    for (auto& work : due) work();
}

}  // namespace rt
