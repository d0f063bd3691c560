// Test helper: scratch files and folders that no other test process shares.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

// `name` in the system's temporary folder, prefixed with this process's id: ctest runs every test
// in a process of its own and several at once (and other checkouts may run their suites at the
// same time), so a fixed name would let one test overwrite or delete another's file.
inline std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name))
        .string();
}

// A folder of this process's own (at scratchPath(name), a "/" in the name read as "_": test names
// hold them), empty when made and removed with all it holds at the end of its life;
// keepIfFailed() keeps it when the running test fails, so that its files can be read.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string name) : path_(scratchPath(flat(std::move(name)))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        if (keepIfFailed_ && ::testing::Test::HasFailure()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` in the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The folder's path ending in "/", the form the writable folder and the command lines take.
    std::string slashed() const { return path_.string() + "/"; }
    void keepIfFailed() { keepIfFailed_ = true; }

  private:
    static std::string flat(std::string name) {
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }

    std::filesystem::path path_;
    bool keepIfFailed_ = false;
};
