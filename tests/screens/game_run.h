// Scripted headless runs of the desktop game: a data folder per test, the run's log, its
// screenshots' pixels, its store, and where the screens put their buttons.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "runtime/base/key_value_store.h"
#include "runtime/render/texture.h"
#include "tests/screens/store_seed.h"

namespace screens_testing {

// Design coordinates (750 wide, y up) of the screens' controls for a window height H, as the
// layouts compute them from the window size and the sprite sizes.
struct Layout {
    float H = 1334;

    // Main menu: the mode buttons top to bottom, the bottom row of n items.
    float modeY(int index) const { return 0.45f * H + 132 * (1 - index); }
    float bottomX(int index, int count) const { return 375 + (index - (count - 1) * 0.5f) * 130; }
    float bottomY() const { return 0.08f * H; }
    // The confirm dialog's two buttons.
    float confirmX() const { return 244.8f; }
    float cancelX() const { return 505.2f; }
    float dialogY() const { return 0.5f * H - 90; }

    // Game screen: top bar, board cells, the bottom row (three or four buttons).
    float topY(bool notch = false) const { return H - 48.75f - (notch ? 0.028f * H : 0); }
    float backX() const { return 75; }
    float settingsX() const { return 675; }
    float cellX(int index) const { return 2.5f + 39.5f + 83 * (index % 9); }
    float cellY(int index) const { return 0.5f * H - 385 + 67 + 74 * (9 - index / 9); }
    float buttonY(bool bannerRoom = false) const {
        return bannerRoom ? 0.5f * H - 0.58f * 770 : (0.5f * H - 385) * 0.5f;
    }
    float buttonX(int index, int count) const {
        const float step = count == 4 ? 0.9f * 198 + 7.5f : 198 + 7.5f;
        return 375 + (index - (count - 1) * 0.5f) * step;
    }

    // Settings panel (its frame shown at 0.8): a point of the frame in frame units.
    float settingX(float u) const { return 375 + (u - 400) * 0.8f; }
    float settingY(float v) const { return 0.5f * H + (v - 500) * 0.8f; }
    float closeSettingsX() const { return settingX(744); }
    float closeSettingsY() const { return settingY(950); }
    // Colour radio buttons (0 red, 1 black), difficulty radio buttons 0..3, switches.
    float colourX(int tag) const { return settingX(96 + (tag == 0 ? 0.16f : 0.66f) * 608); }
    float colourY() const { return settingY(480); }
    float levelX(int level) const { return settingX(96 + (level % 2 == 0 ? 0.16f : 0.66f) * 608); }
    float levelY(int level) const { return settingY(70 + (level < 2 ? 0.75f : 0.25f) * 240); }
    float soundSwitchX() const { return settingX(96 + 0.22f * 608 + 50 + 7.2f); }
    float tipsSwitchX() const { return settingX(96 + 0.71f * 608 + 50 + 7.2f); }
    float switchY() const { return settingY(700); }

    // Game-over panel: play again, home.
    float replayY() const { return 0.5f * H - 80; }
    float homeY() const { return 0.5f * H - 184; }

    // Puzzle chooser, unscrolled: the button of entry i (first rows) and the close button.
    float puzzleX(int i) const { return 165 + 140 * (i % 4); }
    float puzzleY(int i) const { return 0.5f * H + 344.75f - 345 * (i / 4); }
    float closePuzzleX() const { return 690; }
    float closePuzzleY() const { return 0.5f * H + 517.5f; }
};

// A script as text, built up line by line.
class Script {
  public:
    Script& wait(float seconds) { return line("wait " + number(seconds)); }
    Script& tap(float x, float y) { return line("tap " + number(x) + " " + number(y)); }
    Script& drag(float x1, float y1, float x2, float y2, float seconds) {
        return line("drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) +
                    " " + number(seconds));
    }
    Script& back() { return line("key back"); }
    Script& shot(const std::string& path) { return line("shot " + path); }
    Script& quit() { return line("quit"); }
    // A tap on a board cell, then the slide's time.
    Script& move(const Layout& layout, int from, int to) {
        tap(layout.cellX(from), layout.cellY(from));
        tap(layout.cellX(to), layout.cellY(to));
        return wait(0.6f);
    }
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

// The game program, quoted for the shell; a cross build's under its emulator.
inline std::string gameCommand() {
    const std::string game = std::string("'") + DEDOVID_GAME + "'";
    if (*DEDOVID_TEST_EMULATOR == '\0') return game;
    return std::string("'") + DEDOVID_TEST_EMULATOR + "' " + game;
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
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder_ = (std::filesystem::temp_directory_path() /
                   ("screens_" + std::to_string(getpid()) + "_" + name))
                      .string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/data");
        std::filesystem::create_directories(folder_ + "/shots");
    }
    void TearDown() override {
        rt::KeyValueStore::releaseInstance();
        if (!HasFailure()) std::filesystem::remove_all(folder_);
    }

    std::string dataFolder() const { return folder_ + "/data/"; }
    std::string shotPath(const std::string& name) const { return folder_ + "/shots/" + name; }

    // The desktop host's settings file for the next runs.
    void hostSettings(const std::string& lines) {
        std::ofstream(dataFolder() + "desktop_host.conf") << lines;
    }
    void seed(const StoreSeed& seed) { seedStore(dataFolder(), seed); }

    // Runs the game on the script; the exit status. The run's log lines are kept.
    int run(const Script& script, const std::string& lang = "en",
            const std::string& size = "750x1334") {
        const std::string scriptPath = folder_ + "/script.txt";
        std::ofstream(scriptPath) << script.text();
        const std::string logPath = folder_ + "/log.txt";
        const std::string command = gameCommand() + " --headless --script '" + scriptPath +
                                    "' --data '" + dataFolder() + "' --lang " + lang + " --size " +
                                    size + " 2> '" + logPath + "'";
        const int status = std::system(command.c_str());
        log_.clear();
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) log_.push_back(line);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Log lines of the last run that contain the text.
    int logCount(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log_) count += line.find(text) != std::string::npos;
        return count;
    }
    bool logged(const std::string& text) const { return logCount(text) > 0; }

    // The game data of the store as the last run left it.
    GameData* store() {
        reopenStore(dataFolder());
        return GameData::getInstance();
    }

    Layout layout_;
    std::vector<std::string> log_;

  private:
    std::string folder_;
};

}  // namespace screens_testing
