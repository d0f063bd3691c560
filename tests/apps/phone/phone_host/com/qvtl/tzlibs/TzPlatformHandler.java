// The phone's host class as a plain-Java stand-in: the 18 static methods the game calls, the
// answers a host gives, and the three ad callbacks the game exports.
package com.qvtl.tzlibs;

import java.util.ArrayList;
import java.util.List;

public final class TzPlatformHandler {
    // The host's answers; a test may change them before the surface is made. They are the
    // desktop host's defaults, but for the splash, which a test skips.
    public static volatile boolean showSplash = false;
    public static volatile boolean showRateButton = false;
    public static volatile boolean showMoreGamesButton = false;
    public static volatile boolean showAboutButton = true;
    public static volatile boolean showNoticeButton = true;
    public static volatile String ageText = "";
    public static volatile String title = "";
    public static volatile boolean notch = false;
    public static volatile boolean bannerRoom = false;

    private static final List<String> calls = new ArrayList<>();

    private TzPlatformHandler() {}

    // The ad callbacks, bound by the JVM to the game library's exported functions. An ad
    // network calls them from threads of its own.
    public static native void rewardAdHandle(boolean rewarded);
    public static native void interstitialAdReady(boolean ready);
    public static native void rewardAdReady(boolean ready);

    // The host methods the game called, oldest first, joined by spaces; and forgets them.
    public static synchronized String takeCalls() {
        String joined = String.join(" ", calls);
        calls.clear();
        return joined;
    }

    private static synchronized void called(String method) {
        calls.add(method);
    }

    public static boolean isShowSplashScene() {
        called("isShowSplashScene");
        return showSplash;
    }

    public static void showExitView() { called("showExitView"); }

    public static String getGameAgeStr() {
        called("getGameAgeStr");
        return ageText;
    }

    public static boolean isShowRateGameBtn() {
        called("isShowRateGameBtn");
        return showRateButton;
    }

    public static void rateGame() { called("rateGame"); }

    public static boolean isShowMoreGameBtn() {
        called("isShowMoreGameBtn");
        return showMoreGamesButton;
    }

    public static void showMoreGame() { called("showMoreGame"); }

    public static boolean isShowAboutBtn() {
        called("isShowAboutBtn");
        return showAboutButton;
    }

    public static void showAbout() { called("showAbout"); }

    public static boolean isShowForbidGambleBtn() {
        called("isShowForbidGambleBtn");
        return showNoticeButton;
    }

    public static void showForbidGamble() { called("showForbidGamble"); }

    public static String getGameTitleStr() {
        called("getGameTitleStr");
        return title;
    }

    public static boolean isBangsScreen() {
        called("isBangsScreen");
        return notch;
    }

    public static boolean isCanHoldBanner() {
        called("isCanHoldBanner");
        return bannerRoom;
    }

    public static void showInterstitialAd() {
        called("showInterstitialAd");
        FakeAdNetwork.showInterstitialAd();
    }

    public static void loadRewardAd() {
        called("loadRewardAd");
        FakeAdNetwork.loadRewardAd();
    }

    public static void showRewardAd() {
        called("showRewardAd");
        FakeAdNetwork.showRewardAd();
    }

    public static void setBannerAdVisible(boolean visible) {
        called("setBannerAdVisible(" + visible + ")");
    }
}
