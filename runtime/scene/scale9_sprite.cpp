// Scale-9 sprites: nine slices of a frame, the corners kept and the rest stretched.
#include "runtime/scene/scale9_sprite.h"

#include <algorithm>

#include "runtime/base/create.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_frame_cache.h"

namespace rt {

// Draws a sprite frame as a grid of three by three slices, so that it can be resized without
// distorting its corners. The factories all pass through `initWithSpriteFrame`, and yield null
// when no frame is found. Setting a frame resets both the insets and the content size, so custom
// values must be set after it. `draw` works the slices out anew from the insets and current size,
// so changes to either need no further call.
Scale9Sprite* Scale9Sprite::create(const std::string& fileName) {
    SpriteFrame* frame = SpriteFrame::createWithFile(fileName);
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    frame_ = frame;
    const Size& size = frame->getRect().size;
    // The insets describe the middle slice, not margins: a 90 by 60 frame gets origin (30, 20) and
    // size 30 by 20.
    capInsets_ = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    setContentSize(size);
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    // Measured from the picture's lower-left corner and stored as given; `draw` clamps them to the
    // frame.
    capInsets_ = insets;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_) return;
    const Rect& pixels = frame_->getRect();
    const float width = pixels.size.width;
    const float height = pixels.size.height;
    // Slice edges in the picture (y up) and the matching edges on the node.
    float left = std::clamp(capInsets_.getMinX(), 0.0f, width);
    // Capping at `width - left` keeps the two side slices from overlapping. For a width of 90 and
    // insets from 30 to 60, both sides are 30.
    float right = std::clamp(width - capInsets_.getMaxX(), 0.0f, width - left);
    float bottom = std::clamp(capInsets_.getMinY(), 0.0f, height);
    float top = std::clamp(height - capInsets_.getMaxY(), 0.0f, height - bottom);
    const Size& target = getContentSize();
    // Corners shrink together when the node is smaller than they are.
    float shrinkX =
        left + right > target.width && left + right > 0 ? target.width / (left + right) : 1.0f;
    // Borders of 20 and 20 on a node 20 high give 0.5, so each takes 10 and the middle row
    // vanishes. The test for a sum above 0 prevents a division by zero.
    float shrinkY =
        bottom + top > target.height && bottom + top > 0 ? target.height / (bottom + top) : 1.0f;
    const float sourceX[4] = {0, left, width - right, width};
    // Counted from the bottom, so the source rectangle below has to flip it: in a picture 60 high,
    // row 0 spans 0 to 20 here and starts 40 rows below the top.
    const float sourceYUp[4] = {0, bottom, height - top, height};
    // Four edges bound three columns. Sides of 30 on a node 200 wide give 0, 30, 170, 200: the
    // middle stretches to 140 while the sides keep their width.
    const float targetX[4] = {0, left * shrinkX, target.width - right * shrinkX, target.width};
    const float targetY[4] = {0, bottom * shrinkY, target.height - top * shrinkY, target.height};
    const Rgba& color = getDrawColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sourceWidth = sourceX[column + 1] - sourceX[column];
            float sourceHeight = sourceYUp[row + 1] - sourceYUp[row];
            float targetWidth = targetX[column + 1] - targetX[column];
            float targetHeight = targetY[row + 1] - targetY[row];
            // Drops slices with no area, such as borders with zero insets or the middle of a node
            // too small for its corners.
            if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
                continue;
            // Texture rows run downwards.
            Rect source(pixels.origin.x + sourceX[column],
                        pixels.origin.y + (height - sourceYUp[row + 1]), sourceWidth, sourceHeight);
            renderer.drawTexture(frame_->getTexture(), source,
                                 Rect(targetX[column], targetY[row], targetWidth, targetHeight),
                                 nodeToWorld, color);
        }
    }
}

}  // namespace rt
