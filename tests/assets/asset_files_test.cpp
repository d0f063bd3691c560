// Every asset file the game's sources name by path is in the staged assets folder.
#include <regex>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

TEST(AssetFilesTest, EveryPathTheSourcesNameIsStaged) {
    std::set<std::string> paths(kPictures.begin(), kPictures.end());
    paths.insert(kSounds.begin(), kSounds.end());
    for (const char* fixed :
         {"res/dedovid.plist", "res/dedovid.png", "fonts/font_opposans.ttf", "fonts/font.ttf"}) {
        paths.insert(fixed);
    }
    for (const std::string& lang : kLanguages) paths.insert("strings/gameinfo_" + lang + ".plist");
    for (const std::string& path : matchesInSources(
             std::regex("\"((?:res|sound|fonts|strings)/[A-Za-z0-9_/]+\\.[a-z0-9]+)\""))) {
        // The text manager starts from this name and always reads a language's file instead.
        if (path == "strings/gameinfo.plist") continue;
        paths.insert(path);
    }
    for (const std::string& path : paths) {
        EXPECT_FALSE(readFile(assetPath(path)).empty()) << "not staged: " << path;
    }
}

}  // namespace
}  // namespace assets_test
