// Tests of dedovid-engine as a GUI drives it: through pipes, with the search on its own thread.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/engine/notation.h"

namespace dedovid {
namespace {

// Only a hung engine is this slow to answer; nothing below depends on how fast it is.
constexpr int HUNG_MS = 60000;

// The engine program on the other end of two pipes.
class EngineProcess {
  public:
    EngineProcess() {
        signal(SIGPIPE, SIG_IGN);
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        child = fork();
        if (child == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            // A cross build runs the program under its emulator, as it runs the tests.
            const char* emulated[] = {DEDOVID_TEST_EMULATOR, DEDOVID_ENGINE_PROGRAM, nullptr};
            char* const* arguments =
                const_cast<char* const*>(*DEDOVID_TEST_EMULATOR != '\0' ? emulated : emulated + 1);
            execv(arguments[0], arguments);
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
    }

    ~EngineProcess() {
        closeInput();
        if (output >= 0) close(output);
        if (child > 0) waitpid(child, nullptr, 0);
    }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void closeInput() {
        if (input >= 0) close(input);
        input = -1;
    }

    // The next line, or "" at the end of the output (or when the engine hangs).
    std::string readLine() {
        for (;;) {
            const size_t end = buffer.find('\n');
            if (end != std::string::npos) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            pollfd ready{output, POLLIN, 0};
            if (poll(&ready, 1, HUNG_MS) <= 0) return "";
            char chunk[4096];
            const ssize_t count = read(output, chunk, sizeof(chunk));
            if (count <= 0) return "";
            buffer.append(chunk, static_cast<size_t>(count));
        }
    }

    // Reads up to the first line starting with prefix and returns it ("" if none came); the
    // lines before it go to skipped.
    std::string readUntil(const std::string& prefix, std::vector<std::string>* skipped = nullptr) {
        for (std::string line = readLine(); !line.empty(); line = readLine()) {
            if (line.rfind(prefix, 0) == 0) return line;
            if (skipped != nullptr) skipped->push_back(line);
        }
        return "";
    }

    // The program's exit status once it has ended.
    int exitStatus() {
        int status = -1;
        if (child > 0 && waitpid(child, &status, 0) == child) child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t child = -1;
    int input = -1;
    int output = -1;
    std::string buffer;
};

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// "bestmove MOVE ..." names a coordinate move, its ranks counted from 0 as GUIs count them.
bool namesAMove(const std::string& bestmove) {
    const size_t start = bestmove.find(' ') + 1;
    return start > 0 && parseMove(bestmove.substr(start, bestmove.find(' ', start) - start),
                                  Ranks::ZeroToNine) != 0;
}

// Out of the book: the first moves of a search are plain iterations.
const char* const POSITION = "position startpos moves a0a1";

TEST(EngineProcess, IsReadyIsAnsweredAndStopEndsAnInfiniteSearch) {
    EngineProcess engine;
    engine.send(POSITION);
    engine.send("go infinite");
    ASSERT_NE(engine.readUntil("info depth 2 "), "");
    engine.send("isready");
    std::vector<std::string> before;
    ASSERT_EQ(engine.readUntil("readyok", &before), "readyok");
    EXPECT_FALSE(anyStartsWith(before, "bestmove"));
    engine.send("stop");
    EXPECT_TRUE(namesAMove(engine.readUntil("bestmove ")));
    // The program goes on reading.
    engine.send("isready");
    EXPECT_EQ(engine.readUntil("readyok"), "readyok");
    engine.send("quit");
    EXPECT_EQ(engine.exitStatus(), 0);
}

TEST(EngineProcess, APonderedSearchAnswersOnlyAfterPonderhit) {
    // A pondering search that finishes by itself holds its answer; one with a time takes it
    // from ponderhit on.
    for (const char* go : {"go ponder depth 2", "go ponder movetime 50"}) {
        EngineProcess engine;
        engine.send(POSITION);
        engine.send(go);
        ASSERT_NE(engine.readUntil("info depth 2 "), "") << go;
        engine.send("isready");
        std::vector<std::string> before;
        ASSERT_EQ(engine.readUntil("readyok", &before), "readyok") << go;
        EXPECT_FALSE(anyStartsWith(before, "bestmove")) << go;
        engine.send("ponderhit");
        EXPECT_TRUE(namesAMove(engine.readUntil("bestmove "))) << go;
        engine.send("quit");
        EXPECT_EQ(engine.exitStatus(), 0) << go;
    }
}

TEST(EngineProcess, QuitDuringASearchEndsTheProgram) {
    for (const char* go : {"go infinite", "go movetime 4294967295", "go depth 64"}) {
        EngineProcess engine;
        engine.send(POSITION);
        engine.send(go);
        ASSERT_NE(engine.readUntil("info depth 2 "), "") << go;
        engine.send("quit");
        EXPECT_EQ(engine.exitStatus(), 0) << go;
    }
}

TEST(EngineProcess, EndOfInputLetsALimitedSearchFinishAndStopsAnInfiniteOne) {
    for (const char* go : {"go depth 3", "go infinite"}) {
        EngineProcess engine;
        engine.send(POSITION);
        engine.send(go);
        engine.closeInput();
        EXPECT_TRUE(namesAMove(engine.readUntil("bestmove "))) << go;
        EXPECT_EQ(engine.exitStatus(), 0) << go;
    }
}

TEST(EngineProcess, PerftAndBenchRunWhileLinesAreRead) {
    struct Case {
        const char* command;
        const char* stopped;
    };
    for (const Case& c : {Case{"go perft 7", "info string perft stopped"},
                          Case{"bench 20", "info string bench stopped"}}) {
        EngineProcess engine;
        engine.send(POSITION);
        engine.send(c.command);
        engine.send("isready");
        std::vector<std::string> before;
        ASSERT_EQ(engine.readUntil("readyok", &before), "readyok") << c.command;
        EXPECT_FALSE(anyStartsWith(before, "Nodes searched")) << c.command;
        engine.send("stop");
        EXPECT_EQ(engine.readUntil("info string "), c.stopped);
        engine.send("go depth 1");
        EXPECT_TRUE(namesAMove(engine.readUntil("bestmove "))) << c.command;
        engine.send("quit");
        EXPECT_EQ(engine.exitStatus(), 0) << c.command;
    }
}

TEST(EngineProcess, StopEndsAVeryLongMoveTime) {
    EngineProcess engine;
    engine.send(POSITION);
    engine.send("go movetime 4294967295");
    ASSERT_NE(engine.readUntil("info depth 2 "), "");
    engine.send("stop");
    EXPECT_TRUE(namesAMove(engine.readUntil("bestmove ")));
    engine.send("quit");
    EXPECT_EQ(engine.exitStatus(), 0);
}

}  // namespace
}  // namespace dedovid
