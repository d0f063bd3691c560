// A test stand-in for the phone's host class: records each call and gives the answers it is set to.
package com.qvtl.tzlibs;

public class TzPlatformHandler {
    // The native test reads and sets these through JNI.
    public static String lastCall = "";
    public static boolean booleanAnswer = false;
    public static String textAnswer = null;

    public static void loadLibrary(String path) {
        System.load(path);
    }

    // The host's ad callbacks, bound by the JVM to the library's exported functions.
    public static native void rewardAdHandle(boolean rewarded);
    public static native void interstitialAdReady(boolean ready);
    public static native void rewardAdReady(boolean ready);

    // What the host's ad code does when an ad finishes or becomes ready.
    public static void finishRewardAd(boolean rewarded) {
        rewardAdHandle(rewarded);
    }

    public static void reportInterstitialAdReady(boolean ready) {
        interstitialAdReady(ready);
    }

    public static void reportRewardAdReady(boolean ready) {
        rewardAdReady(ready);
    }

    private static boolean answer(String method) {
        lastCall = method;
        return booleanAnswer;
    }

    private static String text(String method) {
        lastCall = method;
        return textAnswer;
    }

    public static boolean isShowSplashScene() { return answer("isShowSplashScene"); }
    public static void showExitView() { lastCall = "showExitView"; }
    public static String getGameAgeStr() { return text("getGameAgeStr"); }
    public static boolean isShowRateGameBtn() { return answer("isShowRateGameBtn"); }
    public static void rateGame() { lastCall = "rateGame"; }
    public static boolean isShowMoreGameBtn() { return answer("isShowMoreGameBtn"); }
    public static void showMoreGame() { lastCall = "showMoreGame"; }
    public static boolean isShowAboutBtn() { return answer("isShowAboutBtn"); }
    public static void showAbout() { lastCall = "showAbout"; }
    public static boolean isShowForbidGambleBtn() { return answer("isShowForbidGambleBtn"); }
    public static void showForbidGamble() { lastCall = "showForbidGamble"; }
    public static String getGameTitleStr() { return text("getGameTitleStr"); }
    public static boolean isBangsScreen() { return answer("isBangsScreen"); }
    public static boolean isCanHoldBanner() { return answer("isCanHoldBanner"); }
    public static void showInterstitialAd() { lastCall = "showInterstitialAd"; }
    public static void loadRewardAd() { lastCall = "loadRewardAd"; }
    public static void showRewardAd() { lastCall = "showRewardAd"; }
    public static void setBannerAdVisible(boolean visible) {
        lastCall = "setBannerAdVisible " + visible;
    }

    // Traps for the native side: a leaderboard it must never ask for, and a query that throws.
    public static boolean isShowLeaderBoard() { return answer("isShowLeaderBoard"); }
    public static void showLeaderBoard() { lastCall = "showLeaderBoard"; }
    public static boolean isBroken() {
        lastCall = "isBroken";
        throw new IllegalStateException("host failure");
    }
}
