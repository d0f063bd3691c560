// The animation manager: cached animations from sprite frames (first call wins) and uncached
// ones from picture files.
#include "services/tz_animation_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/actions/animation_cache.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/log.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture.h"
#include "tests/services/scratch_folders.h"
#include "tests/singletons.h"

namespace {

// A 1 x 1 red PNG.
const char kOnePixelPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf"
    "\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
    "\x82";

// Runs the animation manager against the sprite-frame and animation caches of the runtime. The
// fixture puts numbered frames into the sprite-frame cache, the manager builds animations from
// them, and the tests compare the frame pointers with those in the cache. Animations from picture
// files read PNGs that a test first writes into the scratch assets folder. Caches and manager are
// shared through getInstance(), so the destructor resets the services between tests.
class TzAnimationManagerTest : public ::testing::Test {
  protected:
    TzAnimationManagerTest() : folders("tz_animation_manager_test") {
        const std::uint32_t pixel = 0xFFFFFFFF;
        texture = rt::Texture::createWithPixels(&pixel, 1, 1, 4);
    }
    ~TzAnimationManagerTest() override {
        // The services are reset first, while the pool and the folders still exist; draining
        // afterwards releases what is left in the pool.
        singletons::resetServices();
        // Removes the silent handler one test installs, even if a failed ASSERT ended that test
        // early.
        rt::setLogHandler(nullptr);
        pool.drain();
    }

    // Puts frames name_0.png ... name_<count-1>.png into the sprite-frame cache.
    void addFrames(const std::string& name, int count) {
        for (int i = 0; i < count; ++i) {
            // Each frame is an object of its own although all share one texture, so comparing
            // pointers tells them apart.
            rt::SpriteFrame* frame =
                rt::SpriteFrame::createWithTexture(texture, rt::Rect(0, 0, 1, 1));
            rt::SpriteFrameCache::getInstance()->addSpriteFrame(
                frame, name + "_" + std::to_string(i) + ".png");
        }
    }
    rt::SpriteFrame* frame(const std::string& name) {
        return rt::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    // Declared first, so it exists before the constructor body creates the texture and is
    // destroyed after the other members.
    rt::AutoreleasePool pool;
    ScratchFolders folders;
    // A plain pointer without ownership: after pool.drain() it is usable only if something else
    // still holds the texture.
    rt::Texture* texture = nullptr;
    TzAnimationManager* animations = TzAnimationManager::getInstance();
};

TEST_F(TzAnimationManagerTest, BuildsTheNumberedFramesInOrderAndCachesThemUnderTheName) {
    // One frame more than is asked for below, so the count argument, not the content of the cache,
    // has to set the length.
    addFrames("sandglass", 6);
    rt::Animation* animation = animations->getAnimationByName("sandglass", 5, 0.1f);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getFrames().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(animation->getFrames()[i].get(),
                  frame("sandglass_" + std::to_string(i) + ".png"));
    }
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(animation->getLoops(), 1u);
    EXPECT_EQ(rt::AnimationCache::getInstance()->getAnimation("sandglass"), animation);
}

TEST_F(TzAnimationManagerTest, FirstCallWinsWhateverLaterCallsAskFor) {
    addFrames("sandglass", 5);
    rt::Animation* first = animations->getAnimationByName("sandglass", 5, 0.1f);
    pool.drain();  // the cache keeps it alive
    EXPECT_EQ(animations->getAnimationByName("sandglass", 5, 0.1f), first);
    // The name alone selects the cached animation, so the 3 frames and the delay of 0.5 asked for
    // here have no effect.
    rt::Animation* later = animations->getAnimationByName("sandglass", 3, 0.5f);
    EXPECT_EQ(later, first);
    EXPECT_EQ(later->getFrames().size(), 5u);
    EXPECT_FLOAT_EQ(later->getDelayPerUnit(), 0.1f);
}

TEST_F(TzAnimationManagerTest, FirstFrameNameIsCutAtItsLastUnderscore) {
    addFrames("a_b", 2);
    // Cutting "a_b_0.png" at its last underscore leaves "a_b"; a cut at the first would leave "a",
    // for which no frames exist.
    rt::Animation* animation = animations->getAnimationByFirstFrameName("a_b_0.png", 2, 0.2f);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(rt::AnimationCache::getInstance()->getAnimation("a_b"), animation);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[1].get(), frame("a_b_1.png"));
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.2f);
    // Both ways of asking share one cache entry, so this returns the animation of two frames
    // although nine are requested.
    EXPECT_EQ(animations->getAnimationByName("a_b", 9, 1.0f), animation);
}

TEST_F(TzAnimationManagerTest, MissingFrameIsLeftOutInsteadOfLeavingAHole) {
    rt::setLogHandler([](const std::string&) {});
    addFrames("gap", 3);
    rt::SpriteFrameCache::getInstance()->removeSpriteFrameByName("gap_1.png");
    rt::Animation* animation = animations->getAnimationByName("gap", 3, 0.1f);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    // Later frames move up, so an index no longer equals the number in the frame's name.
    EXPECT_EQ(animation->getFrames()[1].get(), frame("gap_2.png"));
}

TEST_F(TzAnimationManagerTest, PictureFileAnimationsAreNewEachTimeAndKeepTheLastFrame) {
    for (int i = 0; i < 3; ++i) {
        // The PNG contains zero bytes, so its length is given explicitly; minus one leaves out the
        // terminator of the literal.
        folders.writeAsset("res/spin_" + std::to_string(i) + ".png",
                           std::string(kOnePixelPng, sizeof kOnePixelPng - 1));
    }
    rt::Animation* first = animations->getAnimationByNameFromPic("res/spin", 3, 0.05f);
    rt::Animation* second = animations->getAnimationByNameFromPic("res/spin", 3, 0.05f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(first->getFrames().size(), 3u);
    EXPECT_EQ(first->getFrames()[0]->getOriginalSize(), rt::Size(1, 1));
    EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(first->getLoops(), 1u);
    EXPECT_FALSE(first->getRestoreOriginalFrame());
    // Nothing is cached under the prefix, so a caller who wants to use the animation again has to
    // keep it.
    EXPECT_EQ(rt::AnimationCache::getInstance()->getAnimation("res/spin"), nullptr);
}

}  // namespace
