// Encoding and cipher helpers, UTF-8 lengths, time strings, and small geometric tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/geometry.h"

// The cipher table of qmEncrypt and qmDecrypt: byte i of a text is shifted by Key[i mod 24].
extern const int32_t Key[24];

class QmTools {
  public:
    // The 64 characters of the encoding, character k standing for the 6-bit value k.
    static const std::string& getEncodingAlphabet();

    // Base64-style text of the bytes with the alphabet above, padded with "=".
    static std::string qmEncodeData(const unsigned char* data, int length);
    // The bytes back; decoding stops at the first "=" or character outside the alphabet.
    static std::string qmDecodeData(const std::string& text);
    // Writes four decimal characters per byte of `text`, then a zero byte: `destination` must
    // hold 4 * strlen(text) + 1 bytes.
    static void qmEncrypt(const char* text, char* destination);
    // The inverse: one byte per four characters (a shorter tail is ignored), then a zero byte:
    // `destination` must hold strlen(digits) / 4 + 1 bytes.
    static void qmDecrypt(const char* digits, char* destination);

    static std::string qmIntToStr(int value);
    // Code points of a UTF-8 text.
    static int qmGetStrLen(const char* text);
    // Display width of ASCII and three-byte (CJK) text: two per wide character.
    static int qmGetCHStrLen(const char* text);
    // Whole seconds and hundredths: 12345 ms gives 12'34''.
    static std::string qmGetTimeString(int milliseconds);
    // Wall-clock time in milliseconds.
    static int64_t qmGetMillisecond();
    static std::vector<std::string> qmSplit(const std::string& text, const std::string& separator);
    // True when every character is an ASCII digit (so for the empty string too).
    static bool qmIsAllNum(const std::string& text);
    // Degrees from straight up to the direction from `from` to `to`, negative to the left.
    static float getRotateAngle(const rt::Vec2& from, const rt::Vec2& to);
    // "mm:ss" with minutes not wrapped at an hour.
    static std::string secondToStr(int seconds);
    // The tail from the last "/" on, the slash included; empty without a slash.
    static std::string parseFileNameFromUrl(const std::string& url);
    // True when the rectangles (left, right, bottom, top) overlap with a positive area.
    static bool qmCheckCollision(float left1, float right1, float bottom1, float top1, float left2,
                                 float right2, float bottom2, float top2);
};
