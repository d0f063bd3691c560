// A UCI engine run as a child process and spoken to through pipes, one line at a time.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace dedovid {

class UciEngine {
  public:
    UciEngine() = default;
    ~UciEngine();
    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    // Starts the program with its arguments (argv[0] first, no shell); false with a message when
    // it cannot be started.
    bool start(const std::vector<std::string>& argv, std::string& error);
    // False when the engine is gone.
    bool send(const std::string& line);
    // The next line the engine writes, waiting at most `timeoutMs`; false on timeout or end.
    bool readLine(int timeoutMs, std::string& line);
    // Reads until a line starting with `prefix` (its own word); false on timeout or end. Lines
    // passed over go to `seen` when it is set.
    bool waitFor(const std::string& prefix, int timeoutMs, std::string& line,
                 std::vector<std::string>* seen = nullptr);
    // Asks the engine to quit and, when it does not within a second, ends it.
    void stop();

  private:
    pid_t pid = -1;
    int toEngine = -1;
    int fromEngine = -1;
    std::string pending;  // read but not yet returned
};

// Splits a command line at spaces (no quoting: engine paths here have none).
std::vector<std::string> splitWords(const std::string& text);

}  // namespace dedovid
