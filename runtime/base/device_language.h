// The device language: the two-letter ISO 639-1 code of the user's locale.
#pragma once

#include <string>

namespace rt {

// The language of the override when one is set, else of the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; "en" for the C and POSIX locales and for anything unreadable.
// A locale reads like "zh_CN.UTF-8", "pt-BR" or just "ja".
std::string getDeviceLanguageCode();
// The --lang option; an empty locale returns to the environment.
void setDeviceLanguageOverride(const std::string& locale);

}  // namespace rt
