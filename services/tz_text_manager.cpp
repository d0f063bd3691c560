// The text table and its loading from the per-language strings files.
#include "services/tz_text_manager.h"

#include <new>

#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

namespace {

// Loads the game's texts for the device language into one table and answers lookups from it.
// getInstance fills the table on creation, choosing the file by language code and falling back to
// English when that file is not found. The language of the texts is fixed at that moment: a later
// change shows only after releaseInstance and a new getInstance, whereas picture names ask for the
// language on each call.
TzTextManager* instance = nullptr;

// The language suffix replaces the dot in front of the extension.
constexpr const char* kBaseFileName = "strings/gameinfo.plist";
constexpr const char* kEnglishFileName = "strings/gameinfo_en.plist";

struct LanguageSuffix {
    const char* language;
    const char* suffix;
};
// Languages with a strings file of their own; every other language reads English.
constexpr LanguageSuffix kLanguageSuffixes[] = {
    {"zh", "_zh."}, {"fr", "_fr."}, {"it", "_it."}, {"de", "_de."},
    {"ru", "_ru."}, {"ko", "_ko."}, {"ja", "_ja."},
};
constexpr const char* kDefaultSuffix = "_en.";

// Matches the bare code exactly, so "fr" finds its entry and a longer form such as "fr-CA" would
// get English.
const char* suffixForLanguage(const std::string& language) {
    for (const LanguageSuffix& entry : kLanguageSuffixes) {
        if (language == entry.language) return entry.suffix;
    }
    return kDefaultSuffix;
}

}  // namespace

TzTextManager* TzTextManager::getInstance() {
    if (instance == nullptr) {
        instance = new (std::nothrow) TzTextManager();
        if (instance != nullptr) instance->loadQmStringData();
    }
    return instance;
}

void TzTextManager::releaseInstance() {
    if (instance != nullptr) instance->release();
    instance = nullptr;
}

void TzTextManager::loadQmStringData() {
    std::string fileName = kBaseFileName;
    // Only the dot is replaced, and the suffix brings its own: French gives
    // "strings/gameinfo_fr.plist".
    fileName.replace(fileName.rfind('.'), 1, suffixForLanguage(rt::getDeviceLanguageCode()));

    rt::FileUtils& files = rt::FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) path = files.fullPathForFilename(kEnglishFileName);

    for (const auto& entry : files.getValueMapFromFile(path)) {
        std::string text = entry.second.asString();
        // The pattern is a single backslash. Files therefore write it alone for a line break; an
        // "n" after it would remain in the text.
        replaceAll(text, "\\", "\n");
        replaceAll(text, "#", "\t");
        strings_.emplace(entry.first, std::move(text));
    }
}

// A missing key and an empty text look the same to the caller.
std::string TzTextManager::getStringByName(const std::string& key) const {
    auto found = strings_.find(key);
    return found == strings_.end() ? std::string() : found->second;
}

// Searches the whole table for the text as loaded, with line breaks and tabs already put in. If
// several keys share it, the first one met is returned.
std::string TzTextManager::getStringKey(const std::string& text) const {
    for (const auto& entry : strings_) {
        if (entry.second == text) return entry.first;
    }
    return std::string();
}

std::string TzTextManager::getLocalImg(const std::string& fileName) const {
    if (rt::getDeviceLanguageCode() == "zh") return fileName;
    // Names shorter than an extension get the tag in front rather than reading before the start.
    std::size_t extension = fileName.size() >= 4 ? fileName.size() - 4 : 0;
    std::string localName = fileName;
    // Assumes a dot and three letters at the end: "button.png" has 10 characters, so the tag goes
    // in at 6 and gives "button_en.png".
    localName.insert(extension, "_en");
    return localName;
}

void TzTextManager::replaceAll(std::string& text, const std::string& pattern,
                               const std::string& replacement) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (pattern.empty()) return;
    std::size_t position = text.find(pattern);
    while (position != std::string::npos) {
        text.replace(position, pattern.size(), replacement);
        // Searching on from behind the replacement keeps it from being matched again, which could
        // otherwise repeat forever.
        position = text.find(pattern, position + replacement.size());
    }
}

void TzTextManager::printAllString() const {
    // Passing the text as an argument keeps a percent sign in it from being read as a format.
    for (const auto& entry : strings_) rt::log("%s", entry.second.c_str());
}
