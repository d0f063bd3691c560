// dedovid in a real window on a virtual X display: mouse clicks and keys by xdotool, minimised
// and restored, the window's picture taken from the display.
#include <fstream>

#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

// The window is 450 x 800 pixels for the design's 750 x 1334: a design point (x, y up) is the
// pixel (0.6 x, 800 - 0.6 y).
std::string click(float x, float y) {
    std::ostringstream out;
    out << "xdotool mousemove --window \"$win\" " << static_cast<int>(x * 0.6f) << " "
        << static_cast<int>(800 - y * 0.6f) << " click 1\n";
    return out.str();
}

TEST(RealWindowTest, ClicksKeysMinimiseAndRestoreDriveTheGame) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("screens_window_" + std::to_string(getpid()) + info->name()))
                                   .string() +
                               "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "data");
    std::filesystem::create_directories(folder + "minimised");
    std::ofstream(folder + "data/desktop_host.conf") << "splash = off\n";
    const Layout layout;

    // Xvfb has no window manager: the test sets the window's state as one would when it
    // minimises and restores the window.
    std::ostringstream script;
    // Under the address sanitizer the game's leak check is off here alone: SDL loads and unloads
    // the X and D-Bus libraries, and what they keep can no longer be named or suppressed.
    script << "set -u\n"
           << "export SDL_AUDIODRIVER=dummy\n"
           << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"\n"
           << gameCommand() << " --data '" << folder << "data' 2> '" << folder << "log.txt' &\n"
           << "game=$!\n"
           // Waits (a minute at most) until the game's log holds COUNT lines with TEXT.
           << "await() { for _ in $(seq 600); do [ \"$(grep -c -- \"$1\" '" << folder
           << "log.txt')\" -ge \"$2\" ] && return 0; sleep 0.1; done; kill $game; exit 4; }\n"
           << "win=$(timeout 30 xdotool search --sync --name '^dedovid$' | head -1)\n"
           << "[ -n \"$win\" ] || { kill $game; exit 3; }\n"
           << "sleep 2\n"
           << click(375, layout.modeY(1)) << "await 'piece->grid' 32\n"
           << "sleep 0.5\n"
           << click(layout.cellX(64), layout.cellY(64)) << "sleep 0.3\n"
           << click(layout.cellX(67), layout.cellY(67)) << "await 'move piece end' 1\n"
           << "sleep 0.5\n"
           << "xprop -id \"$win\" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN\n"
           << "sleep 1.5\n"
           << "cp '" << folder << "data/'store.sqlite* '" << folder << "minimised/'\n"
           << "xprop -id \"$win\" -remove _NET_WM_STATE\n"
           << "sleep 1.5\n"
           << click(layout.cellX(19), layout.cellY(19)) << "sleep 0.3\n"
           << click(layout.cellX(22), layout.cellY(22)) << "await 'move piece end' 2\n"
           << "sleep 0.5\n"
           << "xdotool key --window \"$win\" BackSpace\n"
           << "sleep 2\n"
           << "import -window \"$win\" '" << folder << "menu.png'\n"
           << "xdotool key --window \"$win\" Escape\n"
           << "wait $game\n";
    std::ofstream(folder + "window.sh") << script.str();
    const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 600x900x24' bash '" +
                                folder + "window.sh' > '" + folder + "xvfb.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder;

    // Minimised, the game went to the background and stored the running game: red's move.
    reopenStore(folder + "minimised/");
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVP);
    EXPECT_EQ(data->getChessData(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR=");
    // Restored, it took black's move; Backspace left for the menu and stored both moves, and
    // Escape on the menu quit.
    reopenStore(folder + "data/");
    data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVP);
    EXPECT_EQ(data->getChessData(), "rnbakabnr/9/4c2c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR-");
    // The window shows the menu: a mode button's green under the pointer's last press.
    const std::uint32_t button = pixel(folder + "menu.png", 375, layout.modeY(1) + 40);
    EXPECT_GT(green(button), red(button) + 40) << std::hex << button;
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace screens_testing
