// The desktop host's methods, its stand-in ads and the reward timer.
#include "apps/desktop/desktop_host.h"

#include "apps/desktop/host_page_texts.h"
#include "apps/desktop/host_pages.h"
#include "platform/host_interface.h"
#include "platform/native_callbacks.h"
#include "runtime/app/director.h"
#include "runtime/base/device_language.h"
#include "runtime/base/log.h"
#include "runtime/base/scheduler.h"
#include "services/tz_text_manager.h"

namespace {

// Answers the game's calls to its phone host from a table of functions that the constructor fills
// and hands to the host bridge. Queries read the settings at the moment of the call, page methods
// open a text panel over the running scene, and ad methods log and draw through ads_. The rewarded
// ad is the one call that spans time: showRewardAd raises a flag and schedules a timer, and
// finishRewardAd lowers the flag and reports the reward through the native callback. Functions in
// the table and the timer hold `this`, so the destructor withdraws both.
constexpr const char* kRewardTimerKey = "desktop_host_reward_ad";

// The host's pages; on a phone the host app shows pages of its own. The title is the game's
// own text of the menu button; the body is the desktop host's.
struct HostPageText {
    const char* name;
    const char* titleKey;
    // A pointer to member, not a text: the language's row is chosen when the page opens, and this
    // member is then read from that row.
    const char* HostPageTexts::*body;
};
// The page functions in the table keep references to these four objects, so they must last as long
// as the program does.
const HostPageText kAboutPage{"about", "str_about", &HostPageTexts::about};
const HostPageText kNoticePage{"notice", "str_notice", &HostPageTexts::notice};
const HostPageText kRatePage{"rate", "str_rate", &HostPageTexts::rate};
const HostPageText kMoreGamesPage{"more games", "str_more", &HostPageTexts::moreGames};

}  // namespace

// The table is filled before the bridge gets it, so no call can reach a half-filled one.
DesktopHost::DesktopHost(const DesktopHostSettings& settings) : settings_(settings) {
    registerMethods();
    rt::HostBridge::setBackend(&table_);
}

DesktopHost::~DesktopHost() {
    // The timer's function holds `this`. A host destroyed while a rewarded ad is showing would
    // otherwise be called after its end.
    rt::Director::getInstance()->getScheduler()->unschedule(kRewardTimerKey, this);
    // Clears the bridge only if it still points at this table, so a backend set since then stays
    // in place.
    if (rt::HostBridge::getBackend() == &table_) rt::HostBridge::setBackend(nullptr);
}

void DesktopHost::registerMethods() {
    using namespace host_interface;
    const std::string host = kHostClassName;
    // `host` can be captured by reference because these helpers run only inside this method. The
    // inner functions outlive it in the table, so they capture `this` and the field by value.
    auto answer = [this, &host](const HostMethodName& method, bool DesktopHostSettings::*field) {
        table_.addBooleanMethod(host, method.name, method.signature,
                                [this, field] { return settings_.*field; });
    };
    auto text = [this, &host](const HostMethodName& method,
                              std::string DesktopHostSettings::*field) {
        table_.addStringMethod(host, method.name, method.signature,
                               [this, field] { return settings_.*field; });
    };
    // The host's pages, shown as text panels over the game.
    auto page = [this, &host](const HostMethodName& method, const HostPageText& text) {
        // `text` is itself a reference, so this capture refers to the page constant and not to a
        // parameter that ends with the call.
        table_.addVoidMethod(host, method.name, method.signature, [&text] {
            rt::log("desktop host: %s page", text.name);
            if (rt::Director::getInstance()->getRunningScene() == nullptr) return;
            const HostPageTexts& texts = HostPageTexts::forLanguage(rt::getDeviceLanguageCode());
            const std::string title = TzTextManager::getInstance()->getStringByName(text.titleKey);
            if (HostTextPage* panel = HostTextPage::create(title, texts.*text.body)) {
                panel->showPanel();
            }
        });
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
    page(kRateGame, kRatePage);
    page(kShowMoreGame, kMoreGamesPage);
    page(kShowAbout, kAboutPage);
    page(kShowForbidGamble, kNoticePage);

    table_.addVoidMethod(host, kShowExitView.name, kShowExitView.signature, [] {
        rt::log("desktop host: exit view, quitting");
        rt::Director::getInstance()->end();
    });
    table_.addVoidMethod(host, kShowInterstitialAd.name, kShowInterstitialAd.signature, [this] {
        rt::log("desktop host: interstitial ad shown");
        ads_.showInterstitial();
    });
    // Loading only logs: showRewardAd does not depend on it having been called.
    table_.addVoidMethod(host, kLoadRewardAd.name, kLoadRewardAd.signature,
                         [] { rt::log("desktop host: rewarded ad loaded"); });
    table_.addVoidMethod(host, kShowRewardAd.name, kShowRewardAd.signature,
                         [this] { showRewardAd(); });
    table_.addVoidBoolMethod(
        host, kSetBannerAdVisible.name, kSetBannerAdVisible.signature, [this](bool visible) {
            // Records what the game asked for, which can differ from what is drawn: with no
            // running scene there is no banner, yet this stays true.
            bannerAdVisible_ = visible;
            rt::log("desktop host: banner ad %s", visible ? "shown" : "hidden");
            ads_.setBannerVisible(visible);
        });
}

// Draws the ad and starts the timer that ends it. The reward hangs on the timer, not on the
// drawing: with no running scene nothing is drawn, but finishRewardAd still runs.
void DesktopHost::showRewardAd() {
    // A second request during the ad is dropped, so two quick taps earn one reward.
    if (rewardAdShowing_) {
        rt::log("desktop host: a rewarded ad is already showing");
        return;
    }
    rewardAdShowing_ = true;
    rt::log("desktop host: rewarded ad showing for %.0f s", kRewardAdSeconds);
    ads_.showRewarded(kRewardAdSeconds);
    // The target and the key are the pair by which the destructor finds this timer again.
    rt::Director::getInstance()->getScheduler()->schedule([this](float) { finishRewardAd(); }, this,
                                                          kRewardAdSeconds, 0, 0.0f, false,
                                                          kRewardTimerKey);
}

// Lowers the flag and removes the ad before it reports, so that game code run by the callback can
// ask for another rewarded ad without being turned away.
void DesktopHost::finishRewardAd() {
    rewardAdShowing_ = false;
    ads_.hideRewarded();
    rt::log("desktop host: rewarded ad finished, reward earned");
    // Called directly as a plain function, with null for the JNI environment and class; the 1
    // reports the reward as earned.
    Java_com_qvtl_tzlibs_TzPlatformHandler_rewardAdHandle(nullptr, nullptr, 1);
}
