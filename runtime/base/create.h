// The create pattern with a named initialiser, for classes that have several ways to start.
#pragma once

#include <new>
#include <utility>

namespace rt {

// Allocates without throwing, calls `(object->*initialiser)(args...)`, autoreleases on success;
// null, with nothing left behind, otherwise.
template <class T, class Init, class... Args>
T* createWith(Init initialiser, Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!(object->*initialiser)(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace rt
