// A node that clips what its children draw to a rectangle of its own space.
#pragma once

#include "runtime/scene/node.h"

namespace rt {

// The region is in node space; under a scaled parent it is clipped by its transformed bounding
// box. Nested clipping nodes clip to the intersection of their regions.
class ClippingRectNode : public Node {
  public:
    static ClippingRectNode* create();
    static ClippingRectNode* create(const Rect& clippingRegion);
    bool init() override;

    void setClippingRegion(const Rect& region) { clippingRegion_ = region; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    ClippingRectNode() = default;

  private:
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

}  // namespace rt
