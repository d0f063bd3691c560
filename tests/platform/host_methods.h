// Test tables of the host class's methods behind each PlatformHandler operation.
#pragma once

#include <string>

#include "platform/platform_handler.h"

namespace platform_testing {

// Pairs each argument-less PlatformHandler operation that reaches the host with the Java method
// name that must answer it. The rows are grouped by return type, so a test can loop over one
// table, call the operation and compare the name the host recorded.
constexpr const char* kHostClass = "com/qvtl/tzlibs/TzPlatformHandler";

// The host methods as the phone's host class declares them, written out independently of the
// library's own table.
struct BooleanQuery {
    bool (*operation)();
    const char* hostMethod;
};
// Operation and host names match except in the second row, where isShowRateBtn is answered by
// isShowRateGameBtn. The splash query must stay first, because a test expects its name in the
// first logged line.
inline const BooleanQuery kBooleanQueries[] = {
    {&PlatformHandler::isShowSplashScene, "isShowSplashScene"},
    {&PlatformHandler::isShowRateBtn, "isShowRateGameBtn"},
    {&PlatformHandler::isShowMoreGameBtn, "isShowMoreGameBtn"},
    {&PlatformHandler::isShowAboutBtn, "isShowAboutBtn"},
    {&PlatformHandler::isShowForbidGambleBtn, "isShowForbidGambleBtn"},
    {&PlatformHandler::isBangsScreen, "isBangsScreen"},
    {&PlatformHandler::isCanHoldBanner, "isCanHoldBanner"},
};

struct TextQuery {
    std::string (*operation)();
    const char* hostMethod;
};
inline const TextQuery kTextQueries[] = {
    {&PlatformHandler::getGameAgeStr, "getGameAgeStr"},
    {&PlatformHandler::getGameTitleStr, "getGameTitleStr"},
};

struct HostAction {
    void (*operation)();
    const char* hostMethod;
};
// setBannerAdVisible takes a bool and does not fit this pointer type, so tests call it separately.
inline const HostAction kActions[] = {
    {&PlatformHandler::showExitView, "showExitView"},
    {&PlatformHandler::rateGame, "rateGame"},
    {&PlatformHandler::showMoreGame, "showMoreGame"},
    {&PlatformHandler::showAbout, "showAbout"},
    {&PlatformHandler::showForbidGamble, "showForbidGamble"},
    {&PlatformHandler::showInterstitialAd, "showInterstitialAd"},
    {&PlatformHandler::loadRewardAd, "loadRewardAd"},
    {&PlatformHandler::showRewardAd, "showRewardAd"},
};

}  // namespace platform_testing
