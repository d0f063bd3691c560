// Autorelease pools: a stack of pools on the main thread, the outermost drained each frame.
#include "runtime/base/autorelease_pool.h"

#include <algorithm>
#include <new>

#include "runtime/base/ref.h"

namespace rt {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() {
    objects_.reserve(256);
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The outermost pool lives for the whole process in static storage and is never
        // destroyed: draining it at exit would release objects after the singletons they use are
        // gone. Being static, what it holds stays reachable for leak checkers.
        alignas(AutoreleasePool) static unsigned char storage[sizeof(AutoreleasePool)];
        static AutoreleasePool* outermost = new (storage) AutoreleasePool();
        (void)outermost;
    }
    return *stack.back();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects into this pool; those wait for the next drain.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace rt
