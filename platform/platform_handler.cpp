// Host calls through the runtime's host bridge.
#include "platform/platform_handler.h"

#include "platform/host_interface.h"
#include "runtime/host/host_bridge.h"

namespace {

using host_interface::HostMethodName;

// The method's class reference goes back when the handle leaves the scope, after the call.
rt::HostMethod findHostMethod(const HostMethodName& method) {
    // No handle is kept between calls: each operation looks its method up by class, name and
    // signature.
    return rt::HostBridge::findStaticMethod(host_interface::kHostClassName, method.name,
                                            method.signature);
}

// Only for methods whose signature returns Z, since the signature looked up and the kind of call
// made here must agree.
bool askHost(const HostMethodName& method) {
    return findHostMethod(method).callBoolean();
}

// Needs a method with the signature "()Ljava/lang/String;".
std::string askHostText(const HostMethodName& method) {
    return findHostMethod(method).callString();
}

// Passes no argument, so it fits "()V" only.
void tellHost(const HostMethodName& method) {
    findHostMethod(method).callVoid();
}

}  // namespace

bool PlatformHandler::isShowSplashScene() {
    return askHost(host_interface::kIsShowSplashScene);
}

void PlatformHandler::showExitView() {
    tellHost(host_interface::kShowExitView);
}

std::string PlatformHandler::getGameAgeStr() {
    return askHostText(host_interface::kGetGameAgeStr);
}

bool PlatformHandler::isShowRateBtn() {
    return askHost(host_interface::kIsShowRateBtn);
}

void PlatformHandler::rateGame() {
    tellHost(host_interface::kRateGame);
}

bool PlatformHandler::isShowMoreGameBtn() {
    return askHost(host_interface::kIsShowMoreGameBtn);
}

void PlatformHandler::showMoreGame() {
    tellHost(host_interface::kShowMoreGame);
}

bool PlatformHandler::isShowLeaderBoard() {
    // Answered without a host call; host_interface declares no leaderboard method to look up.
    return false;
}

void PlatformHandler::showLeaderBoard() {}

bool PlatformHandler::isShowAboutBtn() {
    return askHost(host_interface::kIsShowAboutBtn);
}

void PlatformHandler::showAbout() {
    tellHost(host_interface::kShowAbout);
}

bool PlatformHandler::isShowForbidGambleBtn() {
    return askHost(host_interface::kIsShowForbidGambleBtn);
}

void PlatformHandler::showForbidGamble() {
    tellHost(host_interface::kShowForbidGamble);
}

std::string PlatformHandler::getGameTitleStr() {
    return askHostText(host_interface::kGetGameTitleStr);
}

bool PlatformHandler::isBangsScreen() {
    return askHost(host_interface::kIsBangsScreen);
}

bool PlatformHandler::isCanHoldBanner() {
    return askHost(host_interface::kIsCanHoldBanner);
}

void PlatformHandler::showInterstitialAd() {
    tellHost(host_interface::kShowInterstitialAd);
}

void PlatformHandler::loadRewardAd() {
    // Returns no result: readiness comes back through the rewardAdReady callback, which sets the
    // flag in TzAdManager.
    tellHost(host_interface::kLoadRewardAd);
}

void PlatformHandler::showRewardAd() {
    // The outcome does not come back from this call. The host reports it through rewardAdHandle,
    // which reaches TzAdManager::rewardHandle on the main thread.
    tellHost(host_interface::kShowRewardAd);
}

void PlatformHandler::setBannerAdVisible(bool visible) {
    // Cannot go through tellHost: the signature is "(Z)V", so the boolean has to be passed along
    // with the call.
    findHostMethod(host_interface::kSetBannerAdVisible).callVoid(visible);
}
