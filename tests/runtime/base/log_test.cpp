// The engine log: formatting, one line per call, the handler.
#include "runtime/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rt {
namespace {

// Each test runs with a handler that appends the lines it receives to the fixture's vector, then
// compares that vector with the text its log calls should give. The handler captures the fixture,
// so tear-down clears it before the fixture is destroyed.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogHandler([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { setLogHandler(nullptr); }
    std::vector<std::string> lines;
};

TEST_F(LogTest, FormatsOneLinePerCall) {
    log("--->move piece: %d->%d", 1, 10);
    log("Toast msg ---> %s  =========size:(%.2f, %.2f)", "abc", 60.0, 31.5);
    log("ends in a newline\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "--->move piece: 1->10");
    EXPECT_EQ(lines[1], "Toast msg ---> abc  =========size:(60.00, 31.50)");
    EXPECT_EQ(lines[2], "ends in a newline");
}

TEST_F(LogTest, LongLinesAreKeptWhole) {
    const std::string longText(5000, 'x');
    // With the brackets the message is 5002 characters, so a cut-off at some fixed length would
    // show in the comparison.
    log("[%s]", longText.c_str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[" + longText + "]");
}

TEST_F(LogTest, ConcurrentCallsNeverInterleave) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) log("thread %d line %d", t, i);
        });
    }
    for (auto& thread : threads) thread.join();
    // Four threads of 200 calls give 800 lines. The vector has no lock, so this count relies on
    // the log calling the handler for one line at a time.
    ASSERT_EQ(lines.size(), 800u);
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

}  // namespace
}  // namespace rt
