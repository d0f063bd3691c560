// Sprites: a sprite frame drawn at its trimmed place within the untrimmed picture.
#include "runtime/scene/sprite.h"

#include "runtime/base/create.h"
#include "runtime/base/log.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture_cache.h"

namespace rt {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
    return createWith<Sprite>(&Sprite::initWithFile, fileName);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWith<Sprite>(&Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

// The name is resolved to a frame first; an unknown one ends here with null, before any sprite is
// made.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (texture == nullptr) return false;
    // The rectangle starts at the origin and spans the whole texture, so a plain picture takes the
    // same path as a cached frame.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // The null check comes first so that a missing frame fails before any node set-up. `init` is
    // virtual, so a subclass's override runs here, before the frame is set.
    if (frame == nullptr || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// Frame and content size change together, since the anchor and the drawing place are both relative
// to the untrimmed size. Null leaves both as they were.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // A failed lookup passes null on to the overload above, which keeps the frame now shown.
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void Sprite::setTexture(Texture* texture) {
    if (texture == nullptr) return;
    setSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A sprite from the plain `create()` has no frame until one is set, and draws nothing until
    // then.
    if (!frame_) return;
    // The first rectangle is the area read from the texture, the second where it lands inside the
    // untrimmed picture. Frames trimmed by different amounts therefore stay in register when
    // swapped.
    renderer.drawTexture(frame_->getTexture(), frame_->getRect(), frame_->getTrimmedRectInPicture(),
                         nodeToWorld, getDrawColor());
}

}  // namespace rt
