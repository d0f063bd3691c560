// Number and time formatting, angle conversion, splitting, and the translation-sheet converter.
#pragma once

#include <string>
#include <vector>

class TzTools {
  public:
    static std::string tzIntToStr(int value);
    // The value with that many decimals; results longer than 63 characters are cut.
    static std::string tzFloatToStr(float value, int decimals);
    // "mm:ss" below an hour, "hh:mm:ss" from an hour on.
    static std::string tzTimeToStr(int seconds);
    static float tzAngleToRadian(float degrees);
    // The pieces between separators (which must not be empty). An empty text gives no piece;
    // a separator at the end adds no empty last piece, one at the start or two in a row do.
    static std::vector<std::string> tzSplit(const std::string& text, const std::string& separator);
    // Builds the language files from a comma-separated sheet (the first column in the loaded
    // language, then one column per output file) and writes them into the writable folder.
    static void tzGameInfoHandle(const std::string& fileName);
};
