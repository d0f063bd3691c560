// A node that shows a picture: a file through the texture cache, or a sprite frame.
#pragma once

#include <string>

#include "runtime/render/sprite_frame.h"
#include "runtime/scene/node.h"

namespace rt {

// The content size is the frame's untrimmed size and the anchor point is the centre. The tint
// (`setColor`) multiplies the picture's colours; opacity multiplies its alpha.
class Sprite : public Node {
  public:
    static Sprite* create();
    // Null, with a log line, when the file cannot be loaded.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with a log line, when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size follows it. A null frame is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name is logged and ignored.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows the whole texture.
    void setTexture(Texture* texture);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Sprite() = default;

  private:
    RefPtr<SpriteFrame> frame_;
};

}  // namespace rt
