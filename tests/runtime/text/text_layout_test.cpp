// Line breaking: hard breaks, wrapping at spaces, CJK breaks between characters, punctuation rules.
#include "runtime/text/text_layout.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Every character is one unit wide, whatever its byte length.
float countCharacters(std::string_view text) {
    float width = 0;
    for (unsigned char c : text) {
        // In UTF-8 every byte after the first of a character has the form 10xxxxxx. Skipping those
        // counts characters, so 中 with its three bytes adds 1.
        if ((c & 0xC0) != 0x80) width += 1;
    }
    return width;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; a maxWidth of 0 means no limit.
struct BreakCase {
    const char* name;
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
};

class TextLayoutBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreakTest, BreaksAsExpected) {
    const BreakCase& c = GetParam();
    // The width function is passed in, so breaking is checked here without a font.
    EXPECT_EQ(TextLayout::breakLines(c.text, c.maxWidth, countCharacters), c.lines);
}

// Spaces at a break belong to neither line: within 10, "the quick" takes 9 and the space after it
// is gone. Punctuation can pull a character down: at limit 4 the comma after 抵制不良 would start a
// line, so 良 moves with it and the lines hold 3 and 4 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBreakTest,
    testing::Values(
        BreakCase{"NoLimitKeepsOneLine", "the quick brown fox", 0, {"the quick brown fox"}},
        BreakCase{"NewlinesAlwaysBreak", "ab\n\ncd", 0, {"ab", "", "cd"}},
        BreakCase{"EmptyTextIsOneEmptyLine", "", 5, {""}},
        BreakCase{"EnglishWrapsAtSpaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
        BreakCase{"SpaceRunsAreDroppedAtBreaks", "one   two", 4, {"one", "two"}},
        BreakCase{"ExactFitStaysOnOneLine", "abc def", 7, {"abc def"}},
        BreakCase{"LongWordIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        BreakCase{"NarrowerThanOneCharacterKeepsOnePerLine", "中国", 0.5f, {"中", "国"}},
        BreakCase{"ChineseBreaksBetweenCharacters",
                  "抵制不良游戏拒绝盗版",
                  4,
                  {"抵制不良", "游戏拒绝", "盗版"}},
        BreakCase{
            "ClosingPunctuationNeverStartsALine", "抵制不良，拒绝", 4, {"抵制不", "良，拒绝"}},
        BreakCase{"OpeningPunctuationNeverEndsALine", "马跳《潭溪》", 3, {"马跳", "《潭", "溪》"}},
        BreakCase{"MixedScriptsBreakAtTheScriptBoundary", "象棋play", 4, {"象棋", "play"}},
        BreakCase{"KoreanWrapsAtSpaces",
                  "영상을 보고 받으시겠습니까?",
                  8,
                  {"영상을 보고", "받으시겠습니까?"}},
        BreakCase{"ALongKoreanWordIsCut", "받으시겠습니까", 4, {"받으시겠", "습니까"}},
        BreakCase{"EachParagraphWrapsOnItsOwn", "aa bb\ncc dd", 3, {"aa", "bb", "cc", "dd"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, EveryWrappedLineHonoursTheLimit) {
    const std::string text =
        "Endgame puzzles 残局 hold 103 positions, 每一个都可以 played any time.";
    // The longest word, "positions,", has 10 characters, so limits 3 and 7 force cuts inside words
    // while 12 and 20 let each word stay whole.
    for (float limit : {3.0f, 7.0f, 12.0f, 20.0f}) {
        for (const std::string& line : TextLayout::breakLines(text, limit, countCharacters)) {
            EXPECT_LE(countCharacters(line), limit) << "'" << line << "' at limit " << limit;
        }
    }
}

TEST(TextLayoutTest, MalformedBytesDoNotStopWrapping) {
    // Neither 0xff nor 0xfe can occur in valid UTF-8. The literal is split because a hex escape
    // takes in all hex digits after it, and c and d are hex digits.
    const std::string text =
        "ab\xff\xfe"
        "cd";
    const auto lines = TextLayout::breakLines(text, 2, countCharacters);
    std::string joined;
    for (const auto& line : lines) joined += line;
    // The text has no spaces or newlines to drop at breaks, so joining the lines must give back
    // each byte, the malformed ones included.
    EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace rt
