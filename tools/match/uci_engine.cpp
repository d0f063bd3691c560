// A UCI engine run as a child process and spoken to through pipes, one line at a time.
#include "tools/match/uci_engine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

namespace dedovid {

namespace {

// Runs an engine as a child process with one pipe to its input and one from its output. start
// forks and execs it, send writes a line, readLine cuts the output into lines, waitFor reads on to
// an expected answer, and stop ends and reaps the process. start has to come first; stop may be
// called again, as the destructor does. Timeouts are deadlines on the steady clock, so changes to
// the system time do not affect them.
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Splits at runs of white space and knows no quotes, so an argument cannot hold a blank. Blank
// text gives an empty list, which start refuses.
std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

UciEngine::~UciEngine() {
    stop();
}

bool UciEngine::start(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no engine command";
        return false;
    }
    // A write to an engine that has gone must fail, not end the program.
    signal(SIGPIPE, SIG_IGN);
    // In each pair [0] is the end to read and [1] the end to write; in carries commands to the
    // engine and out its answers.
    int in[2];
    int out[2];
    int failed[2];  // closed on a successful exec; carries errno otherwise
    if (pipe(in) != 0 || pipe(out) != 0 || pipe2(failed, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        close(failed[0]);
        std::vector<char*> args;
        for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        // execvp looks the program up in PATH and returns only when it fails.
        execvp(args[0], args.data());
        const int code = errno;
        (void)!write(failed[1], &code, sizeof(code));
        // _exit skips the exit handlers and the flush of output buffers copied from the parent,
        // whose text would otherwise appear twice.
        _exit(127);
    }
    // The parent gives up the child's ends. Keeping out[1] open would hide the end of the engine's
    // output, and keeping failed[1] open would block the read below for good.
    close(in[0]);
    close(out[1]);
    close(failed[1]);
    toEngine = in[1];
    fromEngine = out[0];
    int code = 0;
    // Waits until the child has run exec or failed: a successful exec closes the pipe and read
    // returns 0, a failed one delivers the whole errno.
    const bool execFailed = read(failed[0], &code, sizeof(code)) == sizeof(code);
    close(failed[0]);
    if (execFailed) {
        error = "cannot run " + argv[0] + ": " + std::strerror(code);
        stop();
        return false;
    }
    return true;
}

bool UciEngine::send(const std::string& line) {
    if (toEngine < 0) return false;
    const std::string text = line + "\n";
    size_t written = 0;
    // write may take part of the text or be interrupted by a signal, so it goes on from where it
    // stopped.
    while (written < text.size()) {
        const ssize_t n = write(toEngine, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Bytes after the first line end stay in pending for the next call, because one read can bring
// several lines.
bool UciEngine::readLine(int timeoutMs, std::string& line) {
    const long long deadline = nowMs() + timeoutMs;
    for (;;) {
        // The buffer is looked at before the pipe and the deadline, so lines already received are
        // still handed out after the engine has closed its output.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, end + 1);
            return true;
        }
        if (fromEngine < 0) return false;
        const long long left = deadline - nowMs();
        if (left <= 0) return false;
        pollfd ready{fromEngine, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(fromEngine, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        // End of output or a read error closes the pipe; the next turn finds no complete line and
        // returns false. A last piece without a line end is not returned.
        if (n <= 0) {
            close(fromEngine);
            fromEngine = -1;
            continue;
        }
        pending.append(buffer, static_cast<size_t>(n));
    }
}

bool UciEngine::waitFor(const std::string& prefix, int timeoutMs, std::string& line,
                        std::vector<std::string>* seen) {
    // One deadline covers the whole wait, so an engine that keeps sending info lines cannot extend
    // it.
    const long long deadline = nowMs() + timeoutMs;
    for (;;) {
        const long long left = deadline - nowMs();
        if (left <= 0 || !readLine(static_cast<int>(left), line)) return false;
        // The prefix must be a whole word: "bestmove" matches "bestmove" and "bestmove x" but not
        // "bestmoves".
        if (line.compare(0, prefix.size(), prefix) == 0 &&
            (line.size() == prefix.size() || line[prefix.size()] == ' ')) {
            return true;
        }
        if (seen != nullptr) seen->push_back(line);
    }
}

void UciEngine::stop() {
    // pid is -1 after a stop, so a second call does nothing.
    if (pid <= 0) return;
    send("quit");
    if (toEngine >= 0) close(toEngine);
    toEngine = -1;
    int status = 0;
    bool ended = false;
    // Gives the engine 100 tries of 10 ms, about a second, to leave by itself.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) usleep(10000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        // After the kill a blocking wait collects the child, so that no zombie is left behind.
        waitpid(pid, &status, 0);
    }
    if (fromEngine >= 0) close(fromEngine);
    fromEngine = -1;
    pid = -1;
}

}  // namespace dedovid
