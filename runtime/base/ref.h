// Reference-counted base of every runtime object: scenes, nodes, actions, textures.
#pragma once

#include <new>
#include <utility>

namespace rt {

// An object starts with one reference, held by its creator. `autorelease` hands that reference to
// the current autorelease pool, which releases it when the pool is drained (once per frame).
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Gives one reference to the current pool; returns this for chaining.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned int referenceCount_ = 1;
};

// The create pattern: allocate without throwing, run `init(args...)`, autorelease on success.
// A failed allocation or a false `init` leaves nothing behind and returns null.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Holds one reference for as long as it lives; for members and locals that keep an object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~RefPtr() {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};

}  // namespace rt
