// File utilities: the assets search path, file reading, property lists and the writable folder.
#pragma once

#include <string>
#include <vector>

#include "runtime/base/value.h"

namespace rt {

// Asset names such as "res/dedovid.plist" are looked up in the search path, whose first entry is
// the assets folder: $DEDOVID_ASSETS when set, else the folder given by `setAssetsFolder` (the
// command-line option), else <folder of the executable>/../assets. Main thread only.
class FileUtils {
  public:
    static FileUtils& getInstance();

    void setAssetsFolder(const std::string& folder);
    std::string getAssetsFolder() const;
    // The folder of the running program ("." when it cannot be found).
    static std::string getExecutableFolder();
    // Appends a folder to the search path; a relative folder is taken inside the assets folder.
    void addSearchPath(const std::string& folder);
    // Replaces every added folder (the assets folder always stays first).
    void setSearchPaths(const std::vector<std::string>& folders);
    // The assets folder followed by the added folders, in search order.
    std::vector<std::string> getSearchPaths() const;

    // The path of the first file of that name along the search path, or the name itself when it
    // is already the path of an existing file; the empty string when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // The bytes of the file (a name or a full path); empty when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;

    // A property list whose root is a dictionary (or array), read from a file (a name or a full
    // path) or from memory. Anything unreadable logs and yields an empty container.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* data, std::size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // The property-list text of a dictionary, and the same written to a full path: the file is
    // replaced at once (written beside it and renamed), so readers never see half of it.
    std::string valueMapToPlist(const ValueMap& map) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

    // The folder the game may write to, ending in "/" and created on demand: the folder given by
    // `setWritablePath` (the --data-dir option, tests), else $XDG_DATA_HOME/dedovid, else
    // ~/.local/share/dedovid.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

  private:
    FileUtils() = default;

    std::string assetsFolderOption_;
    std::vector<std::string> addedSearchPaths_;
    std::string writablePathOption_;
};

}  // namespace rt
