// Test helper: names of scratch files that no other test process shares.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// `name` in the system's temporary folder, prefixed with this process's id: ctest runs every test
// in a process of its own and several at once (and other checkouts may run their suites at the
// same time), so a fixed name would let one test overwrite or delete another's file.
inline std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name))
        .string();
}
