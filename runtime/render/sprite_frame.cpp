// Sprite frames: a texture rectangle with its trim offset and untrimmed size.
#include "runtime/render/sprite_frame.h"

#include "runtime/render/texture_cache.h"

namespace rt {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // The rectangle's own size serves as the original size, so no trimmed margin is added around
    // the pixels.
    return create(texture, rect, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    // A picture the cache can't supply gives null, so callers have to check the result.
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const Vec2& offset,
                       const Size& originalSize) {
    // Refusing a null texture means that a frame whose init succeeded has one.
    if (texture == nullptr) return false;
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::getTrimmedRectInPicture() const {
    // Half the size difference would centre the trimmed pixels; the offset then moves them. A 60 x
    // 40 rectangle in a 100 x 80 picture with offset (5, -10) starts at (25, 10).
    return Rect((originalSize_.width - rect_.size.width) * 0.5f + offset_.x,
                (originalSize_.height - rect_.size.height) * 0.5f + offset_.y, rect_.size.width,
                rect_.size.height);
}

}  // namespace rt
