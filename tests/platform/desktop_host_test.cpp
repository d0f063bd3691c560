// The desktop host: its settings file, its answers to the host queries, and its stand-in ads
// (a rewarded ad reports its reward after two seconds of frame time).
#include "apps/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform_handler.h"
#include "platform/tz_ad_manager.h"
#include "runtime/base/log.h"
#include "runtime/app/director.h"

namespace {

TEST(DesktopHostSettingsTest, MissingFileGivesTheDefaults) {
    // A file that cannot be found is no error: the splash, about and notice settings stay on, the
    // other switches off and the texts empty.
    DesktopHostSettings settings = DesktopHostSettings::load("no/such/desktop_host.conf");
    EXPECT_TRUE(settings.showSplash);
    EXPECT_TRUE(settings.showAboutButton);
    EXPECT_TRUE(settings.showNoticeButton);
    EXPECT_FALSE(settings.showRateButton);
    EXPECT_FALSE(settings.showMoreGamesButton);
    EXPECT_EQ(settings.ageText, "");
    EXPECT_EQ(settings.title, "");
    EXPECT_FALSE(settings.hasNotch);
    EXPECT_FALSE(settings.canHoldBanner);
}

TEST(DesktopHostSettingsTest, ReadsEveryKeyAndLogsWhatItCannotRead) {
    std::vector<std::string> logged;
    // The handler refers to a local vector, so it has to be taken out again before this test ends.
    rt::setLogHandler([&logged](const std::string& line) { logged.push_back(line); });
    // Each switch is given the opposite of its default, so a key that was skipped would show. The
    // lines also cover the accepted words, spaces around keys and values, and a value containing
    // '=', which is split at the first one only.
    DesktopHostSettings settings = DesktopHostSettings::parse(
        "# the desktop host\n"
        "splash = off\n"
        "  about_button=no  \n"
        "notice_button = false\n"
        "rate_button = on\n"
        "more_games_button = 1\n"
        "age_text = 适龄提示：16+ = ok\n"
        "title =   Xiangqi  \n"
        "notch = yes\n"
        "banner_room = maybe\n"
        "colour = blue\n"
        "no equals sign\n"
        "\n");
    rt::setLogHandler(nullptr);
    EXPECT_FALSE(settings.showSplash);
    EXPECT_FALSE(settings.showAboutButton);
    EXPECT_FALSE(settings.showNoticeButton);
    EXPECT_TRUE(settings.showRateButton);
    EXPECT_TRUE(settings.showMoreGamesButton);
    EXPECT_EQ(settings.ageText, "适龄提示：16+ = ok");
    EXPECT_EQ(settings.title, "Xiangqi");
    EXPECT_TRUE(settings.hasNotch);
    EXPECT_FALSE(settings.canHoldBanner);  // unreadable value: the default stays
    EXPECT_EQ(logged,
              (std::vector<std::string>{
                  "desktop host settings: line 10: banner_room wants on or off, not 'maybe'",
                  "desktop host settings: line 11: unknown key colour",
                  "desktop host settings: line 12 has no '='"}));
}

TEST(DesktopHostSettingsTest, LoadsAFile) {
    // The process id in the name keeps test processes running at the same time from using each
    // other's file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("desktop_host_test_" + std::to_string(getpid()) + ".conf");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(path) << "rate_button = on\nage_text = 12+\n";
    DesktopHostSettings settings = DesktopHostSettings::load(path.string());
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_TRUE(settings.showRateButton);
    EXPECT_EQ(settings.ageText, "12+");
    EXPECT_TRUE(settings.showSplash);
}

class DesktopHostTest : public ::testing::Test {
  protected:
    DesktopHostTest() {
        // The director is shared by the whole process, so it is reset before and after each test
        // to keep a stopped or ending state from carrying over.
        rt::Director::getInstance()->reset();
        rt::setLogHandler([this](const std::string& line) { logged.push_back(line); });
    }
    ~DesktopHostTest() override {
        // The handler captures this fixture and writes to logged, so it must be gone before the
        // members are destroyed. Taking it out first also covers whatever the next two calls might
        // log.
        rt::setLogHandler(nullptr);
        TzAdManager::releaseInstance();
        rt::Director::getInstance()->reset();
    }

    // Runs frames of 0.02 s of frame time.
    void runFrames(int count) {
        // At 0.02 s a frame, 50 frames make a second and the ad's two seconds take 100.
        for (int i = 0; i < count; ++i) rt::Director::getInstance()->drawFrame(0.02f);
    }

    std::vector<std::string> logged;
};

TEST_F(DesktopHostTest, AnswersTheQueriesFromItsSettings) {
    {
        // The inner scope ends this host before the second one is made, so the later answers can
        // only come from the second.
        DesktopHost host{DesktopHostSettings()};
        EXPECT_TRUE(PlatformHandler::isShowSplashScene());
        EXPECT_TRUE(PlatformHandler::isShowAboutBtn());
        EXPECT_TRUE(PlatformHandler::isShowForbidGambleBtn());
        EXPECT_FALSE(PlatformHandler::isShowRateBtn());
        EXPECT_FALSE(PlatformHandler::isShowMoreGameBtn());
        EXPECT_FALSE(PlatformHandler::isShowLeaderBoard());
        EXPECT_EQ(PlatformHandler::getGameAgeStr(), "");
        EXPECT_EQ(PlatformHandler::getGameTitleStr(), "");
        EXPECT_FALSE(PlatformHandler::isBangsScreen());
        EXPECT_FALSE(PlatformHandler::isCanHoldBanner());
    }
    DesktopHostSettings settings;
    settings.showSplash = false;
    settings.showRateButton = true;
    settings.showMoreGamesButton = true;
    settings.showAboutButton = false;
    settings.showNoticeButton = false;
    settings.ageText = "16+";
    settings.title = "Title";
    settings.hasNotch = true;
    settings.canHoldBanner = true;
    // Every setting now differs from its default, so an answer that ignored the settings would
    // fail in one of the two halves.
    DesktopHost host(settings);
    EXPECT_FALSE(PlatformHandler::isShowSplashScene());
    EXPECT_TRUE(PlatformHandler::isShowRateBtn());
    EXPECT_TRUE(PlatformHandler::isShowMoreGameBtn());
    EXPECT_FALSE(PlatformHandler::isShowAboutBtn());
    EXPECT_FALSE(PlatformHandler::isShowForbidGambleBtn());
    EXPECT_EQ(PlatformHandler::getGameAgeStr(), "16+");
    EXPECT_EQ(PlatformHandler::getGameTitleStr(), "Title");
    EXPECT_TRUE(PlatformHandler::isBangsScreen());
    EXPECT_TRUE(PlatformHandler::isCanHoldBanner());
    // Every host method is there: nothing was logged as missing.
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("no static method"), std::string::npos);
}

TEST_F(DesktopHostTest, RewardedAdReportsItsRewardAfterTwoSecondsOfFrames) {
    DesktopHost host{DesktopHostSettings()};
    TzAdManager* ads = TzAdManager::getInstance();
    PlatformHandler::showRewardAd();
    EXPECT_TRUE(host.isRewardAdShowing());
    PlatformHandler::showRewardAd();  // a second request while one shows is ignored
    // 95 * 0.02 = 1.9 s, and the 10 frames after it bring the total to 2.1 s. Staying clear of
    // exactly 100 frames keeps float rounding out of the result.
    runFrames(95);                    // 1.9 s
    EXPECT_EQ(ads->getRewardResult(), 0);
    runFrames(10);  // 2.1 s
    EXPECT_EQ(ads->getRewardResult(), 1);
    EXPECT_FALSE(host.isRewardAdShowing());
    // This sets the result back to 0, so that a second report would be visible.
    ads->rewardRecieved();
    // Another 4 s of frames is enough for a further ad to finish, so this also shows that the
    // second request was not queued.
    runFrames(200);  // it reports once
    EXPECT_EQ(ads->getRewardResult(), 0);
}

TEST_F(DesktopHostTest, NoRewardWhileTheFrameLoopIsStopped) {
    DesktopHost host{DesktopHostSettings()};
    PlatformHandler::showRewardAd();
    rt::Director::getInstance()->stopAnimation();
    // 200 frames would be 4 s, twice what the ad needs, but while the animation is stopped they do
    // not bring the reward.
    runFrames(200);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 0);
    rt::Director::getInstance()->startAnimation();
    // 101 frames are 2.02 s, one frame more than the two seconds, to allow for rounding in the
    // summed frame times.
    runFrames(101);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 1);
}

TEST_F(DesktopHostTest, GoneHostReportsNothingAndLeavesTheBridge) {
    {
        DesktopHost host{DesktopHostSettings()};
        // The host is destroyed while its ad is still running, so the pending report has to be
        // cancelled with it; otherwise it would fire in the frames below.
        PlatformHandler::showRewardAd();
    }
    runFrames(200);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 0);
    EXPECT_EQ(rt::HostBridge::getBackend(), nullptr);
    // The default settings answer true here, so false shows that no host is replying any more.
    EXPECT_FALSE(PlatformHandler::isShowSplashScene());
}

TEST_F(DesktopHostTest, ExitViewEndsTheGameAndAdsAreLogged) {
    DesktopHost host{DesktopHostSettings()};
    PlatformHandler::setBannerAdVisible(true);
    EXPECT_TRUE(host.isBannerAdVisible());
    PlatformHandler::showInterstitialAd();
    PlatformHandler::setBannerAdVisible(false);
    EXPECT_FALSE(host.isBannerAdVisible());
    PlatformHandler::rateGame();
    // Checked just before the exit view, so that the ending seen afterwards can only come from
    // showExitView.
    EXPECT_FALSE(rt::Director::getInstance()->isEnding());
    PlatformHandler::showExitView();
    EXPECT_TRUE(rt::Director::getInstance()->isEnding());
    // The whole log is compared, so the order counts and one extra line, such as a missing host
    // method, would fail the test.
    EXPECT_EQ(logged, (std::vector<std::string>{"desktop host: banner ad shown",
                                                "desktop host: interstitial ad shown",
                                                "desktop host: banner ad hidden",
                                                "desktop host: rate page",
                                                "desktop host: exit view, quitting"}));
}

}  // namespace
