// Where the desktop game finds its assets, whether they are all there, and which languages they
// speak.
#pragma once

#include <string>
#include <vector>

namespace desktop_assets {

// Beside the build's program, <bin>/../assets; beside an installed one, the install's data
// folder (<games>/../share/games/dedovid). The first that exists, else the build's.
std::string defaultFolder(const std::string& executableFolder);

// The first file the game cannot start without that the folder lacks; empty when none is missing.
std::string firstMissingFile(const std::string& folder);

// The language codes of the folder's strings files ("strings/gameinfo_<code>.plist"), sorted.
std::vector<std::string> languages(const std::string& folder);

}  // namespace desktop_assets
