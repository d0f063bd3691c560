// The ad manager singleton.
#include "platform/tz_ad_manager.h"

#include <new>

namespace {

// Has no lock: the native callbacks reach it only from within a task given to runOnMainThread.
TzAdManager* instance = nullptr;

}  // namespace

TzAdManager* TzAdManager::getInstance() {
    if (instance == nullptr) instance = new (std::nothrow) TzAdManager();
    return instance;
}

void TzAdManager::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

void TzAdManager::addAListener(TzDataChangeListener* listener) {
    listeners.add(listener);
}

void TzAdManager::removeAListener(TzDataChangeListener* listener) {
    listeners.remove(listener);
}

void TzAdManager::dataChanged() {
    listeners.notify();
}

void TzAdManager::setInterstitialAdReady(bool ready) {
    if (interstitialAdReady == ready) return;
    interstitialAdReady = ready;
    dataChanged();
}

void TzAdManager::setRewardAdReady(bool ready) {
    if (rewardAdReady == ready) return;
    rewardAdReady = ready;
    dataChanged();
}

void TzAdManager::rewardHandle(bool rewarded) {
    // Not compared with the old value, unlike readiness: two rewarded ads in a row must both reach
    // the listeners.
    rewardResult = rewarded ? 1 : -1;
    dataChanged();
}

void TzAdManager::rewardRecieved() {
    // Until this runs the result stays 1 or -1, so a listener called for a mere readiness change
    // reads the same result again.
    rewardResult = 0;
}

bool TzAdManager::getIsInterstitialAdReady() {
    return interstitialAdReady;
}

bool TzAdManager::getIsRewardAdReady() {
    return rewardAdReady;
}

int TzAdManager::getRewardResult() {
    return rewardResult;
}

int TzAdManager::getRewardTag() {
    return rewardTag;
}

void TzAdManager::setRewardTag(int tag) {
    // The host's callbacks carry no tag, so this value alone links a reward to its purpose.
    rewardTag = tag;
}
