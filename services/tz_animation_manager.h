// Frame animations from numbered pictures name_0.png, name_1.png, ...
#pragma once

#include <string>

#include "runtime/actions/animation.h"

// The operations do not depend on the object; the instance exists for the callers' habit.
class TzAnimationManager {
  public:
    static TzAnimationManager* getInstance();
    static void releaseInstance();

    // The animation of the sprite frames name_0.png to name_<count-1>.png, one loop, cached under
    // the name: once cached, the cached one is returned whatever count and delay are asked for.
    rt::Animation* getAnimationByName(const std::string& name, int count, float delayPerUnit);
    // A new, uncached animation of the picture files name_0.png ...; the sprite keeps the last
    // frame when it ends.
    rt::Animation* getAnimationByNameFromPic(const std::string& name, int count,
                                             float delayPerUnit);
    // getAnimationByName with the name cut at the last "_" of a first frame name, so
    // "sandglass_0.png" names the animation sandglass.
    rt::Animation* getAnimationByFirstFrameName(const std::string& firstFrameName, int count,
                                                float delayPerUnit);

  private:
    TzAnimationManager() = default;
};
