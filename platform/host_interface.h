// The host class and the static methods the library calls on it: path, names and signatures.
#pragma once

namespace host_interface {

struct HostMethodName {
    const char* name;
    const char* signature;
};

constexpr const char* kHostClassName = "com/qvtl/tzlibs/TzPlatformHandler";

constexpr HostMethodName kIsShowSplashScene{"isShowSplashScene", "()Z"};
constexpr HostMethodName kShowExitView{"showExitView", "()V"};
constexpr HostMethodName kGetGameAgeStr{"getGameAgeStr", "()Ljava/lang/String;"};
// The host names its rating query differently from the native operation isShowRateBtn.
constexpr HostMethodName kIsShowRateBtn{"isShowRateGameBtn", "()Z"};
constexpr HostMethodName kRateGame{"rateGame", "()V"};
constexpr HostMethodName kIsShowMoreGameBtn{"isShowMoreGameBtn", "()Z"};
constexpr HostMethodName kShowMoreGame{"showMoreGame", "()V"};
constexpr HostMethodName kIsShowAboutBtn{"isShowAboutBtn", "()Z"};
constexpr HostMethodName kShowAbout{"showAbout", "()V"};
constexpr HostMethodName kIsShowForbidGambleBtn{"isShowForbidGambleBtn", "()Z"};
constexpr HostMethodName kShowForbidGamble{"showForbidGamble", "()V"};
constexpr HostMethodName kGetGameTitleStr{"getGameTitleStr", "()Ljava/lang/String;"};
constexpr HostMethodName kIsBangsScreen{"isBangsScreen", "()Z"};
constexpr HostMethodName kIsCanHoldBanner{"isCanHoldBanner", "()Z"};
constexpr HostMethodName kShowInterstitialAd{"showInterstitialAd", "()V"};
constexpr HostMethodName kLoadRewardAd{"loadRewardAd", "()V"};
constexpr HostMethodName kShowRewardAd{"showRewardAd", "()V"};
constexpr HostMethodName kSetBannerAdVisible{"setBannerAdVisible", "(Z)V"};

}  // namespace host_interface
