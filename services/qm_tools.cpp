// The encoder, the cipher and the small helpers.
#include "services/qm_tools.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/tz_tools.h"

// Each value keeps any signed byte plus itself within -999..9999, so every sum prints as exactly
// four characters.
const int32_t Key[24] = {4127, 813,  6290, 2458, 9071, 1536, 3904, 7215, 588,  5362, 8140, 2977,
                         6631, 1209, 4486, 9533, 340,  7768, 2095, 5814, 8402, 1671, 3350, 6049};

namespace {

// Order is meaning here: a character's index is its 6-bit value, so moving one changes the result
// for text already encoded.
constexpr char kEncodingAlphabet[] =
    "Xq7LmR2vTz9KbN4wYc1HsP8dGf3JkU6eAo0VrM5tQiSxBgZnElCjDyFuWaIhOp-_";

// Position of each byte in the alphabet, -1 for bytes outside it.
const std::array<int, 256>& alphabetPositions() {
    // Built once, on first use, by inverting the alphabet, so encoder and decoder cannot drift
    // apart.
    static const std::array<int, 256> positions = [] {
        std::array<int, 256> table;
        table.fill(-1);
        const std::string& alphabet = QmTools::getEncodingAlphabet();
        for (std::size_t k = 0; k < alphabet.size(); ++k) {
            // The unsigned cast keeps bytes above 127 from becoming negative indexes where char is
            // signed.
            table[static_cast<unsigned char>(alphabet[k])] = static_cast<int>(k);
        }
        return table;
    }();
    return positions;
}

// The three bytes of a group of four 6-bit values.
std::array<unsigned char, 3> decodeGroup(const int (&values)[4]) {
    // Each byte joins the low bits of one value to the high bits of the next; the casts drop bits
    // above the eighth.
    return {static_cast<unsigned char>((values[0] << 2) | ((values[1] >> 4) & 3)),
            static_cast<unsigned char>((values[1] << 4) | ((values[2] >> 2) & 15)),
            static_cast<unsigned char>((values[2] << 6) + values[3])};
}

}  // namespace

const std::string& QmTools::getEncodingAlphabet() {
    static const std::string alphabet(kEncodingAlphabet);
    return alphabet;
}

// Takes three bytes at a time and spreads their 24 bits over four characters. The single byte 65
// gives the values 16 and 16, so "YY" and then two "=". A length of zero or less gives an empty
// text.
std::string QmTools::qmEncodeData(const unsigned char* data, int length) {
    const std::string& alphabet = getEncodingAlphabet();
    std::string text;
    if (length <= 0) return text;
    text.reserve(static_cast<std::size_t>((length + 2) / 3 * 4));
    for (int start = 0; start < length; start += 3) {
        int remaining = length - start < 3 ? length - start : 3;
        unsigned char b0 = data[start];
        unsigned char b1 = remaining > 1 ? data[start + 1] : 0;
        unsigned char b2 = remaining > 2 ? data[start + 2] : 0;
        const char encoded[4] = {alphabet[b0 >> 2], alphabet[((b0 & 3) << 4) | (b1 >> 4)],
                                 alphabet[((b1 & 15) << 2) | (b2 >> 6)], alphabet[b2 & 63]};
        // One leftover byte needs two characters and two need three; "=" fills the group up to
        // four.
        text.append(encoded, static_cast<std::size_t>(remaining + 1));
        text.append(static_cast<std::size_t>(3 - remaining), '=');
    }
    return text;
}

std::string QmTools::qmDecodeData(const std::string& text) {
    const std::array<int, 256>& positions = alphabetPositions();
    std::string bytes;
    int group[4] = {0, 0, 0, 0};
    int filled = 0;
    for (char character : text) {
        int position = positions[static_cast<unsigned char>(character)];
        if (position < 0) break;  // "=" is outside the alphabet too
        group[filled++] = position;
        if (filled == 4) {
            std::array<unsigned char, 3> decoded = decodeGroup(group);
            bytes.append(reinterpret_cast<const char*>(decoded.data()), 3);
            filled = 0;
        }
    }
    // An unfinished group of n characters carries n - 1 whole bytes: "YY" gives the one byte 65,
    // and a lone last character gives none.
    if (filled > 0) {
        for (int i = filled; i < 4; ++i) group[i] = 0;
        std::array<unsigned char, 3> decoded = decodeGroup(group);
        bytes.append(reinterpret_cast<const char*>(decoded.data()),
                     static_cast<std::size_t>(filled - 1));
    }
    return bytes;
}

// Adds the table value to each byte and prints the sum in four digits: "A" at position 0 is 65 +
// 4127, so "4192". The destination must not overlap the text, since writing four characters a byte
// would run over input still to be read.
void QmTools::qmEncrypt(const char* text, char* destination) {
    std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        // The signed cast gives the same sums on platforms where plain char is unsigned.
        int shifted = static_cast<signed char>(text[i]) + Key[i % 24];
        // Size 5 leaves room for the terminating zero, which the next group then overwrites.
        // Padding matters for small sums, such as 340 - 128 = 212, written "0212".
        std::snprintf(destination + 4 * i, 5, "%04d", shifted);
    }
    destination[4 * length] = '\0';
}

void QmTools::qmDecrypt(const char* digits, char* destination) {
    std::size_t groups = std::strlen(digits) / 4;
    for (std::size_t k = 0; k < groups; ++k) {
        // The fifth byte stays zero, so atoi stops after this group and does not run into the
        // next.
        char number[5] = {};
        std::memcpy(number, digits + 4 * k, 4);
        destination[k] = static_cast<char>(std::atoi(number) - Key[k % 24]);
    }
    destination[groups] = '\0';
}

std::string QmTools::qmIntToStr(int value) {
    return TzTools::tzIntToStr(value);
}

int QmTools::qmGetStrLen(const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character
        // once, at its lead byte.
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Steps byte by byte through ASCII and three bytes at a time from 0x82 up, so "a" followed by one
// CJK character measures 1 + 2 = 3.
int QmTools::qmGetCHStrLen(const char* text) {
    int width = 0;
    const char* p = text;
    while (*p != '\0') {
        auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x82) {
            width += 2;
            // Checking for the end at each step keeps a character cut short from carrying the
            // pointer past the terminating zero.
            for (int i = 0; i < 3 && *p != '\0'; ++i) ++p;
            continue;
        }
        if (byte != 0x80 && byte != 0x81) width += 1;
        ++p;
    }
    return width;
}

// Hundredths are cut off, not rounded, and seconds do not wrap into minutes: 75059 ms gives
// 75'05''.
std::string QmTools::qmGetTimeString(int milliseconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2d'%.2d''", milliseconds / 1000,
                  milliseconds % 1000 / 10);
    return buffer;
}

// Follows the system clock, which can be set back or forward, so the difference of two calls may
// be negative or jump.
int64_t QmTools::qmGetMillisecond() {
    using std::chrono::microseconds;
    const int64_t now = std::chrono::duration_cast<microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const int64_t seconds = now / 1000000;
    const int64_t micros = now % 1000000;
    // The fraction is truncated: 5123456 microseconds become 5 * 1000 + 123 = 5123.
    return seconds * 1000 + static_cast<int64_t>(micros * 0.001);
}

std::vector<std::string> QmTools::qmSplit(const std::string& text, const std::string& separator) {
    return TzTools::tzSplit(text, separator);
}

// Signs, spaces and decimal points fail the test. A caller that goes on to convert the text must
// rule out the empty one itself.
bool QmTools::qmIsAllNum(const std::string& text) {
    for (char character : text) {
        if (character < '0' || character > '9') return false;
    }
    return true;
}

float QmTools::getRotateAngle(const rt::Vec2& from, const rt::Vec2& to) {
    double dx = to.x - from.x;
    double dy = to.y - from.y;
    // The angle to (0, 1) from its cross and dot products; no direction (from == to) gives 0.
    double radians = std::atan2(std::fabs(dx), dy);
    // atan2 of the absolute dx gives 0 to 180 degrees and the sign of dx then picks the side: (1,
    // 0) gives 90, (-1, 0) gives -90, and straight down gives 180.
    float degrees = static_cast<float>(radians * 57.29578);
    return dx < 0 ? -degrees : degrees;
}

// Minutes simply grow past 59: 3725 seconds gives "62:05".
std::string QmTools::secondToStr(int seconds) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

// "a/b.png" gives "/b.png", so the result can be appended to a folder path that has no slash at
// its end.
std::string QmTools::parseFileNameFromUrl(const std::string& url) {
    std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? std::string() : url.substr(slash);
}

// Expects left <= right and bottom <= top in both rectangles. The comparisons are strict, so spans
// 0 to 10 and 10 to 20 only touch and do not collide.
bool QmTools::qmCheckCollision(float left1, float right1, float bottom1, float top1, float left2,
                               float right2, float bottom2, float top2) {
    return left1 < right2 && right1 > left2 && bottom1 < top2 && top1 > bottom2;
}
