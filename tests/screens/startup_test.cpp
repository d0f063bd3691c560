// Launch with and without the splash: its 3.5 s, and touches and the back key that it ignores.
#include "runtime/base/instance_lock.h"
#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

class StartupTest : public GameRunTest {
  protected:
    // The splash page is white; the menu's background is not, anywhere near its corners.
    bool isWhite(const std::string& shot) {
        const std::uint32_t p = pixel(shot, 30, 30);
        return red(p) == 255 && green(p) == 255 && blue(p) == 255;
    }
};

TEST_F(StartupTest, SplashShowsForThreeAndAHalfSecondsThenTheMenu) {
    hostSettings("splash = on\n");
    ASSERT_EQ(run(Script()
                      .shot(shotPath("first.png"))
                      .wait(3.4f)
                      .shot(shotPath("before.png"))
                      .wait(0.2f)
                      .shot(shotPath("after.png"))
                      .quit()),
              0);
    EXPECT_TRUE(isWhite(shotPath("first.png")));
    EXPECT_TRUE(isWhite(shotPath("before.png")));
    EXPECT_FALSE(isWhite(shotPath("after.png")));
    // The menu hides the banner when it comes on stage; the splash leaves it alone.
    EXPECT_EQ(logCount("desktop host: banner ad hidden"), 1);
}

TEST_F(StartupTest, WithoutSplashTheMenuComesFirst) {
    hostSettings("splash = off\n");
    ASSERT_EQ(run(Script().shot(shotPath("first.png")).quit()), 0);
    EXPECT_FALSE(isWhite(shotPath("first.png")));
    EXPECT_TRUE(logged("desktop host: banner ad hidden"));
}

// A second game on the same data folder would save over the first one's progress.
TEST_F(StartupTest, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    hostSettings("splash = off\n");
    {
        const rt::InstanceLock first(dataFolder());
        ASSERT_TRUE(first.isHeld());
        EXPECT_EQ(run(Script().quit()), 1);
        EXPECT_EQ(logCount("another game is running"), 1);
        EXPECT_FALSE(logged("desktop host: banner ad hidden"));
    }
    EXPECT_EQ(run(Script().quit()), 0);
    EXPECT_FALSE(logged("another game is running"));
}

TEST_F(StartupTest, SplashIgnoresTouchesAndTheBackKey) {
    // Taps where the menu's buttons will be, and the back key that would leave the menu.
    const std::string modes[] = {modeButton(0), modeButton(1), modeButton(2)};
    Script menu;
    for (const std::string& mode : modes) menu.locate(mode);
    ASSERT_EQ(run(menu.quit()), 0);
    hostSettings("splash = on\n");
    Script script;
    for (const std::string& mode : modes) {
        const rt::Vec2 at = located(mode);
        script.tap(at.x, at.y).wait(0.3f);
    }
    script.back().back().wait(2.6f).shot(shotPath("menu.png")).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_FALSE(logged("exit view"));
    EXPECT_FALSE(logged("banner ad shown"));  // no game screen came
    EXPECT_FALSE(isWhite(shotPath("menu.png")));
}

}  // namespace
}  // namespace screens_testing
