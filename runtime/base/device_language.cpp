// The device language, read from the locale environment.
#include "runtime/base/device_language.h"

#include <cctype>
#include <cstdlib>

namespace rt {
namespace {

// Reduces a locale string to a two-letter language code, taking the override before the
// environment. The getter and the setter share one function-local string, made on first use.
std::string& languageOverride() {
    static std::string locale;
    return locale;
}

std::string languageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // "zh_CN.UTF-8" stops at '_' and leaves "zh".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "en";
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Three-letter codes exist only for languages without a two-letter one.
    if (code.size() != 2) return "en";
    return code;
}

}  // namespace

std::string getDeviceLanguageCode() {
    if (!languageOverride().empty()) return languageOfLocale(languageOverride());
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C yields "en" even when LANG names
        // another language.
        if (value != nullptr && value[0] != '\0') return languageOfLocale(value);
    }
    return "en";
}

void setDeviceLanguageOverride(const std::string& locale) {
    languageOverride() = locale;
}

}  // namespace rt
