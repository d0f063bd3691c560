// What the store could not keep is told on the next screen, in the player's language, once.
#include <fstream>

#include "runtime/base/device_language.h"
#include "services/tz_text_manager.h"
#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

class StoreNoticesTest : public GameRunTest, public ::testing::WithParamInterface<const char*> {};

// The texts of a language, read from the strings file the game reads.
std::string textOf(const std::string& lang, const std::string& key) {
    rt::setDeviceLanguageOverride(lang);
    TzTextManager::releaseInstance();
    const std::string text = TzTextManager::getInstance()->getStringByName(key);
    TzTextManager::releaseInstance();
    rt::setDeviceLanguageOverride("");
    return text;
}

TEST_P(StoreNoticesTest, ADamagedStoreIsToldOnTheMenuOnce) {
    const std::string lang = GetParam();
    hostSettings("splash = off\n");
    std::ofstream(dataFolder() + "store.sqlite") << "this is not a database file\n";
    const std::string told = "Toast msg ---> " + textOf(lang, "str_store_moved_aside");
    ASSERT_EQ(run(Script().wait(0.5f).shot(shotPath("menu_" + lang + ".png")).quit(), lang), 0);
    EXPECT_EQ(logCount(told), 1);
    EXPECT_TRUE(logged("moved it aside"));
    // The damaged file is kept beside the fresh store, and the next start has nothing to tell.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        aside += entry.path().filename().string().find(".broken-") != std::string::npos;
    EXPECT_EQ(aside, 1);
    ASSERT_EQ(run(Script().wait(0.5f).quit(), lang), 0);
    EXPECT_FALSE(logged("Toast msg"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreNoticesTest,
                         ::testing::Values("zh", "en", "ru", "de", "ko"));

}  // namespace
}  // namespace screens_testing
