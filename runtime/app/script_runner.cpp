// Scripted runs: commands read from a file turned into input events and frames.
#include "runtime/app/script_runner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_targets.h"

namespace rt {
namespace {

// One id serves all scripted touches, since each tap or drag ends its touch before the next
// command begins. The shared id ties the down, move and up events together.
constexpr int kScriptTouchId = 1;
// runScene gives this to the director as its animation interval. At 0.02 s a frame, "wait 1" runs
// 50 frames.
constexpr float kGameFrameInterval = 0.02f;

bool finite(float value) {
    return std::isfinite(value);
}

// The longest wait or drag a script may ask for: about eleven days of game time, 50 million
// frames at the game's interval. Far longer ones could not even be counted in frames, and would
// run for days anyway.
constexpr float kLongestWaitSeconds = 1e6f;

// Zero passes: a wait of 0 runs no frames, and a drag of 0 still makes one move. Infinite, NaN and
// negative times fail.
bool isWaitTime(float seconds) {
    return finite(seconds) && seconds >= 0 && seconds <= kLongestWaitSeconds;
}

// A word that reads whole as a number ("inf" and "nan" too) starts a point; anything else names a
// target.
bool isNumber(const std::string& word) {
    char* end = nullptr;
    std::strtof(word.c_str(), &end);
    // strtof leaves `end` at the first character it could not use. "64" is used up whole and
    // counts as a number; "64px" stops at the "p" and does not.
    return end != word.c_str() && *end == '\0';
}

// The rest of the line's words, one space apart.
std::string restOfLine(const std::string& first, std::istringstream& words) {
    std::string text = first;
    for (std::string word; words >> word;) text += " " + word;
    return text;
}

}  // namespace

bool ScriptRunner::loadFile(const std::string& path) {
    std::string text = FileUtils::getInstance().getStringFromFile(path);
    // An empty text can mean an empty file or a missing one, so only the second is an error. An
    // empty script loads and runs as no commands.
    if (text.empty() && !FileUtils::getInstance().isFileExist(path)) {
        rt::log("script not found: %s", path.c_str());
        return false;
    }
    return loadString(text);
}

bool ScriptRunner::loadString(const std::string& text) {
    commands_.clear();
    if (parse(text)) return true;
    // parse() appends as it goes, so the commands read before the bad line are dropped and run()
    // cannot play half a script.
    commands_.clear();
    return false;
}

// Reads one command a line by its first word. Each branch sets `ok` from its own arguments, and
// the shared checks at the bottom reject leftover words and unusable coordinates.
bool ScriptRunner::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so logged numbers match the lines
        // of the file.
        ++number;
        std::istringstream words(line);
        std::string name;
        // A blank line fails the read, and the `||` then keeps name[0] from being looked at.
        if (!(words >> name) || name[0] == '#') continue;
        Command command;
        command.line = number;
        bool ok = true;
        if (name == "wait") {
            command.kind = Command::Kind::Wait;
            ok = bool(words >> command.seconds) && isWaitTime(command.seconds);
        } else if (name == "tap") {
            command.kind = Command::Kind::Tap;
            std::string first;
            ok = bool(words >> first);
            // The first word decides the form: "tap 10 20" gives the point (10, 20), while "tap
            // cell 64" gives the target "cell 64".
            if (ok && isNumber(first)) {
                command.from.x = std::strtof(first.c_str(), nullptr);
                ok = bool(words >> command.from.y);
            } else if (ok) {
                command.argument = restOfLine(first, words);
            }
            command.to = command.from;
        } else if (name == "drag") {
            command.kind = Command::Kind::Drag;
            ok = bool(words >> command.from.x >> command.from.y >> command.to.x >> command.to.y >>
                      command.seconds) &&
                 isWaitTime(command.seconds);
        } else if (name == "key") {
            command.kind = Command::Kind::Key;
            // Only "back" is accepted, so run() can send the Back key without looking at the
            // argument.
            ok = bool(words >> command.argument) && command.argument == "back";
        } else if (name == "shot") {
            command.kind = Command::Kind::Shot;
            ok = bool(words >> command.argument);
        } else if (name == "locate") {
            command.kind = Command::Kind::Locate;
            std::string first;
            ok = bool(words >> first);
            // There is no point form here: "locate 10 20" looks for a target called "10 20".
            if (ok) command.argument = restOfLine(first, words);
        } else if (name == "quit") {
            command.kind = Command::Kind::Quit;
        } else {
            ok = false;
        }
        std::string extra;
        // Anything left over makes the line bad. A shot's file name is a single word, so a name
        // with a space fails here.
        if (ok && (words >> extra)) ok = false;
        // "nan" and "inf" count as numbers for a tap, so they are turned away here, before they
        // can reach the dispatcher.
        if (!ok || !finite(command.from.x) || !finite(command.from.y) || !finite(command.to.x) ||
            !finite(command.to.y)) {
            rt::log("script line %d is not a command: %s", number, line.c_str());
            return false;
        }
        commands_.push_back(command);
    }
    return true;
}

void ScriptRunner::runFrames(long long frames) {
    Director* director = Director::getInstance();
    // The ending flag is checked before each frame, so a long wait stops within one frame of end()
    // or a termination signal.
    for (long long i = 0; i < frames && !director->isEnding(); ++i) director->mainLoop();
}

void ScriptRunner::waitForBackgroundJobs() {
    Director* director = Director::getInstance();
    if (director->getBackgroundJobCount() <= 0) return;
    auto start = std::chrono::steady_clock::now();
    while (director->getBackgroundJobCount() > 0 && !director->isEnding()) {
        // Real time, not frame time: the frames run here take as long as the processor needs,
        // whatever their time step.
        double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (waited > backgroundJobTimeout_) {
            rt::log("script: background job still running after %.0f s; going on", waited);
            // Giving up lets the command run anyway. The next command starts a fresh wait with the
            // full timeout.
            return;
        }
        runFrames(1);
        // Leave the processor to the job.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ScriptRunner::targetPoint(const Command& command, Vec2& point) const {
    // parse() fills the argument for every named target, so an empty one means the tap carries its
    // own point.
    if (command.argument.empty()) {
        point = command.from;
        return true;
    }
    const Scene* scene = Director::getInstance()->getRunningScene();
    const TargetSearch found =
        scene != nullptr ? findTarget(*scene, command.argument) : TargetSearch();
    if (found.matches == 1) {
        point = found.point;
        return true;
    }
    if (found.matches == 0) {
        rt::log("script line %d: no %s on the screen", command.line, command.argument.c_str());
    } else {
        rt::log("script line %d: %s names %d things on the screen", command.line,
                command.argument.c_str(), found.matches);
    }
    return false;
}

int ScriptRunner::run() {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const float interval = director->getAnimationInterval();
    auto framesFor = [interval](float seconds) {
        // Rounded, because the float interval is not exact: 1 s divided by 0.02f comes out a hair
        // above 50 and still gives 50 frames.
        return std::llround(double(seconds) / double(interval));
    };
    int status = 0;
    for (const Command& command : commands_) {
        if (director->isEnding()) break;
        waitForBackgroundJobs();
        switch (command.kind) {
            case Command::Kind::Wait:
                runFrames(framesFor(command.seconds));
                break;
            case Command::Kind::Tap: {
                Vec2 point;
                // A missing or ambiguous target ends the run at once, unlike a failed shot, which
                // only sets the status and lets the script go on.
                if (!targetPoint(command, point)) return 1;
                dispatcher->dispatchTouchBegan(kScriptTouchId, point);
                // The frame between down and up lets the scene update and draw with the touch
                // held; the one after lets it react to the release.
                runFrames(1);
                dispatcher->dispatchTouchEnded(kScriptTouchId, point);
                runFrames(1);
                break;
            }
            case Command::Kind::Drag: {
                dispatcher->dispatchTouchBegan(kScriptTouchId, command.from);
                runFrames(1);
                // At least one step, so a drag of 0 s still moves to its end point. A drag of 0.1
                // s at 0.02 s a frame takes 5 steps.
                const long long steps = std::max(1LL, framesFor(command.seconds));
                for (long long i = 1; i <= steps && !director->isEnding(); ++i) {
                    // Starts at 1 because the touch went down at `from` already. With 5 steps t
                    // runs 0.2, 0.4 and so on to 1, so the last move lands on `to`.
                    float t = float(i) / float(steps);
                    dispatcher->dispatchTouchMoved(kScriptTouchId,
                                                   command.from + (command.to - command.from) * t);
                    runFrames(1);
                }
                // Sent even when the loop above broke off because the run is ending, so the touch
                // is not left down.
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
            case Command::Kind::Locate: {
                Vec2 point;
                if (!targetPoint(command, point)) return 1;
                rt::log("script line %d: %s at %.2f %.2f", command.line, command.argument.c_str(),
                        point.x, point.y);
                break;
            }
            case Command::Kind::Quit:
                // Returns the status gathered so far, so a shot that failed earlier still makes
                // the run fail.
                return status;
        }
    }
    return status;
}

int ScriptRunner::runScene(const std::function<Scene*()>& sceneFactory,
                           const std::string& scriptPath, int width, int height) {
    ScriptRunner runner;
    // The script is parsed before the view is made, so a bad script costs no setup.
    if (!runner.loadFile(scriptPath)) return 1;
    Director* director = Director::getInstance();
    DrawingView* view = DrawingView::createHeadless(width, height);
    if (view == nullptr) return 1;
    view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->setAnimationInterval(kGameFrameInterval);
    // The factory runs after the view and interval are set, because a scene is laid out for the
    // window size the director reports while it is built.
    Scene* scene = sceneFactory ? sceneFactory() : nullptr;
    if (scene == nullptr) {
        rt::log("script: the scene factory made no scene");
        return 1;
    }
    director->runWithScene(scene);
    return runner.run();
}

}  // namespace rt
