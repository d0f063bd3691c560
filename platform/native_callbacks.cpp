// The host's ad callbacks, feeding the ad manager on the main thread.
#include "platform/native_callbacks.h"

#include "platform/tz_ad_manager.h"
#include "runtime/base/main_thread_queue.h"

namespace {

// The ad manager's listeners change game data and the scene graph, which belong to the main
// thread; an ad network reports from threads of its own.
void onMainThread(void (TzAdManager::*change)(bool), bool flag) {
    rt::runOnMainThread([change, flag] {
        if (TzAdManager* ads = TzAdManager::getInstance()) (ads->*change)(flag);
    });
}

}  // namespace

extern "C" {

void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(void*, void*, unsigned char rewarded) {
    onMainThread(&TzAdManager::rewardHandle, rewarded != 0);
}

void Java_com_qvtl_tzlibs_TzPlatformHandler_interstitialAdReady(void*, void*, unsigned char ready) {
    onMainThread(&TzAdManager::setInterstitialAdReady, ready != 0);
}

void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(void*, void*, unsigned char ready) {
    onMainThread(&TzAdManager::setRewardAdReady, ready != 0);
}
}
