// Scripted runs: commands read from a file turned into input events and frames.
#include "runtime/app/script_runner.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/scene.h"

namespace rt {
namespace {

constexpr int kScriptTouchId = 1;
constexpr float kGameFrameInterval = 0.02f;

bool finite(float value) {
    return std::isfinite(value);
}

}  // namespace

bool ScriptRunner::loadFile(const std::string& path) {
    std::string text = FileUtils::getInstance().getStringFromFile(path);
    if (text.empty() && !FileUtils::getInstance().isFileExist(path)) {
        rt::log("script not found: %s", path.c_str());
        return false;
    }
    return loadString(text);
}

bool ScriptRunner::loadString(const std::string& text) {
    commands_.clear();
    if (parse(text)) return true;
    commands_.clear();
    return false;
}

bool ScriptRunner::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name[0] == '#') continue;
        Command command;
        command.line = number;
        bool ok = true;
        if (name == "wait") {
            command.kind = Command::Kind::Wait;
            ok = bool(words >> command.seconds) && finite(command.seconds) && command.seconds >= 0;
        } else if (name == "tap") {
            command.kind = Command::Kind::Tap;
            ok = bool(words >> command.from.x >> command.from.y);
            command.to = command.from;
        } else if (name == "drag") {
            command.kind = Command::Kind::Drag;
            ok = bool(words >> command.from.x >> command.from.y >> command.to.x >> command.to.y >>
                      command.seconds) &&
                 finite(command.seconds) && command.seconds >= 0;
        } else if (name == "key") {
            command.kind = Command::Kind::Key;
            ok = bool(words >> command.argument) && command.argument == "back";
        } else if (name == "shot") {
            command.kind = Command::Kind::Shot;
            ok = bool(words >> command.argument);
        } else if (name == "quit") {
            command.kind = Command::Kind::Quit;
        } else {
            ok = false;
        }
        std::string extra;
        if (ok && (words >> extra)) ok = false;
        if (!ok || !finite(command.from.x) || !finite(command.from.y) || !finite(command.to.x) ||
            !finite(command.to.y)) {
            rt::log("script line %d is not a command: %s", number, line.c_str());
            return false;
        }
        commands_.push_back(command);
    }
    return true;
}

void ScriptRunner::runFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames && !director->isEnding(); ++i) director->mainLoop();
}

void ScriptRunner::waitForBackgroundJobs() {
    Director* director = Director::getInstance();
    if (director->getBackgroundJobCount() <= 0) return;
    auto start = std::chrono::steady_clock::now();
    while (director->getBackgroundJobCount() > 0 && !director->isEnding()) {
        double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (waited > backgroundJobTimeout_) {
            rt::log("script: background job still running after %.0f s; going on", waited);
            return;
        }
        runFrames(1);
        // Leave the processor to the job.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int ScriptRunner::run() {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const float interval = director->getAnimationInterval();
    auto framesFor = [interval](float seconds) { return int(std::lround(seconds / interval)); };
    int status = 0;
    for (const Command& command : commands_) {
        if (director->isEnding()) break;
        waitForBackgroundJobs();
        switch (command.kind) {
            case Command::Kind::Wait:
                runFrames(framesFor(command.seconds));
                break;
            case Command::Kind::Tap:
                dispatcher->dispatchTouchBegan(kScriptTouchId, command.from);
                runFrames(1);
                dispatcher->dispatchTouchEnded(kScriptTouchId, command.from);
                runFrames(1);
                break;
            case Command::Kind::Drag: {
                dispatcher->dispatchTouchBegan(kScriptTouchId, command.from);
                runFrames(1);
                int steps = std::max(1, framesFor(command.seconds));
                for (int i = 1; i <= steps; ++i) {
                    float t = float(i) / float(steps);
                    dispatcher->dispatchTouchMoved(kScriptTouchId,
                                                   command.from + (command.to - command.from) * t);
                    runFrames(1);
                }
                dispatcher->dispatchTouchEnded(kScriptTouchId, command.to);
                runFrames(1);
                break;
            }
            case Command::Kind::Key:
                dispatcher->dispatchKey(EventKeyboard::KeyCode::Back, true);
                dispatcher->dispatchKey(EventKeyboard::KeyCode::Back, false);
                runFrames(1);
                break;
            case Command::Kind::Shot: {
                DrawingView* view = director->getView();
                // A shot before any frame shows the first frame.
                if (director->getTotalFrames() == 0) runFrames(1);
                if (view == nullptr || !view->saveScreenshot(command.argument)) {
                    rt::log("script line %d: cannot write %s", command.line,
                            command.argument.c_str());
                    status = 1;
                }
                break;
            }
            case Command::Kind::Quit:
                return status;
        }
    }
    return status;
}

int ScriptRunner::runScene(const std::function<Scene*()>& sceneFactory,
                           const std::string& scriptPath, int width, int height) {
    ScriptRunner runner;
    if (!runner.loadFile(scriptPath)) return 1;
    Director* director = Director::getInstance();
    DrawingView* view = DrawingView::createHeadless(width, height);
    if (view == nullptr) return 1;
    view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->setAnimationInterval(kGameFrameInterval);
    Scene* scene = sceneFactory ? sceneFactory() : nullptr;
    if (scene == nullptr) {
        rt::log("script: the scene factory made no scene");
        return 1;
    }
    director->runWithScene(scene);
    return runner.run();
}

}  // namespace rt
