// The engine log: one line per call, on standard error unless a handler takes it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace rt {

// Formats like printf and writes the result as one line (a trailing newline in the format is not
// doubled). Safe to call from any thread; lines of concurrent calls never interleave.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The start of a text that may be long (a damaged value, say), for quoting in a log line: the
// first `length` bytes and a note of how many follow.
std::string excerpt(const std::string& text, std::size_t length = 100);

// Receives each line without its newline instead of standard error; an empty handler restores
// standard error. Tests use it to read what was logged. The handler must not log itself.
using LogHandler = std::function<void(const std::string& line)>;
void setLogHandler(LogHandler handler);

}  // namespace rt
