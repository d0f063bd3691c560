// The desktop host's methods, its stand-in ads and the reward timer.
#include "apps/desktop/desktop_host.h"

#include "platform/host_interface.h"
#include "platform/native_callbacks.h"
#include "runtime/base/log.h"
#include "runtime/director.h"
#include "runtime/scheduler.h"

namespace {

constexpr const char* kRewardTimerKey = "desktop_host_reward_ad";

}  // namespace

DesktopHost::DesktopHost(const DesktopHostSettings& settings) : settings_(settings) {
    registerMethods();
    rt::HostBridge::setBackend(&table_);
}

DesktopHost::~DesktopHost() {
    rt::Director::getInstance()->getScheduler()->unschedule(kRewardTimerKey, this);
    if (rt::HostBridge::getBackend() == &table_) rt::HostBridge::setBackend(nullptr);
}

void DesktopHost::registerMethods() {
    using namespace host_interface;
    const std::string host = kHostClassName;
    auto answer = [this, &host](const HostMethodName& method, bool DesktopHostSettings::*field) {
        table_.addBooleanMethod(host, method.name, method.signature,
                                [this, field] { return settings_.*field; });
    };
    auto text = [this, &host](const HostMethodName& method,
                              std::string DesktopHostSettings::*field) {
        table_.addStringMethod(host, method.name, method.signature,
                               [this, field] { return settings_.*field; });
    };
    // Pages the desktop has not got: the request is logged.
    auto page = [this, &host](const HostMethodName& method, const char* what) {
        table_.addVoidMethod(host, method.name, method.signature,
                             [what] { rt::log("desktop host: %s (no such page here)", what); });
    };

    answer(kIsShowSplashScene, &DesktopHostSettings::showSplash);
    answer(kIsShowRateBtn, &DesktopHostSettings::showRateButton);
    answer(kIsShowMoreGameBtn, &DesktopHostSettings::showMoreGamesButton);
    answer(kIsShowAboutBtn, &DesktopHostSettings::showAboutButton);
    answer(kIsShowForbidGambleBtn, &DesktopHostSettings::showNoticeButton);
    answer(kIsBangsScreen, &DesktopHostSettings::hasNotch);
    answer(kIsCanHoldBanner, &DesktopHostSettings::canHoldBanner);
    text(kGetGameAgeStr, &DesktopHostSettings::ageText);
    text(kGetGameTitleStr, &DesktopHostSettings::title);
    page(kRateGame, "rate the game");
    page(kShowMoreGame, "more games");
    page(kShowAbout, "about");
    page(kShowForbidGamble, "notice");

    table_.addVoidMethod(host, kShowExitView.name, kShowExitView.signature, [] {
        rt::log("desktop host: exit view, quitting");
        rt::Director::getInstance()->end();
    });
    table_.addVoidMethod(host, kShowInterstitialAd.name, kShowInterstitialAd.signature,
                         [] { rt::log("desktop host: interstitial ad shown"); });
    table_.addVoidMethod(host, kLoadRewardAd.name, kLoadRewardAd.signature,
                         [] { rt::log("desktop host: rewarded ad loaded"); });
    table_.addVoidMethod(host, kShowRewardAd.name, kShowRewardAd.signature,
                         [this] { showRewardAd(); });
    table_.addVoidBoolMethod(
        host, kSetBannerAdVisible.name, kSetBannerAdVisible.signature, [this](bool visible) {
            bannerAdVisible_ = visible;
            rt::log("desktop host: banner ad %s", visible ? "shown" : "hidden");
        });
}

void DesktopHost::showRewardAd() {
    if (rewardAdShowing_) {
        rt::log("desktop host: a rewarded ad is already showing");
        return;
    }
    rewardAdShowing_ = true;
    rt::log("desktop host: rewarded ad showing for %.0f s", kRewardAdSeconds);
    rt::Director::getInstance()->getScheduler()->schedule([this](float) { finishRewardAd(); }, this,
                                                          kRewardAdSeconds, 0, 0.0f, false,
                                                          kRewardTimerKey);
}

void DesktopHost::finishRewardAd() {
    rewardAdShowing_ = false;
    rt::log("desktop host: rewarded ad finished, reward earned");
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(nullptr, nullptr, 1);
}
