// dedovid: the xiangqi game on the desktop, in a portrait window or headless with a script.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/desktop/desktop_assets.h"
#include "apps/desktop/desktop_host.h"
#include "apps/desktop/desktop_options.h"
#include "apps/desktop/desktop_version.h"
#include "engine/search_seed.h"
#include "runtime/app/director.h"
#include "runtime/app/script_runner.h"
#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/instance_lock.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "runtime/base/termination_signal.h"
#include "runtime/render/drawing_view.h"
#include "screens/game_application.h"
#include "screens/record_export.h"

namespace {

// Without a script a headless run draws this long and stops.
constexpr const char* kHeadlessDefaultScript = "wait 1\nquit\n";
// Around the portrait design in a window wider than it: a dark wood that frames the game's
// light backgrounds.
constexpr rt::Rgba kBorderColor(43, 36, 31, 255);
// Half the default window: the captions stay legible.
constexpr int kMinimumWindowWidth = 225;
constexpr int kMinimumWindowHeight = 400;
constexpr const char* kNoWindow =
    "dedovid: no display to open a window on; run it headless instead: dedovid --headless "
    "--script FILE (see the README)\n";

// A window needs a display; without one the window system would fall back to drawing nowhere.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// Quitting is the last the game hears, as a phone's app hears of the background before it may
// be ended there: the game data and an unfinished game are stored. Returns the exit status:
// `status`, or 128 + the signal that ended the run.
int finish(GameApplication& application, int status) {
    application.applicationDidEnterBackground();
    rt::Director::getInstance()->reset();
    rt::KeyValueStore::releaseInstance();
    const int signal = rt::getTerminationSignal();
    if (signal == 0) return status;
    rt::log("dedovid: ended by signal %d; the game was saved", signal);
    return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!DesktopOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "dedovid: %s\n%s", error.c_str(), DesktopOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dedovid %s (commit %s)\n", DEDOVID_VERSION, DEDOVID_COMMIT);
        return 0;
    }
    if (options.seedFixed) dedovid::fixSearchSeed(options.seed);
    rt::FileUtils& files = rt::FileUtils::getInstance();
    files.setAssetsFolder(
        !options.assetsFolder.empty()
            ? options.assetsFolder
            : desktop_assets::defaultFolder(rt::FileUtils::getExecutableFolder()));
    // Without its pictures and fonts the game would run on in a blank window.
    const std::string assets = files.getAssetsFolder();
    const std::string missing = desktop_assets::firstMissingFile(assets);
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "dedovid: no game assets in %s (%s is missing); build them with scripts/build "
                     "or name the folder with --assets DIR\n",
                     assets.c_str(), missing.c_str());
        return 1;
    }
    if (!options.language.empty()) {
        rt::setDeviceLanguageOverride(options.language);
        const std::vector<std::string> known = desktop_assets::languages(assets);
        if (std::find(known.begin(), known.end(), rt::getDeviceLanguageCode()) == known.end()) {
            std::string list;
            for (const std::string& code : known) list += (list.empty() ? "" : ", ") + code;
            std::fprintf(stderr, "dedovid: no language '%s'; the game speaks %s\n",
                         options.language.c_str(), list.c_str());
            return 2;
        }
    }
    if (!options.dataFolder.empty()) {
        // Relative names are looked up along the assets path: the folder is made absolute.
        const std::string folder = std::filesystem::absolute(options.dataFolder).string();
        if (!files.createDirectory(folder)) {
            std::fprintf(stderr, "dedovid: cannot make the data folder %s\n", folder.c_str());
            return 1;
        }
        files.setWritablePath(folder);
    }
    // One game per data folder, or the two would save over each other; the lock says so.
    const rt::InstanceLock lock(files.getWritablePath());
    if (lock.isHeldElsewhere()) return 1;
    rt::catchTerminationSignals();
    // A headless run makes no sound.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    DesktopHost host(
        DesktopHostSettings::load(DesktopHostSettings::defaultPath(),
                                  DesktopHostSettings::defaultsFor(rt::getDeviceLanguageCode())));
    GameApplication application;
    // The data folder is one the player can open: a game's record may be exported there.
    setRecordExportEnabled(true);
    rt::Director* director = rt::Director::getInstance();
    if (!options.headless) {
        if (!hasDisplay()) {
            std::fputs(kNoWindow, stderr);
            return 1;
        }
        rt::DrawingView* view = rt::DrawingView::createWithWindow(
            "dedovid", options.width, options.height, !options.sizeGiven);
        if (view == nullptr) {
            std::fputs(kNoWindow, stderr);
            return 1;
        }
        view->setBorderColor(kBorderColor);
        view->setMinimumFrameSize(kMinimumWindowWidth, kMinimumWindowHeight);
        // The window keeps the portrait shape as it is resized, unless the player chose another.
        if (!options.sizeGiven)
            view->setFrameAspectHint(rt::DrawingView::kDefaultWindowWidth,
                                     rt::DrawingView::kDefaultWindowHeight);
        director->setView(view);
        return finish(application, application.run());
    }

    rt::ScriptRunner runner;
    const bool loaded = options.script.empty()
                            ? runner.loadString(kHeadlessDefaultScript)
                            : runner.loadFile(std::filesystem::absolute(options.script).string());
    if (!loaded) return 1;
    rt::DrawingView* view = rt::DrawingView::createHeadless(options.width, options.height);
    if (view == nullptr) return 1;
    view->setBorderColor(kBorderColor);
    director->setView(view);
    if (!application.launch()) {
        rt::log("dedovid: the game could not start");
        return 1;
    }
    return finish(application, runner.run());
}
