// The ad manager: readiness, the reward cycle with and without a listening game screen, and the
// exported host callbacks that feed it.
#include "platform/tz_ad_manager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/native_callbacks.h"
#include "runtime/app/director.h"
#include "runtime/base/main_thread_queue.h"
#include "tests/singletons.h"

namespace {

// Stands in for the game screen: grants three points of the tagged kind for each earned reward.
struct RewardListener : rt::Ref, TzDataChangeListener {
    // Runs on every announcement, including the one made while the listener is being added. The
    // tag is read before the reward is acknowledged, and acknowledging sets the result back to 0,
    // so a later announcement does not grant the same reward again. A tag other than
    // REWARD_TAG_HINT counts as undo.
    void dataChangedHandle(int dataType) override {
        codes.push_back(dataType);
        TzAdManager* ads = TzAdManager::getInstance();
        if (ads->getRewardResult() == 1) {
            (ads->getRewardTag() == REWARD_TAG_HINT ? hintPoints : undoPoints) += 3;
            ads->rewardRecieved();
        }
    }
    std::vector<int> codes;
    int hintPoints = 0;
    int undoPoints = 0;
};

class TzAdManagerTest : public ::testing::Test {
  protected:
    // The listener starts with one reference owned by the fixture, which is given up here in
    // addition to those the manager holds.
    ~TzAdManagerTest() override {
        singletons::resetGame();
        screen->release();
    }

    // Fetched once per test. A test that releases the manager has to call getInstance() again
    // instead of using this pointer.
    TzAdManager* ads = TzAdManager::getInstance();
    RewardListener* screen = new RewardListener();
};

// Calls the exported callback directly, with null for the JNI environment and class, so no JVM is
// needed.
void rewardAdHandle(bool rewarded) {
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(nullptr, nullptr, rewarded);
}

TEST_F(TzAdManagerTest, StartsWithNothingReadyOrPending) {
    EXPECT_FALSE(ads->getIsInterstitialAdReady());
    EXPECT_FALSE(ads->getIsRewardAdReady());
    EXPECT_EQ(ads->getRewardResult(), 0);
    EXPECT_EQ(ads->getRewardTag(), 0);
}

TEST_F(TzAdManagerTest, ReadinessCallbacksTellOnlyOfAChange) {
    ads->addAListener(screen);
    // Adding a listener already announces once, so the counts in these tests start from 1.
    ASSERT_EQ(screen->codes, std::vector<int>{DATA_TYPE_AD});
    Java_com_qvtl_tzlibs_TzPlatformHandler_interstitialAdReady(nullptr, nullptr, 0);
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(nullptr, nullptr, 0);
    // Both flags were already false, so reporting false again tells nobody.
    EXPECT_EQ(screen->codes.size(), 1u);

    Java_com_qvtl_tzlibs_TzPlatformHandler_interstitialAdReady(nullptr, nullptr, 1);
    EXPECT_TRUE(ads->getIsInterstitialAdReady());
    EXPECT_FALSE(ads->getIsRewardAdReady());
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(nullptr, nullptr, 1);
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(nullptr, nullptr, 1);
    EXPECT_TRUE(ads->getIsRewardAdReady());
    // One on adding, one for the interstitial and one for the first reward report; the repeated
    // report is silent.
    EXPECT_EQ(screen->codes.size(), 3u);
    ads->setInterstitialAdReady(false);
    EXPECT_FALSE(ads->getIsInterstitialAdReady());
    EXPECT_EQ(screen->codes.size(), 4u);
}

TEST_F(TzAdManagerTest, EarnedRewardsAreGrantedWithinEachCallback) {
    ads->addAListener(screen);
    ads->setRewardTag(REWARD_TAG_UNDO);
    rewardAdHandle(true);
    EXPECT_EQ(screen->undoPoints, 3);
    // The listener acknowledged the reward inside the callback, so nothing is pending by the time
    // it returns.
    EXPECT_EQ(ads->getRewardResult(), 0);
    EXPECT_EQ(ads->getRewardTag(), REWARD_TAG_UNDO);  // the tag stays set
    rewardAdHandle(true);
    EXPECT_EQ(screen->undoPoints, 6);
    ads->setRewardTag(REWARD_TAG_HINT);
    rewardAdHandle(true);
    EXPECT_EQ(screen->hintPoints, 3);
    // One on adding and one for each of the three rewards.
    EXPECT_EQ(screen->codes.size(), 4u);
}

TEST_F(TzAdManagerTest, UnrewardedAdStaysStoredAndGrantsNothing) {
    ads->addAListener(screen);
    ads->setRewardTag(REWARD_TAG_HINT);
    rewardAdHandle(false);
    // The listener acknowledges only a result of 1, so -1 stays stored.
    EXPECT_EQ(ads->getRewardResult(), -1);
    EXPECT_EQ(screen->codes.size(), 2u);  // told even so
    EXPECT_EQ(screen->hintPoints, 0);
}

TEST_F(TzAdManagerTest, RewardWithoutListenerIsGrantedOnceToTheNextScreen) {
    ads->setRewardTag(REWARD_TAG_HINT);
    rewardAdHandle(true);
    EXPECT_EQ(ads->getRewardResult(), 1);
    // The announcement made on adding finds the stored result of 1, so the points are granted
    // before this call returns.
    ads->addAListener(screen);
    EXPECT_EQ(screen->hintPoints, 3);
    EXPECT_EQ(ads->getRewardResult(), 0);
    ads->removeAListener(screen);
    RewardListener* nextScreen = new RewardListener();
    // The new screen is told on adding as well, but the result is already 0 and there is nothing
    // left to grant.
    ads->addAListener(nextScreen);
    EXPECT_EQ(nextScreen->hintPoints, 0);
    EXPECT_EQ(screen->hintPoints, 3);
    ads->removeAListener(nextScreen);
    nextScreen->release();
}

TEST_F(TzAdManagerTest, ListenersAreRetainedWhileRegistered) {
    ads->addAListener(screen);
    ads->addAListener(screen);
    // One reference from the fixture and one for each of the two registrations.
    EXPECT_EQ(screen->getReferenceCount(), 3u);
    rewardAdHandle(false);
    EXPECT_EQ(screen->codes.size(), 4u);  // twice on adding, twice per change
    // Removes one registration of the two; the manager's release below drops the other, leaving
    // the fixture's reference.
    ads->removeAListener(screen);
    EXPECT_EQ(screen->getReferenceCount(), 2u);
    TzAdManager::releaseInstance();
    EXPECT_EQ(screen->getReferenceCount(), 1u);
}

// An ad network reports from a thread of its own: the listeners hear of it on the main thread,
// in the director's next frame.
TEST_F(TzAdManagerTest, CallbacksFromAnAdNetworksThreadActInTheNextFrame) {
    // Must come before the network thread starts, so that its callbacks count as coming from
    // outside the main thread.
    rt::claimMainThread();
    ads->addAListener(screen);
    ads->setRewardTag(REWARD_TAG_HINT);
    std::thread network([] {
        Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(nullptr, nullptr, 1);
        rewardAdHandle(true);
    });
    // After the join both callbacks have returned, so the unchanged state below shows that their
    // effect is deferred, not that the thread is late.
    network.join();
    EXPECT_FALSE(ads->getIsRewardAdReady());
    EXPECT_EQ(screen->hintPoints, 0);
    rt::Director::getInstance()->drawFrame(0.02f);
    EXPECT_TRUE(ads->getIsRewardAdReady());
    EXPECT_EQ(screen->hintPoints, 3);
    // One on adding, one for readiness and one for the reward.
    EXPECT_EQ(screen->codes.size(), 3u);
    // A further frame must not apply the queued callbacks a second time.
    rt::Director::getInstance()->drawFrame(0.02f);
    EXPECT_EQ(screen->hintPoints, 3);
}

TEST_F(TzAdManagerTest, CallbackCreatesTheManagerWhenItIsNotThereYet) {
    TzAdManager::releaseInstance();
    rewardAdHandle(true);
    // Asks for the instance anew, because `ads` still points at the released one.
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 1);
}

}  // namespace
