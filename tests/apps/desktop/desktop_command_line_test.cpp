// The desktop program's command line and first start: missing assets, languages, the version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

class DesktopCommandLineTest : public GameRunTest {
  protected:
    // Runs the game with the arguments (and environment assignments in front); its exit status
    // and everything it printed.
    int runGame(const std::string& arguments, const std::string& environment = "") {
        const std::string outputPath = shotPath("output.txt");
        const std::string command = environment + " " + gameCommand() + " --data '" + dataFolder() +
                                    "' " + arguments + " > '" + outputPath + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(outputPath);
        std::ostringstream text;
        text << in.rdbuf();
        output_ = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output_;
};

// A game without its pictures and fonts would open a blank window: it says where it looked.
TEST_F(DesktopCommandLineTest, WithoutItsAssetsTheGameSaysWhereItLookedAndFails) {
    const std::string empty = shotPath("");
    EXPECT_EQ(runGame("--headless", "DEDOVID_ASSETS='" + empty + "'"), 1);
    EXPECT_EQ(output_, "dedovid: no game assets in " + empty +
                           " (res/dedovid.plist is missing); build them with scripts/build or "
                           "name the folder with --assets DIR\n");

    // A copy of the committed assets lacks the fonts the build adds.
    std::filesystem::create_directories(empty + "res");
    for (const char* name : {"res/dedovid.plist", "res/dedovid.png", "strings/gameinfo_en.plist"}) {
        std::filesystem::create_directories(std::filesystem::path(empty + name).parent_path());
        std::ofstream(empty + name) << "x";
    }
    EXPECT_EQ(runGame("--headless", "DEDOVID_ASSETS='" + empty + "'"), 1);
    EXPECT_NE(output_.find("(fonts/font_opposans.ttf is missing)"), std::string::npos) << output_;
}

TEST_F(DesktopCommandLineTest, AnUnknownLanguageListsTheLanguages) {
    EXPECT_EQ(runGame("--headless --lang xx"), 2);
    EXPECT_EQ(output_,
              "dedovid: no language 'xx'; the game speaks de, en, fr, it, ja, ko, ru, zh\n");
    // A locale names its language.
    EXPECT_EQ(runGame("--headless --lang ru_RU.UTF-8"), 0) << output_;
}

TEST_F(DesktopCommandLineTest, VersionNamesTheCommit) {
    EXPECT_EQ(runGame("--version"), 0);
    EXPECT_TRUE(std::regex_match(
        output_, std::regex("dedovid [0-9]+\\.[0-9]+ \\(commit ([0-9a-f]+(-dirty)?|unknown)\\)\n")))
        << output_;
}

// An empty value would quietly mean the default (the player's own data folder, say).
TEST_F(DesktopCommandLineTest, EmptyValuesAreRefused) {
    for (const char* option : {"--data", "--script", "--assets"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(runGame(std::string("--headless ") + option + " ''"), 2);
        EXPECT_EQ(output_.rfind(
                      std::string("dedovid: ") + option + " wants a value, not an empty one", 0),
                  0u)
            << output_;
    }
}

// An assets folder named relative to the working folder is found, and so is every file in it.
TEST_F(DesktopCommandLineTest, ARelativeAssetsFolderWorks) {
    const std::string build = std::filesystem::path(DEDOVID_GAME).parent_path().parent_path();
    hostSettings("splash = off\n");
    std::ofstream(shotPath("script.txt"))
        << "wait 0.3\nshot " << shotPath("menu.png") << "\nquit\n";
    EXPECT_EQ(runGame("--headless --assets assets --script '" + shotPath("script.txt") + "'",
                      "cd '" + build + "' &&"),
              0)
        << output_;
    EXPECT_EQ(output_.find("no file"), std::string::npos) << output_;
    EXPECT_EQ(runGame("--headless --script '" + shotPath("script.txt") + "'",
                      "cd '" + build + "' && DEDOVID_ASSETS=assets"),
              0)
        << output_;
    EXPECT_EQ(output_.find("no file"), std::string::npos) << output_;
}

}  // namespace
}  // namespace screens_testing
