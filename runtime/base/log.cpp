// The engine log.
#include "runtime/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace rt {
namespace {

// Formats printf-style messages and hands each finished line to the installed handler, or to
// standard error when there is none. Formatting happens before the lock is taken; one mutex then
// covers both the handler and the output. The mutex and the handler are created on first use, so
// logging also works while other files' statics are being initialized.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

LogHandler& logHandler() {
    static LogHandler handler;
    return handler;
}

}  // namespace

void log(const char* format, ...) {
    char small[512];
    std::string line;
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a message of 512 bytes or more is formatted again from
    // this copy.
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        line = format;
    } else if (static_cast<std::size_t>(length) < sizeof small) {
        line.assign(small, static_cast<std::size_t>(length));
    } else {
        // The extra byte holds vsnprintf's terminating zero and is dropped again below.
        line.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<std::size_t>(length));
    }
    va_end(copy);
    if (!line.empty() && line.back() == '\n') line.pop_back();

    std::lock_guard<std::mutex> lock(logMutex());
    if (logHandler()) {
        logHandler()(line);
        return;
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string excerpt(const std::string& text, std::size_t length) {
    if (text.size() <= length) return text;
    // Cut before a UTF-8 continuation byte would be split from its lead.
    std::size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return text.substr(0, end) + "... (" + std::to_string(text.size() - end) + " more bytes)";
}

void setLogHandler(LogHandler handler) {
    std::lock_guard<std::mutex> lock(logMutex());
    logHandler() = std::move(handler);
}

}  // namespace rt
