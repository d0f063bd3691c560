// The native side of the host bridge: every query and action the game asks of its host.
#pragma once

#include <string>

// Each operation calls the host class's static method of the same purpose. When the host lacks
// it, queries answer false or the empty string and actions do nothing. Main thread only.
class PlatformHandler {
  public:
    // Start-up: show the splash screen first.
    static bool isShowSplashScene();
    static void showExitView();
    // The splash screen's age-rating text; empty means the screen's own default.
    static std::string getGameAgeStr();
    static bool isShowRateBtn();
    static void rateGame();
    static bool isShowMoreGameBtn();
    static void showMoreGame();
    // There is no leaderboard on any host: always false, and showing it does nothing.
    static bool isShowLeaderBoard();
    static void showLeaderBoard();
    static bool isShowAboutBtn();
    static void showAbout();
    static bool isShowForbidGambleBtn();
    static void showForbidGamble();
    // The main menu's title; empty means the text of "str_title".
    static std::string getGameTitleStr();
    // The screen has a notch: the game screen's top bar moves down.
    static bool isBangsScreen();
    // Room is left for a banner below the board.
    static bool isCanHoldBanner();
    static void showInterstitialAd();
    static void loadRewardAd();
    static void showRewardAd();
    static void setBannerAdVisible(bool visible);
};
