// A sprite stretched to any size by its nine slices: corners kept, edges and centre stretched.
#pragma once

#include <string>

#include "runtime/render/sprite_frame.h"
#include "runtime/scene/node.h"

namespace rt {

// The cap insets are the centre slice, in the frame's pixels (lower-left origin, y
// up); by default the middle third of each side. The content size is the preferred size.
class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create(const std::string& fileName);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    void setPreferredSize(const Size& size) { setContentSize(size); }
    void setCapInsets(const Rect& insets);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Scale9Sprite() = default;

  private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace rt
