// Fuzzes the strings files: any file the text manager reads as the English texts, and every text
// it gives drawn by labels as the game draws them (wrapped to a width, and on one line).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "runtime/app/director.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/scene/label.h"
#include "services/tz_text_manager.h"

namespace {

constexpr const char* kFont = "fonts/font_opposans.ttf";

// The texts go in a scratch assets folder; the fonts still come from the staged assets.
void useScratchAssets() {
    const char* staged = std::getenv("DEDOVID_ASSETS");
    const std::string fonts = staged != nullptr ? staged : "";
    unsetenv("DEDOVID_ASSETS");
    rt::FileUtils& files = rt::FileUtils::getInstance();
    files.setAssetsFolder(fuzz::scratchFolder() + "assets");
    if (!fonts.empty()) files.addSearchPath(fonts);
    fuzz::require(!files.fullPathForFilename(kFont).empty());
    rt::setDeviceLanguageOverride("en");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = [] {
        fuzz::silenceLog();
        useScratchAssets();
        // Labels are nodes, and nodes play on the director's stage.
        rt::Director::getInstance();
        return fuzz::scratchFolder() + "assets/strings/gameinfo_en.plist";
    }();
    fuzz::writeFile(file, data, size);
    TzTextManager::releaseInstance();
    TzTextManager* texts = TzTextManager::getInstance();
    fuzz::require(texts != nullptr);
    const rt::ValueMap entries = rt::FileUtils::getInstance().getValueMapFromFile(file);
    for (const auto& entry : entries) {
        const std::string text = texts->getStringByName(entry.first);
        if (!text.empty()) fuzz::require(texts->getStringKey(text) <= entry.first);
        rt::Label* wrapped = rt::Label::createWithTTF(text, kFont, 28);
        rt::Label* line = rt::Label::createWithTTF(text, kFont, 28);
        fuzz::require(wrapped != nullptr && line != nullptr);
        wrapped->setMaxLineWidth(600);
        wrapped->getTexture();
        line->getTexture();
    }
    rt::AutoreleasePool::current().drain();
    return 0;
}
