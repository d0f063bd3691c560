// QmTools: the encoder and the cipher, UTF-8 lengths, time strings and the small geometric tests.
#include "services/qm_tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the static helpers of QmTools with hand-worked values, random round trips and inputs at
// the edge of what each helper takes. The codec tests go through encode(), which passes the bytes
// with their size, so a zero byte inside the data does not end it. Expected text is put together
// from getEncodingAlphabet(), so these tests hold for any order of the 64 characters. The cipher
// tests work out the expected digits from the Key table and then feed the digits back through
// qmDecrypt.
std::string encode(const std::string& bytes) {
    return QmTools::qmEncodeData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
}

TEST(QmToolsCodecTest, AlphabetHasSixtyFourDistinctPrintableCharactersWithoutPadding) {
    const std::string& alphabet = QmTools::getEncodingAlphabet();
    ASSERT_EQ(alphabet.size(), 64u);
    // A set drops duplicates, so its size is 64 only if no character serves two values; a repeated
    // one would make decoding ambiguous.
    EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()).size(), 64u);
    for (char c : alphabet) {
        // Rejects the space, control characters and DEL. Bytes from 0x80 fail the first half where
        // char is signed and the second half where it is unsigned.
        EXPECT_TRUE(c > ' ' && c < 127) << int(c);
        EXPECT_NE(c, '=');
    }
}

TEST(QmToolsCodecTest, EncodesEachSixBitValueWithItsAlphabetCharacter) {
    // The first input below begins with a zero byte, so it needs the explicit length 3: built from
    // the pointer alone, the string would be empty.
    const std::string& a = QmTools::getEncodingAlphabet();
    // 0x00 0x10 0x83 is 000000 000001 000010 000011.
    EXPECT_EQ(encode(std::string("\x00\x10\x83", 3)), std::string() + a[0] + a[1] + a[2] + a[3]);
    // 0xFF 0xFF 0xFF is four times 63.
    EXPECT_EQ(encode("\xFF\xFF\xFF"), std::string(4, a[63]));
}

TEST(QmToolsCodecTest, PadsShortGroupsWithEqualsSigns) {
    const std::string& a = QmTools::getEncodingAlphabet();
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(QmTools::qmEncodeData(nullptr, 0), "");
    // 'M' = 010011 01(0000): one byte gives two characters and "==".
    EXPECT_EQ(encode("M"), std::string() + a[19] + a[16] + "==");
    // "Ma" = 010011 010110 0001(00): two bytes give three characters and "=".
    EXPECT_EQ(encode("Ma"), std::string() + a[19] + a[22] + a[4] + "=");
    // Three bytes are 24 bits, which fill four characters of six bits exactly, so nothing is left
    // to pad.
    EXPECT_EQ(encode("Man").size(), 4u);
    EXPECT_EQ(encode("Man").find('='), std::string::npos);
    // The fourth byte opens a second group: character 4 carries its upper six bits, 30, character
    // 5 the remaining two, and 6 and 7 are padding.
    EXPECT_EQ(encode("Many").substr(4, 1), std::string(1, a[30]));  // 'y' = 011110 01...
    EXPECT_EQ(encode("Many").substr(6), "==");
}

TEST(QmToolsCodecTest, DecodeReturnsEveryRandomByteString) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20261223);
    for (int length = 0; length < 200; ++length) {
        for (int round = 0; round < 5; ++round) {
            std::string bytes(static_cast<std::size_t>(length), '\0');
            for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
            std::string text = encode(bytes);
            // Integer division rounds up to whole groups of three: length 4 gives (4 + 2) / 3 * 4
            // = 8, and length 0 gives 2 / 3 * 4 = 0.
            ASSERT_EQ(text.size(), static_cast<std::size_t>((length + 2) / 3 * 4));
            ASSERT_EQ(QmTools::qmDecodeData(text), bytes) << "length " << length;
        }
    }
}

TEST(QmToolsCodecTest, DecodeStopsAtPaddingOrForeignCharacters) {
    // Six bytes give eight characters without padding, so the cuts below fall at known places:
    // characters 0 to 3 hold "abc" and 4 to 7 hold "def".
    std::string text = encode("abcdef");
    EXPECT_EQ(QmTools::qmDecodeData(text + "=" + encode("xyz")), "abcdef");
    // A line feed is not skipped, so text wrapped into lines must be joined before it is decoded.
    EXPECT_EQ(QmTools::qmDecodeData(text.substr(0, 4) + "\n" + text.substr(4)), "abc");
    EXPECT_EQ(QmTools::qmDecodeData(text.substr(0, 4) + "\xE4" + text.substr(4)), "abc");
    // Leftover characters: one gives nothing, two give a byte, three give two.
    EXPECT_EQ(QmTools::qmDecodeData(text.substr(0, 5)), "abc");
    // Two leftover characters carry 12 bits, one byte and four spare bits; three carry 18, two
    // bytes and two spare bits.
    EXPECT_EQ(QmTools::qmDecodeData(text.substr(0, 6)), "abcd");
    EXPECT_EQ(QmTools::qmDecodeData(text.substr(0, 7)), "abcde");
    EXPECT_EQ(QmTools::qmDecodeData(""), "");
    EXPECT_EQ(QmTools::qmDecodeData("===="), "");
}

// The cipher writes byte plus key with at least four places, and a larger sum is not cut. A signed
// byte runs from -128 to 127, so a key outside these bounds could give five characters and shift
// each group that qmDecrypt reads after it.
TEST(QmToolsCipherTest, EveryKeyKeepsEveryByteWithinFourCharacters) {
    for (int32_t key : Key) {
        EXPECT_GE(key - 128, -999);
        EXPECT_LE(key + 127, 9999);
    }
}

TEST(QmToolsCipherTest, EncryptWritesFourDigitsPerByteAndDecryptReadsThemBack) {
    // Every byte value but the terminator, at every position of the 24-value key cycle and more.
    std::string text;
    // The 255 bytes go through the 24 keys ten times and then through 15 of them again.
    for (int i = 1; i < 256; ++i) text += static_cast<char>(i);
    // Filled with 'x' so that the terminator strlen finds was written by qmEncrypt and was not
    // there before.
    std::vector<char> digits(4 * text.size() + 1, 'x');
    QmTools::qmEncrypt(text.c_str(), digits.data());
    ASSERT_EQ(std::strlen(digits.data()), 4 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char expected[8];
        // The byte counts as signed on every platform: 200 is -56 before the key is added. A minus
        // sign takes one of the four places, so -5 would be "-005".
        std::snprintf(expected, sizeof expected, "%04d",
                      static_cast<signed char>(text[i]) + Key[i % 24]);
        ASSERT_EQ(std::string(digits.data() + 4 * i, 4), expected) << i;
    }
    std::vector<char> back(text.size() + 1, 'x');
    QmTools::qmDecrypt(digits.data(), back.data());
    EXPECT_EQ(std::string(back.data()), text);
}

TEST(QmToolsCipherTest, DecryptIgnoresAnIncompleteLastGroup) {
    char digits[16];
    QmTools::qmEncrypt("hi", digits);
    // Ten characters: two full groups and half of a third.
    std::string withTail = std::string(digits) + "12";
    char back[4] = {'x', 'x', 'x', 'x'};
    QmTools::qmDecrypt(withTail.c_str(), back);
    EXPECT_STREQ(back, "hi");
    // One char is enough for both results below, because nothing but the terminator is written.
    char empty[1] = {'x'};
    QmTools::qmEncrypt("", empty);
    EXPECT_STREQ(empty, "");
    QmTools::qmDecrypt("123", empty);
    EXPECT_STREQ(empty, "");
}

TEST(QmToolsTextTest, CountsCodePointsAndDisplayWidth) {
    struct Case {
        const char* text;
        int codePoints;
        int width;
    };
    // Each Chinese character counts as one code point and two columns, so the third case has 2 + 3
    // = 5 code points and 2 * 2 + 3 = 7 columns.
    const Case cases[] = {
        {"", 0, 0},     {"abc", 3, 3},      {"中文abc", 5, 7},
        {"a中b", 3, 4}, {"\xE4\xB8", 1, 2},  // a cut wide character: the skip stops at the
                                             // terminator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QmTools::qmGetStrLen(c.text), c.codePoints) << c.text;
        EXPECT_EQ(QmTools::qmGetCHStrLen(c.text), c.width) << c.text;
    }
}

TEST(QmToolsTextTest, FormatsIntegersAndTimes) {
    EXPECT_EQ(QmTools::qmIntToStr(-42), "-42");
    // The value is split at 1000 and its rest cut to two digits: 12345 gives 12 and 345, shown as
    // 34. Nothing is rounded up, so 5 shows as 00 and 999 as 99.
    EXPECT_EQ(QmTools::qmGetTimeString(12345), "12'34''");
    EXPECT_EQ(QmTools::qmGetTimeString(5), "00'00''");
    EXPECT_EQ(QmTools::qmGetTimeString(61999), "61'99''");
    EXPECT_EQ(QmTools::secondToStr(59), "00:59");
    EXPECT_EQ(QmTools::secondToStr(3600), "60:00");  // minutes are not wrapped
    // 7384 = 123 * 60 + 4.
    EXPECT_EQ(QmTools::secondToStr(7384), "123:04");
}

TEST(QmToolsTextTest, SplitsLikeTzSplit) {
    // Empty pieces before and between separators are kept, but the one after the last separator is
    // dropped, so four pieces come back and not five.
    EXPECT_EQ(QmTools::qmSplit(",a,,b,", ","), (std::vector<std::string>{"", "a", "", "b"}));
    EXPECT_TRUE(QmTools::qmSplit("", ",").empty());
}

TEST(QmToolsTextTest, DigitTestAndUrlTail) {
    // An empty string passes, so a caller about to convert the text has to test for emptiness
    // itself.
    EXPECT_TRUE(QmTools::qmIsAllNum(""));
    EXPECT_TRUE(QmTools::qmIsAllNum("0123456789"));
    EXPECT_FALSE(QmTools::qmIsAllNum("12a"));
    EXPECT_FALSE(QmTools::qmIsAllNum("-1"));
    EXPECT_FALSE(QmTools::qmIsAllNum(" 1"));
    // The result starts at the last slash and includes it; without a slash it is empty and not the
    // whole name.
    EXPECT_EQ(QmTools::parseFileNameFromUrl("a/b/c.png"), "/c.png");
    EXPECT_EQ(QmTools::parseFileNameFromUrl("https://x.org/"), "/");
    EXPECT_EQ(QmTools::parseFileNameFromUrl("c.png"), "");
}

TEST(QmToolsGeometryTest, RotateAngleIsMeasuredFromStraightUp) {
    struct Case {
        rt::Vec2 from;
        rt::Vec2 to;
        float degrees;
    };
    // Angles grow clockwise: from (2, 2) to (1, 1) is the step (-1, -1), which gives -135.
    // Straight down is reported as 180, not -180.
    const Case cases[] = {
        {{0, 0}, {0, 1}, 0},    {{0, 0}, {1, 0}, 90}, {{0, 0}, {-1, 0}, -90},
        {{0, 0}, {0, -1}, 180}, {{2, 2}, {3, 3}, 45}, {{2, 2}, {1, 1}, -135},
        {{5, 5}, {5, 5}, 0},  // no direction
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(QmTools::getRotateAngle(c.from, c.to), c.degrees, 1e-4)
            << c.to.x - c.from.x << "," << c.to.y - c.from.y;
    }
}

TEST(QmToolsGeometryTest, CollisionNeedsAPositiveOverlap) {
    struct Case {
        float r1[4];  // left, right, bottom, top
        float r2[4];
        bool overlap;
    };
    // Rectangles that share just an edge, such as x 0 to 2 and x 2 to 4, or just a corner do not
    // collide, while one that lies inside the other does.
    const Case cases[] = {
        {{0, 2, 0, 2}, {1, 3, 1, 3}, true},     {{0, 2, 0, 2}, {2, 4, 0, 2}, false},
        {{0, 2, 0, 2}, {0, 2, 2, 4}, false},    {{0, 2, 0, 2}, {2, 3, 2, 3}, false},
        {{0, 4, 0, 4}, {1, 2, 1, 2}, true},     {{0, 2, 0, 2}, {3, 4, 0, 2}, false},
        {{0, 2, 0, 2}, {-1, 0.5f, 1, 5}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QmTools::qmCheckCollision(c.r1[0], c.r1[1], c.r1[2], c.r1[3], c.r2[0], c.r2[1],
                                            c.r2[2], c.r2[3]),
                  c.overlap);
        // The same pair with its roles swapped, since the answer must not depend on the order of
        // the arguments.
        EXPECT_EQ(QmTools::qmCheckCollision(c.r2[0], c.r2[1], c.r2[2], c.r2[3], c.r1[0], c.r1[1],
                                            c.r1[2], c.r1[3]),
                  c.overlap);
    }
}

// Bracketed by the same clock read at least as finely: time(), a coarser clock, can still show the
// last second when the millisecond clock has passed into the next one.
TEST(QmToolsClockTest, MillisecondsFollowTheWallClock) {
    const auto wallMilliseconds = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
    const int64_t before = wallMilliseconds();
    const int64_t now = QmTools::qmGetMillisecond();
    const int64_t after = wallMilliseconds();
    // Equality is allowed on both sides because all three reads can fall within the same
    // millisecond.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
