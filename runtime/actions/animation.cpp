// Frame animations: a list of sprite frames with a delay per frame.
#include "runtime/actions/animation.h"

namespace rt {

// Builds the frame list and timing that an `Animate` plays. Frames arrive as a batch or one at a
// time, and both routes end in `addSpriteFrame`, which drops null entries.
Animation* Animation::create() {
    return createObject<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops) {
    return createObject<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                     unsigned int loops) {
    // Dropped nulls shorten the loop: three entries, one of them null, at 0.1 per frame last 0.2.
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& fileName) {
    SpriteFrame* frame = SpriteFrame::createWithFile(fileName);
    if (frame == nullptr) return false;
    addSpriteFrame(frame);
    return true;
}

}  // namespace rt
