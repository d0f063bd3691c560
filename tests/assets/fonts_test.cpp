// The staged fonts: single fonts (not collections) that draw every character of every text.
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <regex>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

// Texts the screens write themselves, outside the strings files.
const std::vector<std::string> kFixedTexts = {"8+",
                                              "CADPA",
                                              "适龄提示",
                                              "健康游戏忠告",
                                              "抵制不良游戏，拒绝盗版游戏。",
                                              "注意自我保护，谨防受骗上当。",
                                              "适度游戏益脑，沉迷游戏伤身。",
                                              "合理安排时间，享受健康生活。",
                                              "00:00 0123456789",
                                              "AD",
                                              "帅仕相马车炮兵将士象馬車砲卒"};

// Every text the fonts must draw: the strings files, the fixed texts and the puzzle names of
// the model's catalogue (quoted texts with characters beyond ASCII).
std::vector<std::string> allTexts() {
    std::vector<std::string> texts = kFixedTexts;
    for (const std::string& lang : kLanguages) {
        for (const auto& [key, value] : readPlist("strings/gameinfo_" + lang + ".plist")) {
            texts.push_back(value.asString());
        }
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("model", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find("puzzle") == std::string::npos) continue;
        const std::string source = readFile(entry.path().string());
        static const std::regex quoted("\"([^\"\\\\]*[\\x80-\\xff][^\"\\\\]*)\"");
        for (std::sregex_iterator m(source.begin(), source.end(), quoted), end; m != end; ++m) {
            texts.push_back((*m)[1].str());
        }
    }
    return texts;
}

class FontsTest : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontsTest, IsOneFontAndDrawsEveryText) {
    const std::string path = assetPath(GetParam());
    const std::string head = readFile(path).substr(0, 4);
    ASSERT_EQ(head.size(), 4u) << path << " is missing";
    // A collection would open as its first face, which is not the one chosen.
    EXPECT_TRUE(head == std::string("\0\1\0\0", 4) || head == "OTTO" || head == "true")
        << path << " is not a single TrueType or OpenType font";
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(path.c_str(), 24),
                                                        TTF_CloseFont);
    ASSERT_TRUE(font) << TTF_GetError();
    std::set<char32_t> missing;
    for (const std::string& text : allTexts()) {
        for (char32_t cp : codePoints(text)) {
            if (cp == '\\' || cp == '#' || cp == ' ' || cp == 0xA0) continue;  // break, tab, spaces
            if (!TTF_GlyphIsProvided32(font.get(), Uint32(cp))) missing.insert(cp);
        }
    }
    for (char32_t cp : missing) ADD_FAILURE() << GetParam() << " lacks U+" << std::hex << int(cp);
}

INSTANTIATE_TEST_SUITE_P(Staged, FontsTest,
                         ::testing::Values("fonts/font_opposans.ttf", "fonts/font.ttf"));

}  // namespace
}  // namespace assets_test
