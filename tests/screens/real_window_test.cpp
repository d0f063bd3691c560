// dedovid in a real window on a virtual X display: mouse clicks and keys by xdotool, minimised
// and restored, the window's picture taken from the display.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

// The command clicking a design point (x, y up). The window is 450 x 800 pixels for the design's
// 750 x 1334: the point is the pixel (0.6 x, 800 - 0.6 y).
std::string clickCommand(const rt::Vec2& at) {
    std::ostringstream out;
    out << "xdotool mousemove --window \"$win\" " << static_cast<int>(at.x * 0.6f) << " "
        << static_cast<int>(800 - at.y * 0.6f) << " click 1";
    return out.str();
}

// The script line clicking a design point.
std::string click(const rt::Vec2& at) {
    return clickCommand(at) + "\n";
}

// Where the screens put the targets, found by a headless run of the script in a window of that
// size, on a data folder of its own under `folder`, with a locate line for each target first.
std::vector<rt::Vec2> locateHeadless(const std::string& folder, const std::string& size,
                                     const std::vector<std::string>& targets, Script script) {
    const std::string data = folder + "located/";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data + "desktop_host.conf") << "splash = off\n";
    for (const std::string& target : targets) script.locate(target);
    std::vector<std::string> log;
    EXPECT_EQ(runHeadless(folder, data, script.quit(), "--size " + size, log), 0);
    std::vector<rt::Vec2> points;
    for (const std::string& target : targets) points.push_back(locatedIn(log, target));
    return points;
}

// Runs folder's script (bash) on a virtual display of the given size, within `seconds`; the
// script's exit status, or -1 when it never ended. xvfb-run's own status is not the script's: its
// clean-up of a temporary folder can fail while other displays come and go.
int runOnVirtualDisplay(const std::string& folder, const std::string& script,
                        const std::string& screen, int seconds) {
    const std::string status = folder + script + ".status";
    std::filesystem::remove(status);
    const std::string command = "timeout " + std::to_string(seconds) +
                                " xvfb-run -a -s '-screen 0 " + screen + "x24' bash -c 'bash \"" +
                                folder + script + "\"; echo $? > \"" + status + "\"' > '" + folder +
                                "xvfb.txt' 2>&1";
    std::system(command.c_str());
    std::ifstream in(status);
    int code = -1;
    in >> code;
    return code;
}

// Sets up the scratch folder of a test in a window, kept if the test fails: a data folder whose
// host settings skip the splash. The folder's path, with a slash.
std::string windowTestFolder(ScratchFolder& scratch) {
    scratch.keepIfFailed();
    const std::string folder = scratch.slashed();
    std::filesystem::create_directories(folder + "data");
    std::ofstream(folder + "data/desktop_host.conf") << "splash = off\n";
    return folder;
}

// The first lines of a script in a window. Under the address sanitizer the game's leak check is
// off here alone: SDL loads and unloads the X and D-Bus libraries, and what they keep can no
// longer be named or suppressed.
constexpr const char* kScriptPreamble =
    "set -u\n"
    "export SDL_AUDIODRIVER=dummy\n"
    "export ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"\n";
// Finds the game's window by its process, $game, as $win; exits with 3 if it never comes.
constexpr const char* kFindWindow =
    "win=$(timeout 30 xdotool search --sync --pid $game --name '^dedovid$' | head -1)\n"
    "[ -n \"$win\" ] || { kill $game; exit 3; }\n";

TEST(RealWindowTest, ClicksKeysMinimiseAndRestoreDriveTheGame) {
    ScratchFolder scratch("screens_window");
    const std::string folder = windowTestFolder(scratch);
    std::filesystem::create_directories(folder + "minimised");
    const rt::Vec2 twoPlayers =
        locateHeadless(folder, "450x800", {modeButton(1)}, Script()).front();
    const std::vector<rt::Vec2> cells = locateHeadless(
        folder, "450x800", {Script::cell(64), Script::cell(67), Script::cell(19), Script::cell(22)},
        Script().tap(modeButton(1)).wait(0.3f));

    // Xvfb has no window manager: the test sets the window's state as one would when it
    // minimises and restores the window.
    std::ostringstream script;
    script << kScriptPreamble << gameCommand() << " --data '" << folder << "data' 2> '" << folder
           << "log.txt' &\n"
           << "game=$!\n"
           // Waits (a minute at most) until the game's log holds COUNT lines with TEXT.
           << "await() { for _ in $(seq 600); do [ \"$(grep -c -- \"$1\" '" << folder
           << "log.txt')\" -ge \"$2\" ] && return 0; sleep 0.1; done; kill $game; exit 4; }\n"
           << kFindWindow
           << "await 'window shows a new screen' 1\n"
           // The menu is clicked until the game screen is up: a click that comes on top lands on
           // the board before it takes moves, or selects a piece the next click replaces.
           << "for _ in $(seq 10); do " << clickCommand(twoPlayers)
           << "; for _ in $(seq 30); do grep -q 'banner ad shown' '" << folder
           << "log.txt' && break 2; sleep 0.1; done; done\n"
           << "await 'board ready for moves' 1\n"
           << click(cells[0]) << click(cells[1]) << "await 'move piece end' 1\n"
           << "xprop -id \"$win\" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN\n"
           << "await 'window minimised' 1\n"
           << "cp '" << folder << "data/'store.sqlite* '" << folder << "minimised/'\n"
           << "xprop -id \"$win\" -remove _NET_WM_STATE\n"
           << "await 'window restored' 1\n"
           << click(cells[2]) << click(cells[3]) << "await 'move piece end' 2\n"
           << "xdotool key --window \"$win\" BackSpace\n"
           << "await 'window shows a new screen' 3\n"
           << "import -window \"$win\" '" << folder << "menu.png'\n"
           << "xdotool key --window \"$win\" Escape\n"
           << "wait $game\n";
    std::ofstream(folder + "window.sh") << script.str();
    ASSERT_EQ(runOnVirtualDisplay(folder, "window.sh", "600x900", 120), 0) << "see " << folder;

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
    const std::uint32_t button = pixel(folder + "menu.png", twoPlayers.x, twoPlayers.y + 40);
    EXPECT_GT(green(button), red(button) + 40) << std::hex << button;
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
}

// Where a design point lands in a window of width x height pixels that shows a design of
// designHeight units whole, centred.
struct WindowFit {
    float width, height, designHeight;
    float scale() const { return std::min(width / 750, height / designHeight); }
    int x(float designX) const {
        return static_cast<int>((width - 750 * scale()) / 2 + designX * scale());
    }
    int y(float designY) const {
        return static_cast<int>((height - designHeight * scale()) / 2 +
                                (designHeight - designY) * scale());
    }
};

// A window of any shape shows the whole game: the top bar and the bottom buttons of the game
// screen, centred with the border beside them in a wide window. A screen open when the window
// changes size is laid out again for the new shape, and so is the next one.
TEST(RealWindowTest, AnyWindowShowsTheWholeGame) {
    ScratchFolder scratch("screens_window_sizes");
    const std::string folder = windowTestFolder(scratch);
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{450, 800}, {600, 1000}, {1280, 1024}, {1024, 600}};
    auto designHeight = [](const Size& size) {
        return std::max(1334.0f, 750.0f * size.height / size.width);
    };
    std::ostringstream script;
    script << kScriptPreamble
           // Takes the window's picture once it shows its COUNT-th screen of the run.
           << "shoot() { await 'window shows a new screen' \"$2\"; "
              "import -window \"$win\" \"$1\"; }\n"
           // Each run logs apart, so a screen is awaited by the count of its own log's lines.
           << "run=0\n"
           << "await() { for _ in $(seq 600); do [ \"$(grep -c -- \"$1\" \"$log\")\" -ge \"$2\" ] "
              "&& return 0; sleep 0.1; done; kill $game; exit 4; }\n"
           << "start() {\n"
           << "  run=$((run + 1)); log='" << folder << "log_'$run.txt\n"
           << "  " << gameCommand() << " --data '" << folder
           << "data' --size \"$1\" 2>> \"$log\" &\n"
           << "  game=$!\n"
           << kFindWindow
           << "  xdotool windowmove \"$win\" 0 0; await 'window shows a new screen' 1\n"
           << "}\n"
           // Clicks the menu at X Y until the game screen is up. A click while the window is
           // still being placed can miss it; one that comes on top lands on the board, which
           // changes nothing the pictures are checked for.
           << "play() { for _ in $(seq 10); do xdotool mousemove --window \"$win\" $1 $2 click 1; "
              "for _ in $(seq 30); do grep -q 'banner ad shown' \"$log\" && return 0; sleep 0.1; "
              "done; done; kill $game; exit 4; }\n";
    // Where the menu's first two mode buttons and the game screen's settings and restart buttons
    // are for a design of that height, from headless runs.
    struct Targets {
        rt::Vec2 modes[2];
        rt::Vec2 settings, restart;
    };
    std::map<int, Targets> targetsByHeight;
    auto targets = [&folder, &targetsByHeight](float designHeight) {
        const int height = static_cast<int>(std::lround(designHeight));
        auto found = targetsByHeight.find(height);
        if (found != targetsByHeight.end()) return found->second;
        const std::string size = "750x" + std::to_string(height);
        Targets located;
        const std::vector<rt::Vec2> modes =
            locateHeadless(folder, size, {modeButton(0), modeButton(1)}, Script());
        const std::vector<rt::Vec2> game = locateHeadless(
            folder, size, {Script::button("icon_settings"), Script::button("str_restart")},
            Script().tap(modeButton(0)).wait(0.3f));
        located.modes[0] = modes[0];
        located.modes[1] = modes[1];
        located.settings = game[0];
        located.restart = game[1];
        return targetsByHeight[height] = located;
    };
    for (const Size& size : sizes) {
        const WindowFit fit{float(size.width), float(size.height), designHeight(size)};
        const rt::Vec2 single = targets(fit.designHeight).modes[0];
        script << "start " << size.width << "x" << size.height << "\n"
               << "play " << fit.x(single.x) << " " << fit.y(single.y) << "\n"
               << "shoot '" << folder << size.width << "x" << size.height << ".png' 2\n"
               << "xdotool key --window \"$win\" ctrl+q; wait $game\n";
    }
    // The game screen of a 450 x 800 window, made 1024 x 600 and then 450 x 1000, then the menu
    // it goes back to.
    const WindowFit small{450, 800, designHeight(sizes[0])};
    const rt::Vec2 single = targets(small.designHeight).modes[0];
    script << "start 450x800\n"
           << "play " << small.x(single.x) << " " << small.y(single.y) << "\n"
           << "await 'window shows a new screen' 2\n"
           << "xdotool windowsize \"$win\" 1024 600\n"
           << "shoot '" << folder << "resized_game.png' 3\n"
           << "xdotool windowsize \"$win\" 450 1000\n"
           << "shoot '" << folder << "resized_tall_game.png' 4\n"
           << "xdotool key --window \"$win\" BackSpace\n"
           << "shoot '" << folder << "resized_menu.png' 5\n"
           << "xdotool key --window \"$win\" ctrl+q; wait $game\n";
    std::ofstream(folder + "sizes.sh") << script.str();
    ASSERT_EQ(runOnVirtualDisplay(folder, "sizes.sh", "1400x1100", 150), 0) << "see " << folder;

    auto at = [](const std::string& shot, int x, int y) {
        rt::RefPtr<rt::Texture> picture(rt::Texture::createWithFile(shot));
        return picture ? picture->getPixel(x, y) : 0u;
    };
    auto expectGameScreen = [&at, &targets](const std::string& shot, const WindowFit& fit) {
        const Targets located = targets(fit.designHeight);
        // The title box of the top bar, on the settings button's line, is dark; the restart
        // button green (its left end, below the icon).
        const std::uint32_t title = at(shot, fit.x(375), fit.y(located.settings.y));
        EXPECT_LT(red(title) + green(title) + blue(title), 3 * 110) << shot << std::hex << title;
        const std::uint32_t restart =
            at(shot, fit.x(located.restart.x - 70), fit.y(located.restart.y - 15));
        EXPECT_GT(green(restart), red(restart) + 40) << shot << std::hex << restart;
        // Beside the design, the border; on it, the game's light background.
        const int left = fit.x(0);
        if (left > 2) {
            EXPECT_EQ(at(shot, left - 2, int(fit.height) / 2) & 0xffffff, 0x2b241fu) << shot;
        }
        const std::uint32_t background = at(shot, left + 2, fit.y(fit.designHeight - 150));
        EXPECT_GT(red(background), 150) << shot << std::hex << background;
    };
    for (const Size& size : sizes) {
        const std::string shot =
            folder + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        expectGameScreen(shot,
                         WindowFit{float(size.width), float(size.height), designHeight(size)});
    }
    // Laid out again for each new window.
    expectGameScreen(folder + "resized_game.png", WindowFit{1024, 600, 1334});
    expectGameScreen(folder + "resized_tall_game.png", WindowFit{450, 1000, 1000 / 0.6f});
    // The menu laid out for the new window: its first mode button.
    const WindowFit menuFit{450, 1000, 1000 / 0.6f};
    const rt::Vec2 twoPlayers = targets(menuFit.designHeight).modes[1];
    const std::uint32_t button =
        at(folder + "resized_menu.png", menuFit.x(twoPlayers.x), menuFit.y(twoPlayers.y + 40));
    EXPECT_GT(green(button), red(button) + 40) << std::hex << button;
}

// Without --size the window is scaled for the display: by the desktop's scale, and down to fit
// a small screen.
TEST(RealWindowTest, TheDefaultWindowIsScaledForTheDisplay) {
    ScratchFolder scratch("screens_window_scale");
    const std::string folder = windowTestFolder(scratch);
    // The desktop's density setting is the display's resource string, as xrdb would leave it;
    // the display forgets it when its last client leaves, so one stays connected, and it is set
    // until it is seen to stay.
    struct Case {
        const char* screen;
        const char* environment;
        const char* resources;
        const char* geometry;
    } cases[] = {{"1400x1900", "GDK_SCALE=2", "Xft.dpi:\t144", "900x1600"},
                 {"1400x1900", "-u GDK_SCALE", "Xft.dpi:\t144", "675x1200"},
                 {"1400x1900", "-u GDK_SCALE", "", "450x800"},
                 {"1024x768", "-u GDK_SCALE", "", "389x691"}};
    for (const Case& c : cases) {
        std::ostringstream script;
        script << kScriptPreamble << "xprop -root -spy > /dev/null & keeper=$!\n"
               << "resources=\"$(printf '" << c.resources << "')\"\n"
               << "for _ in $(seq 100); do\n"
               << "  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \"$resources\"\n"
               << "  [ -z \"$resources\" ] || xprop -root RESOURCE_MANAGER | grep -q Xft && break\n"
               << "  sleep 0.1\n"
               << "done\n"
               << "env " << c.environment << " " << gameCommand() << " --data '" << folder
               << "data' 2> '" << folder << "log.txt' &\n"
               << "game=$!\n"
               << kFindWindow
               // The menu shown, the game is wholly up and ends on the signal as it should.
               << "for _ in $(seq 600); do grep -q 'banner ad hidden' '" << folder
               << "log.txt' && break; sleep 0.1; done\n"
               << "xdotool getwindowgeometry \"$win\" | awk '/Geometry/ { print $2 }' > '" << folder
               << "geometry.txt'\n"
               << "xprop -id \"$win\" WM_NORMAL_HINTS > '" << folder << "hints.txt'\n"
               << "kill -TERM $game; wait $game; status=$?\n"
               << "kill $keeper; exit $status\n";
        std::ofstream(folder + "scale.sh") << script.str();
        EXPECT_EQ(runOnVirtualDisplay(folder, "scale.sh", c.screen, 60), 128 + SIGTERM)
            << c.screen << " " << folder;
        std::ifstream in(folder + "geometry.txt");
        std::string geometry;
        in >> geometry;
        EXPECT_EQ(geometry, c.geometry) << c.screen << " " << c.environment;
        // The window asks to keep the portrait shape, and no smaller than half its size.
        std::ifstream hintsFile(folder + "hints.txt");
        const std::string hints((std::istreambuf_iterator<char>(hintsFile)),
                                std::istreambuf_iterator<char>());
        EXPECT_NE(hints.find("minimum aspect ratio: 450/800"), std::string::npos) << hints;
        EXPECT_NE(hints.find("maximum aspect ratio: 450/800"), std::string::npos) << hints;
        EXPECT_NE(hints.find("minimum size: 225 by 400"), std::string::npos) << hints;
    }
}

}  // namespace
}  // namespace screens_testing
