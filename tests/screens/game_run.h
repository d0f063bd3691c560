// Scripted headless runs of the desktop game: a data folder per test, the run's log, its
// screenshots' pixels and its store.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "runtime/base/geometry.h"
#include "runtime/base/key_value_store.h"
#include "runtime/render/texture.h"
#include "tests/scratch_path.h"
#include "tests/screens/store_seed.h"
#include "tests/singletons.h"

namespace screens_testing {

// A script as text, built up line by line.
class Script {
  public:
    Script& wait(float seconds) { return line("wait " + number(seconds)); }
    Script& tap(float x, float y) { return line("tap " + number(x) + " " + number(y)); }
    // A tap on what the screen names so, such as "cell 64" or "button str_hints".
    Script& tap(const std::string& target) { return line("tap " + target); }
    // Logs where the target is (GameRunTest::located reads it).
    Script& locate(const std::string& target) { return line("locate " + target); }
    Script& drag(float x1, float y1, float x2, float y2, float seconds) {
        return line("drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) +
                    " " + number(seconds));
    }
    Script& back() { return line("key back"); }
    Script& shot(const std::string& path) { return line("shot " + path); }
    Script& quit() { return line("quit"); }
    // A tap on a board cell, a tap on another, then the slide's time.
    Script& move(int from, int to) {
        tap(cell(from));
        tap(cell(to));
        return wait(0.6f);
    }
    static std::string cell(int index) { return "cell " + std::to_string(index); }
    static std::string button(const std::string& key) { return "button " + key; }
    const std::string& text() const { return text_; }

  private:
    static std::string number(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    Script& line(const std::string& command) {
        text_ += command + "\n";
        return *this;
    }
    std::string text_;
};

// The menu's ways to play, top to bottom: against the computer, two players, puzzles.
inline std::string modeButton(int mode) {
    static const char* const kKeys[] = {"str_single_mode", "str_double_mode", "str_challenge_mode"};
    return Script::button(kKeys[mode]);
}

// The game program, quoted for the shell; a cross build's under its emulator.
inline std::string gameCommand() {
    const std::string game = std::string("'") + DEDOVID_GAME + "'";
    if (*DEDOVID_TEST_EMULATOR == '\0') return game;
    return std::string("'") + DEDOVID_TEST_EMULATOR + "' " + game;
}

// Runs the game headless on the script, with its scratch files in `folder` (which exists), and
// keeps the run's log lines; the exit status.
inline int runHeadless(const std::string& folder, const std::string& dataFolder,
                       const Script& script, const std::string& options,
                       std::vector<std::string>& log) {
    const std::string scriptPath = folder + "/script.txt";
    std::ofstream(scriptPath) << script.text();
    const std::string logPath = folder + "/log.txt";
    const std::string command = gameCommand() + " --headless --script '" + scriptPath +
                                "' --data '" + dataFolder + "' " + options + " 2> '" + logPath +
                                "'";
    const int status = std::system(command.c_str());
    log.clear();
    std::ifstream in(logPath);
    for (std::string line; std::getline(in, line);) log.push_back(line);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// How many of the log lines contain the text.
inline int linesContaining(const std::vector<std::string>& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log) count += line.find(text) != std::string::npos;
    return count;
}

// Where a run's script located the target (Script::locate), in design units.
inline rt::Vec2 locatedIn(const std::vector<std::string>& log, const std::string& target) {
    const std::string marker = ": " + target + " at ";
    for (const std::string& line : log) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        std::istringstream numbers(line.substr(at + marker.size()));
        rt::Vec2 point;
        if (numbers >> point.x >> point.y) return point;
    }
    ADD_FAILURE() << "the run did not locate " << target;
    return rt::Vec2();
}

// The 0xAARRGGBB pixel of a screenshot at a design point (750 wide, y up); 0 without the file.
inline std::uint32_t pixel(const std::string& path, float x, float y) {
    rt::RefPtr<rt::Texture> picture(rt::Texture::createWithFile(path));
    if (!picture) return 0;
    const float scale = picture->getPixelsWide() / 750.0f;
    const int px = static_cast<int>(x * scale);
    const int py = picture->getPixelsHigh() - 1 - static_cast<int>(y * scale);
    return picture->getPixel(px, py);
}
inline int red(std::uint32_t argb) {
    return (argb >> 16) & 0xff;
}
inline int green(std::uint32_t argb) {
    return (argb >> 8) & 0xff;
}
inline int blue(std::uint32_t argb) {
    return argb & 0xff;
}

class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<ScratchFolder>(std::string("screens_") +
                                                   info->test_suite_name() + "_" + info->name());
        scratch_->keepIfFailed();
        folder_ = scratch_->path().string();
        std::filesystem::create_directories(folder_ + "/data");
        std::filesystem::create_directories(folder_ + "/shots");
    }
    void TearDown() override {
        singletons::resetModel();
        scratch_.reset();
    }

    std::string dataFolder() const { return folder_ + "/data/"; }
    std::string shotPath(const std::string& name) const { return folder_ + "/shots/" + name; }

    // The desktop host's settings file for the next runs.
    void hostSettings(const std::string& lines) {
        std::ofstream(dataFolder() + "desktop_host.conf") << lines;
    }
    void seed(const StoreSeed& seed) { seedStore(dataFolder(), seed); }
    // Options added to the command line of the next runs, such as "--seed 5".
    void extraOptions(const std::string& options) { extraOptions_ = options; }

    // Runs the game on the script; the exit status. The run's log lines are kept.
    int run(const Script& script, const std::string& lang = "en",
            const std::string& size = "750x1334") {
        return runHeadless(folder_, dataFolder(), script,
                           "--lang " + lang + " --size " + size + " " + extraOptions_, log_);
    }

    // Log lines of the last run that contain the text.
    int logCount(const std::string& text) const { return linesContaining(log_, text); }
    bool logged(const std::string& text) const { return logCount(text) > 0; }
    // Where the last run's script located the target (Script::locate), in design units.
    rt::Vec2 located(const std::string& target) const { return locatedIn(log_, target); }

    // The game data of the store as the last run left it.
    GameData* store() {
        reopenStore(dataFolder());
        return GameData::getInstance();
    }

    std::vector<std::string> log_;

  private:
    std::unique_ptr<ScratchFolder> scratch_;
    std::string folder_;
    std::string extraOptions_;
};

}  // namespace screens_testing
