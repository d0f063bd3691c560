// Test helper: a throw-away assets folder and writable folder for the services under test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "tests/scratch_path.h"

// Points the assets search path and the writable folder (and so the key-value store) at fresh
// folders of this process for its lifetime; restores the assets variable afterwards.
class ScratchFolders {
  public:
    explicit ScratchFolders(const std::string& name) : root_(name) {
        std::filesystem::create_directories(root_.path() / "assets");
        std::filesystem::create_directories(root_.path() / "data");
        const char* assets = std::getenv("DEDOVID_ASSETS");
        hadAssets_ = assets != nullptr;
        if (hadAssets_) savedAssets_ = assets;
        setenv("DEDOVID_ASSETS", assetsFolder().c_str(), 1);
        rt::KeyValueStore::releaseInstance();
        rt::FileUtils::getInstance().setWritablePath(dataFolder());
    }
    ~ScratchFolders() {
        rt::KeyValueStore::releaseInstance();
        if (hadAssets_) {
            setenv("DEDOVID_ASSETS", savedAssets_.c_str(), 1);
        } else {
            unsetenv("DEDOVID_ASSETS");
        }
    }
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    std::string assetsFolder() const { return root_.file("assets"); }
    std::string dataFolder() const { return root_.file("data") + "/"; }

    // Writes an asset file (the name relative to the assets folder).
    void writeAsset(const std::string& name, const std::string& content) const {
        std::filesystem::path path = root_.path() / "assets" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Writes a strings file: a property-list dictionary of string values.
    void writeStrings(const std::string& name,
                      std::initializer_list<std::pair<const char*, const char*>> entries) const {
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<plist version=\"1.0\">\n<dict>\n";
        for (const auto& entry : entries) {
            plist += std::string("  <key>") + entry.first + "</key><string>" + entry.second +
                     "</string>\n";
        }
        plist += "</dict>\n</plist>\n";
        writeAsset(name, plist);
    }

  private:
    ScratchFolder root_;
    bool hadAssets_ = false;
    std::string savedAssets_;
};
