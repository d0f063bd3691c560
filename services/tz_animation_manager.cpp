// Building and caching frame animations.
#include "services/tz_animation_manager.h"

#include <new>
#include <vector>

#include "runtime/actions/animation_cache.h"
#include "runtime/render/sprite_frame_cache.h"

namespace {

// Turns runs of numbered pictures into one-loop animations by two routes. Names of loaded sprite
// frames go through the runtime's animation cache, which is asked first and filled afterwards;
// picture files give a new animation on each call. Asking by first frame name only trims the name
// and takes the cached route. Sprite frames should be loaded before the first request for a name,
// because what that request builds is what later ones receive.
TzAnimationManager* instance = nullptr;

// Numbers are not padded with zeros: frame 10 of "sandglass" is "sandglass_10.png".
std::string frameName(const std::string& name, int number) {
    return name + "_" + std::to_string(number) + ".png";
}

}  // namespace

TzAnimationManager* TzAnimationManager::getInstance() {
    if (instance == nullptr) instance = new (std::nothrow) TzAnimationManager();
    return instance;
}

// Clearing the pointer lets the next getInstance build a new object; pointers fetched earlier
// become invalid. Animations already in the cache are not touched.
void TzAnimationManager::releaseInstance() {
    delete instance;
    instance = nullptr;
}

rt::Animation* TzAnimationManager::getAnimationByName(const std::string& name, int count,
                                                      float delayPerUnit) {
    rt::AnimationCache* cache = rt::AnimationCache::getInstance();
    if (rt::Animation* cached = cache->getAnimation(name)) return cached;

    rt::SpriteFrameCache* frameCache = rt::SpriteFrameCache::getInstance();
    std::vector<rt::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        // A missing frame is logged by the cache and left out rather than kept as a hole.
        if (rt::SpriteFrame* frame = frameCache->getSpriteFrameByName(frameName(name, i))) {
            frames.push_back(frame);
        }
    }
    rt::Animation* animation = rt::Animation::createWithSpriteFrames(frames, delayPerUnit, 1);
    // The animation is cached even when frames were left out: asked for 5 with number 2 not
    // loaded, it keeps 0, 1, 3 and 4 for later calls too.
    if (animation != nullptr) cache->addAnimation(animation, name);
    return animation;
}

rt::Animation* TzAnimationManager::getAnimationByNameFromPic(const std::string& name, int count,
                                                             float delayPerUnit) {
    rt::Animation* animation = rt::Animation::create();
    if (animation == nullptr) return nullptr;
    for (int i = 0; i < count; ++i) animation->addSpriteFrameWithFile(frameName(name, i));
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

// Cuts at the last "_", so a base name may hold others: "coin_spin_0.png" becomes "coin_spin".
rt::Animation* TzAnimationManager::getAnimationByFirstFrameName(const std::string& firstFrameName,
                                                                int count, float delayPerUnit) {
    // Without a "_" the whole name is the base name.
    return getAnimationByName(firstFrameName.substr(0, firstFrameName.rfind('_')), count,
                              delayPerUnit);
}
