// The strings files: one per language, each a dictionary holding every text key the game uses.
#include <regex>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

std::set<std::string> wantedKeys() {
    std::vector<std::string> table = allTextKeys();
    std::set<std::string> keys(table.begin(), table.end());
    for (const std::string& key : matchesInSources(std::regex("\"(str_[a-z0-9_]*[a-z0-9])\""))) {
        keys.insert(key);
    }
    return keys;
}

TEST(StringsTest, EveryLanguageHasEveryKey) {
    const std::set<std::string> keys = wantedKeys();
    for (const std::string& lang : kLanguages) {
        const std::string file = "strings/gameinfo_" + lang + ".plist";
        const rt::ValueMap texts = readPlist(file);
        ASSERT_FALSE(texts.empty()) << file << " is missing or unreadable";
        for (const std::string& key : keys) {
            auto it = texts.find(key);
            if (it == texts.end()) {
                ADD_FAILURE() << file << " lacks " << key;
                continue;
            }
            EXPECT_EQ(it->second.getType(), rt::Value::Type::STRING) << file << " " << key;
            EXPECT_FALSE(it->second.asString().empty()) << file << " " << key;
        }
    }
}

// Line breaks and tabs are written as a backslash and "#"; a raw one in a file means the text
// was written by hand without the encoding.
TEST(StringsTest, TextsUseTheLineBreakEncoding) {
    for (const std::string& lang : kLanguages) {
        for (const auto& [key, value] : readPlist("strings/gameinfo_" + lang + ".plist")) {
            const std::string text = value.asString();
            EXPECT_EQ(text.find_first_of("\n\t\r"), std::string::npos) << lang << " " << key;
        }
    }
}

// Messages shown in dialogs break where the text says; the game-over titles and the board's
// announcements are single lines.
TEST(StringsTest, TitlesAndAnnouncementsAreSingleLines) {
    for (const std::string& lang : kLanguages) {
        const rt::ValueMap texts = readPlist("strings/gameinfo_" + lang + ".plist");
        for (const char* key : {"str_win", "str_lost", "str_draw", "str_red_win", "str_black_win",
                                "str_check", "str_kill", "str_eat", "str_title"}) {
            auto it = texts.find(key);
            ASSERT_NE(it, texts.end()) << lang << " " << key;
            EXPECT_EQ(it->second.asString().find('\\'), std::string::npos) << lang << " " << key;
        }
    }
}

}  // namespace
}  // namespace assets_test
