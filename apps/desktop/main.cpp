// dedovid: the xiangqi game on the desktop, in a portrait window or headless with a script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/desktop/desktop_host.h"
#include "apps/desktop/desktop_options.h"
#include "runtime/app/director.h"
#include "runtime/app/script_runner.h"
#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/instance_lock.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "runtime/render/drawing_view.h"
#include "screens/game_application.h"

namespace {

// Without a script a headless run draws this long and stops.
constexpr const char* kHeadlessDefaultScript = "wait 1\nquit\n";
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
// be ended there: the game data and an unfinished game are stored.
void finish(GameApplication& application) {
    application.applicationDidEnterBackground();
    rt::Director::getInstance()->reset();
    rt::KeyValueStore::releaseInstance();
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
    rt::FileUtils& files = rt::FileUtils::getInstance();
    if (!options.assetsFolder.empty()) files.setAssetsFolder(options.assetsFolder);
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
    if (!options.language.empty()) rt::setDeviceLanguageOverride(options.language);
    // A headless run makes no sound.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    DesktopHost host(DesktopHostSettings::load(DesktopHostSettings::defaultPath()));
    GameApplication application;
    rt::Director* director = rt::Director::getInstance();
    if (!options.headless) {
        if (!hasDisplay()) {
            std::fputs(kNoWindow, stderr);
            return 1;
        }
        rt::DrawingView* view =
            rt::DrawingView::createWithWindow("dedovid", options.width, options.height);
        if (view == nullptr) {
            std::fputs(kNoWindow, stderr);
            return 1;
        }
        director->setView(view);
        const int status = application.run();
        finish(application);
        return status;
    }

    rt::ScriptRunner runner;
    const bool loaded = options.script.empty()
                            ? runner.loadString(kHeadlessDefaultScript)
                            : runner.loadFile(std::filesystem::absolute(options.script).string());
    if (!loaded) return 1;
    rt::DrawingView* view = rt::DrawingView::createHeadless(options.width, options.height);
    if (view == nullptr) return 1;
    director->setView(view);
    if (!application.launch()) {
        rt::log("dedovid: the game could not start");
        return 1;
    }
    const int status = runner.run();
    finish(application);
    return status;
}
