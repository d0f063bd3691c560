// One finger (or the mouse) on the screen, in design units.
#pragma once

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

namespace rt {

class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return id_; }
    // Design units, origin at the lower left, y up.
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    Touch() = default;

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace rt
