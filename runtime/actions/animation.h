// A frame animation: sprite frames shown one after another with a delay per frame.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/ref.h"
#include "runtime/render/sprite_frame.h"

namespace rt {

// The duration of one loop is the number of frames times the delay per frame; `loops` loops
// make up one run of an `Animate`. When `restoreOriginalFrame` is set, the sprite shows its
// former frame again when the animation stops; otherwise it keeps the last frame.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned int loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(SpriteFrame* frame);
    // Adds a frame showing the whole picture of a file; false when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& fileName);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // One loop's duration.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }

    Animation() = default;

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace rt
