// Locating and checking the desktop game's assets folder.
#include "apps/desktop/desktop_assets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace desktop_assets {
namespace {

namespace fs = std::filesystem;

// Files every screen needs: the sprite sheet and its picture, the two fonts, the English texts
// that every language falls back to. Without any of them the game would draw a blank window.
constexpr const char* kRequiredFiles[] = {
    "res/dedovid.plist", "res/dedovid.png",           "fonts/font_opposans.ttf",
    "fonts/font.ttf",    "strings/gameinfo_en.plist",
};

constexpr const char* kStringsPrefix = "gameinfo_";
constexpr const char* kStringsExtension = ".plist";

}  // namespace

std::string defaultFolder(const std::string& executableFolder) {
    const fs::path bin(executableFolder);
    const fs::path built = bin / "../assets";
    const fs::path installed = bin / DEDOVID_INSTALLED_ASSETS;
    std::error_code error;
    if (!fs::is_directory(built, error) && fs::is_directory(installed, error))
        return installed.lexically_normal().string();
    return built.lexically_normal().string();
}

std::string firstMissingFile(const std::string& folder) {
    for (const char* name : kRequiredFiles) {
        std::error_code error;
        if (!fs::is_regular_file(fs::path(folder) / name, error)) return name;
    }
    return std::string();
}

std::vector<std::string> languages(const std::string& folder) {
    std::vector<std::string> codes;
    std::error_code error;
    const std::string prefix = kStringsPrefix;
    const std::string extension = kStringsExtension;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "strings", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + extension.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        codes.push_back(name.substr(prefix.size(), name.size() - prefix.size() - extension.size()));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace desktop_assets
