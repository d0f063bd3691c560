// Formatting helpers and the translation-sheet converter.
#include "services/tz_tools.h"

#include <cstdio>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "services/tz_text_manager.h"

namespace {

// Output files of the translation sheet, one per column from the first on.
const char* const kGameInfoFileNames[] = {
    "gameinfo_zh.plist", "gameinfo_ja.plist", "gameinfo_ko.plist", "gameinfo_de.plist",
    "gameinfo_fr.plist", "gameinfo_ru.plist", "gameinfo_it.plist"};
// Derived from the name list, so a new output file needs only a new name there: this count sizes
// the dictionaries and bounds both column loops in tzGameInfoHandle.
constexpr std::size_t kGameInfoColumns = sizeof kGameInfoFileNames / sizeof kGameInfoFileNames[0];

}  // namespace

std::string TzTools::tzIntToStr(int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string TzTools::tzFloatToStr(float value, int decimals) {
    char format[64];
    // The number format is itself printed first: "%." goes in as an argument so its percent sign
    // is copied as it stands, and decimals = 2 gives "%.2f" for the second call.
    std::snprintf(format, sizeof format, "%s%df", "%.", decimals);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string TzTools::tzTimeToStr(int seconds) {
    char buffer[32];
    // 3599 gives "59:59" and 3600 gives "01:00:00". Hours are not wrapped into days, so 360000
    // gives "100:00:00".
    if (seconds < 3600) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                      seconds % 60);
    }
    return buffer;
}

float TzTools::tzAngleToRadian(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * 3.1415927 / 180.0);
}

std::vector<std::string> TzTools::tzSplit(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t found = text.find(separator, start);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        // Stepping over the whole separator is what moves the search on; with an empty one, find
        // would return the same place forever.
        start = found + separator.size();
        found = text.find(separator, start);
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

void TzTools::tzGameInfoHandle(const std::string& fileName) {
    rt::FileUtils& files = rt::FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) return;

    rt::ValueMap dictionaries[kGameInfoColumns];
    for (const std::string& line : tzSplit(files.getStringFromFile(path), "\n")) {
        if (line.empty()) continue;
        std::vector<std::string> columns = tzSplit(line, ",");
        if (columns.empty() || columns[0].empty()) continue;
        // Looks the row's key up backwards from its text, so the strings loaded now must be in the
        // language of column 0. Rows with the same first column get the same key, and the last one
        // wins.
        std::string key = TzTextManager::getInstance()->getStringKey(columns[0]);
        if (key.empty()) {
            rt::log("------>%s", columns[0].c_str());
            continue;
        }
        // Column 0 is also the text of the first output file. Cells past the last file are
        // ignored, and a short row leaves its key out of the remaining files.
        for (std::size_t j = 0; j < columns.size() && j < kGameInfoColumns; ++j) {
            dictionaries[j][key] = rt::Value(columns[j]);
        }
    }
    std::string folder = files.getWritablePath();
    for (std::size_t j = 0; j < kGameInfoColumns; ++j) {
        files.writeValueMapToFile(dictionaries[j], folder + kGameInfoFileNames[j]);
    }
}
