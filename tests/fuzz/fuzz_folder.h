// A scratch folder for fuzz harnesses that read their input from a file, and quiet logging.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/base/log.h"

namespace fuzz {

// A folder of its own for this process, made once and kept until the process ends (a fuzzing
// run may be stopped at any moment; the folder lies under the system's temporary folder).
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("dedovid_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string() + "/";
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
