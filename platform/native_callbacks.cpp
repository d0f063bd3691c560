// The host's ad callbacks, feeding the ad manager.
#include "platform/native_callbacks.h"

#include "platform/tz_ad_manager.h"

extern "C" {

void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(void*, void*, unsigned char rewarded) {
    if (TzAdManager* ads = TzAdManager::getInstance()) ads->rewardHandle(rewarded != 0);
}

void Java_com_qvtl_tzlibs_TzPlatformHandler_interstitialAdReady(void*, void*, unsigned char ready) {
    if (TzAdManager* ads = TzAdManager::getInstance()) ads->setInterstitialAdReady(ready != 0);
}

void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(void*, void*, unsigned char ready) {
    if (TzAdManager* ads = TzAdManager::getInstance()) ads->setRewardAdReady(ready != 0);
}
}
