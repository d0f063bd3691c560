// The desktop host: its settings file, its answers to the host queries, and its stand-in ads
// (a rewarded ad reports its reward after two seconds of frame time).
#include "apps/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/desktop/desktop_assets.h"
#include "apps/desktop/host_page_texts.h"
#include "platform/platform_handler.h"
#include "platform/tz_ad_manager.h"
#include "runtime/app/director.h"
#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace {

// No language defaults are passed here, so the splash stays on; the language test below shows the
// same missing file giving a hidden splash for "en".
TEST(DesktopHostSettingsTest, MissingFileGivesTheDefaults) {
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
    // The handler holds a reference to the local vector, so it has to be taken off again before
    // the test returns.
    rt::setLogHandler([&logged](const std::string& line) { logged.push_back(line); });
    // The lines mix the accepted spellings (off, no, false, on, 1, yes) with spaces around keys
    // and values. Only the first '=' of a line divides it, which is why the age text keeps its own
    // " = ok".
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

// Left in place, the three bytes of the UTF-8 mark would become part of the first key: "splash"
// would be logged as unknown and the splash would stay on.
TEST(DesktopHostSettingsTest, AByteOrderMarkBeforeTheFirstKeyIsSkipped) {
    std::vector<std::string> logged;
    rt::setLogHandler([&logged](const std::string& line) { logged.push_back(line); });
    const DesktopHostSettings settings =
        DesktopHostSettings::parse("\xEF\xBB\xBFsplash = off\nnotch = on\n");
    rt::setLogHandler(nullptr);
    EXPECT_FALSE(settings.showSplash);
    EXPECT_TRUE(settings.hasNotch);
    EXPECT_TRUE(logged.empty());
}

// The splash is a Chinese health notice: shown first by default in Chinese alone, and the file
// still turns it on or off in any language.
TEST(DesktopHostSettingsTest, TheSplashIsShownByDefaultOnlyInChinese) {
    // An empty file shows the language's default alone. The "ko" row has a file that names another
    // key, which must not disturb the splash default.
    struct Case {
        const char* language;
        const char* file;
        bool splash;
    };
    const Case cases[] = {
        {"zh", "", true},
        {"en", "", false},
        {"ru", "", false},
        {"zh", "splash = off\n", false},
        {"de", "splash = on\n", true},
        {"ko", "notch = on\n", false},
    };
    for (const Case& c : cases) {
        // The defaults are the starting point, and parse overrides just the keys that the text
        // names.
        const DesktopHostSettings settings =
            DesktopHostSettings::parse(c.file, DesktopHostSettings::defaultsFor(c.language));
        EXPECT_EQ(settings.showSplash, c.splash) << c.language << " " << c.file;
    }
    EXPECT_FALSE(DesktopHostSettings::load("no/such/desktop_host.conf",
                                           DesktopHostSettings::defaultsFor("en"))
                     .showSplash);
}

TEST(DesktopHostSettingsTest, LoadsAFile) {
    const std::string path = scratchPath("desktop_host_test.conf");
    std::ofstream(path) << "rate_button = on\nage_text = 12+\n";
    DesktopHostSettings settings = DesktopHostSettings::load(path);
    // Removed before the checks, as the settings must not need the file once load has returned.
    std::filesystem::remove(path);
    EXPECT_TRUE(settings.showRateButton);
    EXPECT_EQ(settings.ageText, "12+");
    EXPECT_TRUE(settings.showSplash);
}

// Every language the game speaks has the host's texts of its own; the reward's has one number.
TEST(HostPageTextsTest, EveryLanguageOfTheGameHasItsOwnTexts) {
    const char* assets = std::getenv("DEDOVID_ASSETS");
    // Without the variable the test fails here instead of passing a null pointer on as the folder.
    ASSERT_NE(assets, nullptr);
    const std::vector<std::string> languages = desktop_assets::languages(assets);
    ASSERT_EQ(languages.size(), 8u);
    const HostPageTexts& english = HostPageTexts::forLanguage("en");
    for (const std::string& language : languages) {
        const HostPageTexts& texts = HostPageTexts::forLanguage(language);
        EXPECT_EQ(texts.language, language);
        const std::string rewarded = texts.rewarded;
        // Equal positions mean that the last percent sign is the one that starts the first "%d".
        // "Wait %d" gives 5 and 5, while "%d of %d" gives 0 and 6 and fails. A text without any
        // percent sign would also compare equal, npos with npos, so the next check is needed too.
        EXPECT_EQ(rewarded.find("%d"), rewarded.rfind('%')) << language;
        EXPECT_NE(rewarded.find("%d"), std::string::npos) << language;
        if (language == "en") continue;
        // Walks the fields through member pointers, so a text added to HostPageTexts is checked
        // only once it is listed here. The comparison is by content: a text copied from English
        // fails.
        for (const char* HostPageTexts::*text :
             {&HostPageTexts::about, &HostPageTexts::notice, &HostPageTexts::rate,
              &HostPageTexts::moreGames, &HostPageTexts::banner, &HostPageTexts::interstitial}) {
            EXPECT_STRNE(texts.*text, english.*text) << language;
        }
    }
    // Compared by address: an unknown language gets the English object itself, not a copy of it.
    EXPECT_EQ(&HostPageTexts::forLanguage("pt"), &english);
}

// The director, the ad manager and the log handler are shared by the whole process. The fixture
// resets the director before and after each test, so that frames, a pending reward or an ended
// game do not reach the next one.
class DesktopHostTest : public ::testing::Test {
  protected:
    DesktopHostTest() {
        rt::Director::getInstance()->reset();
        rt::setLogHandler([this](const std::string& line) { logged.push_back(line); });
    }
    ~DesktopHostTest() override {
        // The handler captures this fixture, so it is detached first, before the vector it writes
        // to is gone.
        rt::setLogHandler(nullptr);
        TzAdManager::releaseInstance();
        rt::Director::getInstance()->reset();
    }

    // Runs frames of 0.02 s of frame time.
    void runFrames(int count) {
        // The frame time is passed in, not measured, so two seconds of an ad are 100 frames
        // however fast the test runs.
        for (int i = 0; i < count; ++i) rt::Director::getInstance()->drawFrame(0.02f);
    }

    // Collects from the constructor on, so it also holds what a host logs while it is being built.
    std::vector<std::string> logged;
};

TEST_F(DesktopHostTest, AnswersTheQueriesFromItsSettings) {
    {
        // The braces matter: with round brackets the line would declare a function taking a
        // function, and no host would exist. The block ends this host before the second one is
        // built, so the later answers can only come from the second.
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
    // Every value set here differs from its default, so a query that ignored its setting would
    // give the wrong answer below.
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

// The reward is polled through the ad manager: 0 while nothing has arrived, 1 once the ad has
// paid. The two checks lie five frames either side of the 100 that make two seconds, so rounding
// in the sum of frame times cannot decide them.
TEST_F(DesktopHostTest, RewardedAdReportsItsRewardAfterTwoSecondsOfFrames) {
    DesktopHost host{DesktopHostSettings()};
    TzAdManager* ads = TzAdManager::getInstance();
    PlatformHandler::showRewardAd();
    EXPECT_TRUE(host.isRewardAdShowing());
    PlatformHandler::showRewardAd();  // a second request while one shows is ignored
    runFrames(95);                    // 1.9 s
    EXPECT_EQ(ads->getRewardResult(), 0);
    runFrames(10);  // 2.1 s
    EXPECT_EQ(ads->getRewardResult(), 1);
    EXPECT_FALSE(host.isRewardAdShowing());
    // Takes the reward, which puts the result back to 0. The 200 frames after it are four seconds,
    // enough for a second ad, so a queued second request would show up as another 1.
    ads->rewardRecieved();
    runFrames(200);  // it reports once
    EXPECT_EQ(ads->getRewardResult(), 0);
}

TEST_F(DesktopHostTest, NoRewardWhileTheFrameLoopIsStopped) {
    DesktopHost host{DesktopHostSettings()};
    PlatformHandler::showRewardAd();
    rt::Director::getInstance()->stopAnimation();
    // Four seconds' worth of frames, twice what the ad needs, must count for nothing while the
    // animation is stopped.
    runFrames(200);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 0);
    rt::Director::getInstance()->startAnimation();
    // The ad is held, not dropped, and pays after its two seconds. The one frame beyond 100 leaves
    // room for the rounding of 0.02f.
    runFrames(101);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 1);
}

// The host is destroyed with its ad still running, so the callback that would pay the reward must
// go with it.
TEST_F(DesktopHostTest, GoneHostReportsNothingAndLeavesTheBridge) {
    {
        DesktopHost host{DesktopHostSettings()};
        PlatformHandler::showRewardAd();
    }
    runFrames(200);
    EXPECT_EQ(TzAdManager::getInstance()->getRewardResult(), 0);
    EXPECT_EQ(rt::HostBridge::getBackend(), nullptr);
    // The default settings of the gone host said true, so false shows that the query no longer
    // reaches them.
    EXPECT_FALSE(PlatformHandler::isShowSplashScene());
}

// The log is compared as a whole and in order, so each call must write its one line and nothing
// else may be logged in between.
TEST_F(DesktopHostTest, ExitViewEndsTheGameAndAdsAreLogged) {
    DesktopHost host{DesktopHostSettings()};
    PlatformHandler::setBannerAdVisible(true);
    EXPECT_TRUE(host.isBannerAdVisible());
    PlatformHandler::showInterstitialAd();
    PlatformHandler::setBannerAdVisible(false);
    EXPECT_FALSE(host.isBannerAdVisible());
    PlatformHandler::rateGame();
    // Checked just before the exit view, so the ending can be put down to that call and not to the
    // ads or the rate page.
    EXPECT_FALSE(rt::Director::getInstance()->isEnding());
    PlatformHandler::showExitView();
    EXPECT_TRUE(rt::Director::getInstance()->isEnding());
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "desktop host: banner ad shown", "desktop host: interstitial ad shown",
                          "desktop host: banner ad hidden", "desktop host: rate page",
                          "desktop host: exit view, quitting"}));
}

}  // namespace
