// The ad callbacks the host calls: static native methods of its host class, bound by name.
#pragma once

// Each takes the host runtime's environment and class (unused) and one boolean, laid out as the
// host's native-method binding passes them. On the main thread they act at once; from any other
// thread (an ad network's own) they act at the start of the main thread's next frame.
extern "C" {

// A rewarded ad ended, with or without its reward.
__attribute__((visibility("default"))) void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(
    void* environment, void* hostClass, unsigned char rewarded);
__attribute__((visibility("default"))) void
Java_com_qvtl_tzlibs_TzPlatformHandler_interstitialAdReady(void* environment, void* hostClass,
                                                           unsigned char ready);
__attribute__((visibility("default"))) void Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdReady(
    void* environment, void* hostClass, unsigned char ready);
}
