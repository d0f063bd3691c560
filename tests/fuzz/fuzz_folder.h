// A scratch folder for fuzz harnesses that read their input from a file, and quiet logging.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace fuzz {

// A folder of its own for this process, made once and removed when the process ends by returning
// or exit() (a fuzzing run stopped by a signal leaves it under the system's temporary folder).
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const std::string path = scratchPath("dedovid_fuzz");
        std::filesystem::create_directories(path);
        // Runs after `folder` is destroyed, so it names the folder afresh.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchPath("dedovid_fuzz"), ignored);
        });
        return path + "/";
    }();
    return folder;
}

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Millions of inputs would each log; only a crash or an abort is of interest.
inline void silenceLog() {
    rt::setLogHandler([](const std::string&) {});
}

inline void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzz
