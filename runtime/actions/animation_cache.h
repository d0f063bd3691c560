// Animations by name, kept for the life of the process unless removed.
#pragma once

#include <string>
#include <unordered_map>

#include "runtime/actions/animation.h"

namespace rt {

class AnimationCache {
  public:
    static AnimationCache* getInstance();

    // Stores (and retains) the animation under the name, replacing an earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

  private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace rt
