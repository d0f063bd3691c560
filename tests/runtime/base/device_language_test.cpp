// The device language from the locale environment and the override.
#include "runtime/base/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rt {
namespace {

// Checks how the language code follows from the three locale variables and the override. Before
// each test the fixture saves and unsets the variables, so the machine's own locale has no say;
// afterwards it puts them back and clears the override, which would otherwise reach later tests.
// The tests change one setting at a time and ask again, so the answer must follow the current
// settings.
class DeviceLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved.push_back(value ? value : "");
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            // A variable that was set but empty comes back unset, as the saved text is the same
            // for both.
            if (saved[i].empty()) {
                unsetenv(kNames[i]);
            } else {
                setenv(kNames[i], saved[i].c_str(), 1);
            }
        }
        setDeviceLanguageOverride("");
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved;
};

// The part before the first separator counts, in lower case: JA_JP gives ja. C, POSIX, fil and 1x
// are not two-letter codes and give en.
TEST_F(DeviceLanguageTest, LocaleFormsGiveTheirLanguage) {
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"fr_FR", "fr"},  {"de", "de"}, {"pt-BR", "pt"},
        {"sr_RS@latin", "sr"}, {"JA_JP", "ja"},  {"C", "en"},  {"POSIX", "en"},
        {"C.UTF-8", "en"},     {"fil_PH", "en"}, {"1x", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        setenv("LANG", c.locale, 1);
        EXPECT_EQ(getDeviceLanguageCode(), c.code);
    }
}

TEST_F(DeviceLanguageTest, PrecedenceIsOverrideThenLcAllThenLcMessagesThenLang) {
    EXPECT_EQ(getDeviceLanguageCode(), "en");
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(getDeviceLanguageCode(), "ru");
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    EXPECT_EQ(getDeviceLanguageCode(), "ko");
    setenv("LC_ALL", "", 1);  // empty means unset
    EXPECT_EQ(getDeviceLanguageCode(), "ko");
    setenv("LC_ALL", "it_IT.UTF-8", 1);
    EXPECT_EQ(getDeviceLanguageCode(), "it");
    setDeviceLanguageOverride("ja");
    EXPECT_EQ(getDeviceLanguageCode(), "ja");
    setDeviceLanguageOverride("");
    EXPECT_EQ(getDeviceLanguageCode(), "it");
}

}  // namespace
}  // namespace rt
