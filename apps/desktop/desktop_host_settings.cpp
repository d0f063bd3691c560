// Reading the desktop host's settings file.
#include "apps/desktop/desktop_host_settings.h"

#include <cctype>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

namespace {

// Turns the text of a settings file into a DesktopHostSettings. load reads the file if it exists
// and hands its text to parse, which copies the defaults and overwrites a field for each line it
// can read, so an absent key keeps its default and a repeated key takes its last readable value.
// Lines, keys and values are trimmed at both ends, which also removes the carriage return of a
// Windows line end. Problems are logged with their line number, and reading goes on.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Compares whole words, case included, so "On" is not read. When it returns false `value` is
// untouched, which is how a bad line leaves its setting alone.
bool parseBoolean(const std::string& text, bool& value) {
    static const char* const kTrue[] = {"on", "true", "yes", "1"};
    static const char* const kFalse[] = {"off", "false", "no", "0"};
    for (const char* word : kTrue) {
        // The comma operator first sets `value` and then returns true for "understood"; the loop
        // for the false words does the same, so "off" also returns true.
        if (text == word) return value = true, true;
    }
    for (const char* word : kFalse) {
        if (text == word) return value = false, true;
    }
    return false;
}

}  // namespace

// The code must match exactly: "zh" turns the splash on, while "en" or a longer code such as
// "zh-CN" turns it off.
DesktopHostSettings DesktopHostSettings::defaultsFor(const std::string& language) {
    DesktopHostSettings settings;
    settings.showSplash = language == "zh";
    return settings;
}

DesktopHostSettings DesktopHostSettings::parse(const std::string& text,
                                               const DesktopHostSettings& defaults) {
    DesktopHostSettings settings = defaults;
    struct BooleanKey {
        const char* key;
        bool DesktopHostSettings::*field;
    };
    // A new on/off setting needs its field and one row here; the loop that looks keys up stays as
    // it is.
    const BooleanKey booleanKeys[] = {
        {"splash", &DesktopHostSettings::showSplash},
        {"about_button", &DesktopHostSettings::showAboutButton},
        {"notice_button", &DesktopHostSettings::showNoticeButton},
        {"rate_button", &DesktopHostSettings::showRateButton},
        {"more_games_button", &DesktopHostSettings::showMoreGamesButton},
        {"notch", &DesktopHostSettings::hasNotch},
        {"banner_room", &DesktopHostSettings::canHoldBanner},
    };

    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no part of a key.
    std::size_t lineStart = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNumber = 0;
    // The start moves one past each line end, so the loop also ends without a final newline: for
    // "a=1" the line end is 3, the next start 4, and 4 is beyond the size.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string line = trimmed(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        // Blank and comment lines count too, so the logged numbers agree with an editor's.
        ++lineNumber;
        // "#" counts only at the start of a line. In "notch = on # x" it belongs to the value,
        // which is then rejected.
        if (line.empty() || line[0] == '#') continue;

        // Splits at the first "=", so "title = a=b" gives the title "a=b".
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            rt::log("desktop host settings: line %d has no '='", lineNumber);
            continue;
        }
        std::string key = trimmed(line.substr(0, equals));
        std::string value = trimmed(line.substr(equals + 1));
        if (key == "age_text") {
            // An empty value is accepted for the two texts and clears the default, while an empty
            // switch is logged as unreadable.
            settings.ageText = value;
            continue;
        }
        if (key == "title") {
            settings.title = value;
            continue;
        }
        bool known = false;
        for (const BooleanKey& entry : booleanKeys) {
            if (key != entry.key) continue;
            // Set before the value is read, so a bad value is not reported as an unknown key as
            // well.
            known = true;
            if (!parseBoolean(value, settings.*entry.field)) {
                rt::log("desktop host settings: line %d: %s wants on or off, not '%s'", lineNumber,
                        key.c_str(), value.c_str());
            }
        }
        if (!known)
            rt::log("desktop host settings: line %d: unknown key %s", lineNumber, key.c_str());
    }
    return settings;
}

DesktopHostSettings DesktopHostSettings::load(const std::string& path,
                                              const DesktopHostSettings& defaults) {
    rt::FileUtils& files = rt::FileUtils::getInstance();
    if (!files.isFileExist(path)) return defaults;
    return parse(files.getStringFromFile(path), defaults);
}

DesktopHostSettings DesktopHostSettings::load(const std::string& path) {
    return load(path, DesktopHostSettings());
}

DesktopHostSettings DesktopHostSettings::parse(const std::string& text) {
    return parse(text, DesktopHostSettings());
}

std::string DesktopHostSettings::defaultPath() {
    // Nothing is put between the two parts, so the writable path has to end with a separator.
    return rt::FileUtils::getInstance().getWritablePath() + kFileName;
}
