// TzTools: number and time formatting, splitting, and the translation-sheet converter.
#include "services/tz_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "services/tz_text_manager.h"
#include "tests/services/scratch_folders.h"
#include "tests/singletons.h"

namespace {

using Pieces = std::vector<std::string>;

// Calls the static TzTools functions directly and compares their results with literal values. The
// sheet converter also needs surroundings, which the fixture supplies: a scratch folder with a
// Chinese string table, a forced device language and a released TzTextManager. The converter takes
// its keys from those loaded texts and writes its files to the scratch data folder, where the
// tests read them back.
TEST(TzToolsTest, FormatsNumbers) {
    EXPECT_EQ(TzTools::tzIntToStr(0), "0");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not be an int expression.
    EXPECT_EQ(TzTools::tzIntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(TzTools::tzFloatToStr(3.14159f, 2), "3.14");
    EXPECT_EQ(TzTools::tzFloatToStr(2.5f, 0), "2");  // round half to even, as printf does
    EXPECT_EQ(TzTools::tzFloatToStr(-0.125f, 3), "-0.125");
    // A result beyond the 64-byte buffer is cut to 63 characters.
    EXPECT_EQ(TzTools::tzFloatToStr(1.0f, 80).size(), 63u);
    // FLT_MAX-sized values still fit: 39 digits, the point and 2 decimals make 42 characters,
    // under the limit of 63.
    EXPECT_EQ(TzTools::tzFloatToStr(3.4e38f, 2).size(), 42u);
}

TEST(TzToolsTest, FormatsTimeWithHoursFromOneHourOn) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The cases sit on both sides of each carry: 3599 is the last time without hours and 3600 the
    // first with them. 360000 s is 100 hours, so hours neither wrap at a day nor stop at two
    // digits.
    const Case cases[] = {{0, "00:00"},        {59, "00:59"},        {61, "01:01"},
                          {3599, "59:59"},     {3600, "01:00:00"},   {3661, "01:01:01"},
                          {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(TzTools::tzTimeToStr(c.seconds), c.text) << c.seconds;
}

TEST(TzToolsTest, ConvertsDegreesToRadians) {
    EXPECT_FLOAT_EQ(TzTools::tzAngleToRadian(180.0f), 3.1415927f);
    EXPECT_FLOAT_EQ(TzTools::tzAngleToRadian(-90.0f), -1.5707964f);
    EXPECT_EQ(TzTools::tzAngleToRadian(0.0f), 0.0f);
}

TEST(TzToolsTest, SplitKeepsInnerAndLeadingEmptyPiecesButNoTrailingOne) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    // A lone separator gives one empty piece, the leading one, while an empty text gives none. In
    // "a:::b" the leftmost "::" is taken, which leaves the third colon with the b.
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {",", ",", {""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a::b::", "::", {"a", "b"}},
        {"a:::b", "::", {"a", ":b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TzTools::tzSplit(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    }
}

class TzGameInfoHandleTest : public ::testing::Test {
  protected:
    TzGameInfoHandleTest() : folders("tz_game_info_test") {
        rt::setDeviceLanguageOverride("zh_CN");
        folders.writeStrings("strings/gameinfo_zh.plist",
                             {{"str_ok", "确定"}, {"str_cancel", "取消"}, {"str_undo", "悔棋"}});
        TzTextManager::releaseInstance();
    }
    // The body runs before the folders member is destroyed, so the singletons are released while
    // the scratch folder object still exists. Clearing the log handler matters because a test's
    // handler holds a reference to a local vector.
    ~TzGameInfoHandleTest() override {
        singletons::resetServices();
        rt::setDeviceLanguageOverride("");
        rt::setLogHandler(nullptr);
    }

    rt::ValueMap written(const std::string& name) const {
        return rt::FileUtils::getInstance().getValueMapFromFile(folders.dataFolder() + name);
    }

    ScratchFolders folders;
};

TEST_F(TzGameInfoHandleTest, WritesOneLanguageFilePerColumnKeyedByTheLoadedTexts) {
    folders.writeAsset("sheet.csv",
                       "确定,OK-ja,OK-ko,OK-de,OK-fr,OK-ru,OK-it,ignored\n"
                       "\n"
                       ",no,first,column\n"
                       "未知,unknown\n"
                       "取消,Cancel-ja,Cancel-ko\n");
    std::vector<std::string> lines;
    rt::setLogHandler([&lines](const std::string& line) { lines.push_back(line); });
    TzTools::tzGameInfoHandle("sheet.csv");
    rt::setLogHandler(nullptr);

    // Only the text that matches no loaded string is logged. The blank line and the row with an
    // empty first cell pass silently.
    EXPECT_EQ(lines, (std::vector<std::string>{"------>未知"}));
    const char* files[] = {"gameinfo_zh.plist", "gameinfo_ja.plist", "gameinfo_ko.plist",
                           "gameinfo_de.plist", "gameinfo_fr.plist", "gameinfo_ru.plist",
                           "gameinfo_it.plist"};
    const char* ok[] = {"确定", "OK-ja", "OK-ko", "OK-de", "OK-fr", "OK-ru", "OK-it"};
    for (int column = 0; column < 7; ++column) {
        rt::ValueMap map = written(files[column]);
        EXPECT_EQ(map["str_ok"].asString(), ok[column]) << files[column];
        // str_undo is among the loaded texts but has no row in the sheet, so it must not be
        // carried over into any output.
        EXPECT_EQ(map.count("str_undo"), 0u) << files[column];
        // The short "取消" row reaches only the columns it has.
        EXPECT_EQ(map.count("str_cancel"), column < 3 ? 1u : 0u) << files[column];
    }
    EXPECT_EQ(written("gameinfo_ja.plist")["str_cancel"].asString(), "Cancel-ja");
    // The file is read afresh here, so the count of 2 (str_ok and str_cancel) cannot include keys
    // added by operator[] on an earlier map.
    EXPECT_EQ(written("gameinfo_zh.plist").size(), 2u);
}

TEST_F(TzGameInfoHandleTest, MissingSheetWritesNothing) {
    TzTools::tzGameInfoHandle("no_such_sheet.csv");
    EXPECT_FALSE(
        rt::FileUtils::getInstance().isFileExist(folders.dataFolder() + "gameinfo_zh.plist"));
}

}  // namespace
