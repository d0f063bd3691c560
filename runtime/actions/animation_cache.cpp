// The animation cache: animations by name.
#include "runtime/actions/animation_cache.h"

namespace rt {

// Maps names to animations through one shared instance, created on first use and never deleted,
// whose references keep the entries alive.
AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation is ignored and leaves any earlier entry under that name in place.
    if (animation != nullptr) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations_.clear();
}

}  // namespace rt
