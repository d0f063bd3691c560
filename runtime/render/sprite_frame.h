// A named rectangle of a texture: one picture of a sprite sheet, possibly trimmed.
#pragma once

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"
#include "runtime/render/texture.h"

namespace rt {

// `rect` is in texture pixels with y down (the top-left corner and size of the trimmed pixels);
// `originalSize` is the untrimmed picture's size, which a sprite takes as its content size;
// `offset` is where the centre of the trimmed rectangle lies relative to the centre of the
// untrimmed picture, x right, y up.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);
    // The whole rectangle, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // A frame covering the whole picture of a file, loaded through the texture cache.
    static SpriteFrame* createWithFile(const std::string& fileName);

    bool init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // Where the trimmed pixels lie within the untrimmed picture: lower-left corner (y up)
    // and size, in design units.
    Rect getTrimmedRectInPicture() const;

    SpriteFrame() = default;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace rt
