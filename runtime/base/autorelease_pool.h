// The pool that autoreleased objects wait in until the end of the frame.
#pragma once

#include <vector>

namespace rt {

class Ref;

// Pools nest: constructing one makes it current until it is destroyed. The outermost pool is
// created on first use, lives until the process ends, and is drained by the director once per
// frame (tests drain it themselves).
class AutoreleasePool {
  public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far, once per time it was added.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace rt
