// Reference counting of runtime objects.
#include "runtime/base/ref.h"

#include <cassert>

#include "runtime/base/autorelease_pool.h"

namespace rt {

// Counts references in a plain integer, so calls on one object from several threads must not
// overlap; reaching zero deletes it.
Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace rt
