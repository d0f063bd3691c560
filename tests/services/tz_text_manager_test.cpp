// The text manager: language file choice and fallback, the text replacements, key lookups.
#include "services/tz_text_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/base/device_language.h"
#include "runtime/base/log.h"
#include "tests/services/scratch_folders.h"
#include "tests/singletons.h"

namespace {

// Checks how the text manager chooses a strings file, converts the texts in it and finds them
// again by key or by text. A test first writes its property lists into the scratch assets folder;
// loadFor() then sets the device locale and creates a manager that loads them. That order matters,
// because a living manager does not notice later changes to the files. The destructor resets the
// services and clears the locale override, which would otherwise reach the next test.
class TzTextManagerTest : public ::testing::Test {
  protected:
    TzTextManagerTest() : folders("tz_text_manager_test") {}
    ~TzTextManagerTest() override {
        singletons::resetServices();
        rt::setDeviceLanguageOverride("");
    }

    // A fresh manager loaded on a device with that locale.
    TzTextManager* loadFor(const std::string& locale) {
        rt::setDeviceLanguageOverride(locale);
        // Released after the locale is set, so that the new instance chooses its file by it. A
        // pointer from an earlier loadFor() is invalid from here on.
        TzTextManager::releaseInstance();
        return TzTextManager::getInstance();
    }

    ScratchFolders folders;
};

TEST_F(TzTextManagerTest, ChoosesTheLanguageFileAndFallsBackToEnglish) {
    // No case below expects "base", so the file without a language tag is not the fallback.
    folders.writeStrings("strings/gameinfo.plist", {{"str_title", "base"}});
    folders.writeStrings("strings/gameinfo_en.plist", {{"str_title", "english"}});
    folders.writeStrings("strings/gameinfo_zh.plist", {{"str_title", "中文"}});
    folders.writeStrings("strings/gameinfo_fr.plist", {{"str_title", "français"}});
    folders.writeStrings("strings/gameinfo_ru.plist", {{"str_title", "русский"}});
    folders.writeStrings("strings/gameinfo_es.plist", {{"str_title", "español"}});

    struct Case {
        const char* locale;
        const char* title;
    };
    // The language part decides: "ru" works without a country, and "zh_CN.UTF-8" with a country
    // and an encoding.
    const Case cases[] = {
        {"zh_CN.UTF-8", "中文"},
        {"fr_FR.UTF-8", "français"},
        {"ru", "русский"},
        {"es_ES.UTF-8", "english"},  // Spanish has no file of its own, even when one exists
        {"nl_NL", "english"},
        {"en_US.UTF-8", "english"},
        {"ja_JP.UTF-8", "english"},  // Japanese is chosen but its file is missing
        {"C", "english"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadFor(c.locale)->getStringByName("str_title"), c.title) << c.locale;
    }
}

TEST_F(TzTextManagerTest, WithoutAnyStringsFileEveryLookupIsEmpty) {
    rt::setLogHandler([](const std::string&) {});
    TzTextManager* texts = loadFor("de_DE");
    rt::setLogHandler(nullptr);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->getStringByName("str_title"), "");
    EXPECT_EQ(texts->getStringKey(""), "");
}

TEST_F(TzTextManagerTest, BackslashBecomesLineFeedAndHashBecomesTab) {
    // In the literals "\\" is a single backslash, so "\\\\##x" holds two backslashes and two
    // hashes and becomes two line feeds and two tabs.
    folders.writeStrings("strings/gameinfo_en.plist",
                         {{"str_mixed", "A\\B#C"}, {"str_many", "\\\\##x"}, {"str_plain", "ok"}});
    TzTextManager* texts = loadFor("en");
    EXPECT_EQ(texts->getStringByName("str_mixed"), "A\nB\tC");
    EXPECT_EQ(texts->getStringByName("str_many"), "\n\n\t\tx");
    EXPECT_EQ(texts->getStringByName("str_plain"), "ok");
    EXPECT_EQ(texts->getStringByName("str_missing"), "");
}

TEST_F(TzTextManagerTest, StringKeyIsTheFirstKeyInByteOrderWithThatText) {
    // The three keys with the same text are written in the order b, a, B, so neither the first nor
    // the last in the file is the expected one.
    folders.writeStrings("strings/gameinfo_en.plist", {{"str_ok", "OK"},
                                                       {"str_b", "same"},
                                                       {"str_a", "same"},
                                                       {"str_B", "same"},
                                                       {"str_lines", "a\\b"}});
    TzTextManager* texts = loadFor("en");
    EXPECT_EQ(texts->getStringKey("same"), "str_B");  // upper case sorts first
    EXPECT_EQ(texts->getStringKey("OK"), "str_ok");
    EXPECT_EQ(texts->getStringKey("a\nb"), "str_lines");  // matched against the loaded text
    // The comparison respects case: the stored text is "OK".
    EXPECT_EQ(texts->getStringKey("ok"), "");
}

TEST_F(TzTextManagerTest, LocalImageCarriesTheEnglishTagExceptOnChineseDevices) {
    TzTextManager* texts = loadFor("en_GB");
    // The tag goes in front of the extension, and a directory in the name is kept.
    EXPECT_EQ(texts->getLocalImg("bg.png"), "bg_en.png");
    EXPECT_EQ(texts->getLocalImg("res/title.jpg"), "res/title_en.jpg");
    EXPECT_EQ(texts->getLocalImg("a"), "_ena");  // too short for an extension: no overrun
    // The manager is not loaded again: getLocalImg follows the device language at the time of the
    // call, not the one its texts were chosen by.
    rt::setDeviceLanguageOverride("zh_TW");
    EXPECT_EQ(texts->getLocalImg("bg.png"), "bg.png");
}

TEST(TzTextManagerReplaceAllTest, ReplacesLeftToRightWithoutSearchingInsertedText) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // In "aaa" the pair at the front becomes "b" and the search goes on behind it, where a single
    // "a" is left: "ba". In the last case the replacement contains the pattern, so a search
    // through inserted text would not end.
    const Case cases[] = {
        {"aba", "a", "aa", "aabaa"}, {"aaa", "aa", "b", "ba"}, {"abc", "x", "y", "abc"},
        {"a-b-c", "-", "", "abc"},   {"", "a", "b", ""},       {"xx", "x", "yx", "yxyx"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        TzTextManager::replaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " " << c.pattern << " -> " << c.replacement;
    }
}

TEST_F(TzTextManagerTest, PrintAllStringLogsEveryTextInKeyOrder) {
    folders.writeStrings("strings/gameinfo_en.plist",
                         {{"str_b", "second"}, {"str_a", "first"}, {"str_c", "third"}});
    TzTextManager* texts = loadFor("en");
    std::vector<std::string> lines;
    // Installed after loading, so that messages from the load are not collected.
    rt::setLogHandler([&lines](const std::string& line) { lines.push_back(line); });
    texts->printAllString();
    // The handler refers to the local vector, so it is removed before that goes out of scope.
    rt::setLogHandler(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TzTextManagerTest, InstanceIsLoadedOnceUntilReleased) {
    folders.writeStrings("strings/gameinfo_en.plist", {{"str_title", "old"}});
    TzTextManager* texts = loadFor("en");
    // Replaces the file under a loaded manager, which keeps the texts it has already read.
    folders.writeStrings("strings/gameinfo_en.plist", {{"str_title", "new"}});
    EXPECT_EQ(TzTextManager::getInstance(), texts);
    EXPECT_EQ(TzTextManager::getInstance()->getStringByName("str_title"), "old");
    // From here on the old pointer must not be used, so the last check asks for the instance
    // again.
    TzTextManager::releaseInstance();
    EXPECT_EQ(TzTextManager::getInstance()->getStringByName("str_title"), "new");
}

}  // namespace
