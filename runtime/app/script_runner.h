// Drives the director from a script of taps, drags, keys, waits and screenshots (headless runs).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/base/geometry.h"

namespace rt {

class Scene;

// One command a line, coordinates in design units, time in frames of the director's animation
// interval (0.02 s in the game):
//   wait SECONDS              run frames for that long (at most 1,000,000 seconds)
//   tap X Y                   touch down and up at a point (one frame apart)
//   tap TARGET                the same at a target the screen names, such as "tap cell 64" or
//                             "tap button str_hints" (scene_targets.h): looked up on the running
//                             scene when the line runs; none or more than one on screen stops
//                             the run as failed
//   locate TARGET             log where the target is: "script line N: TARGET at X Y"
//   drag X1 Y1 X2 Y2 SECONDS  touch down, move in a straight line over that time, touch up
//   key back                  press and release the back key
//   shot FILE.png             write the current frame as a PNG
//   quit                      stop
// Empty lines and lines starting with "#" are skipped. A termination signal
// (catchTerminationSignals) ends the run at the next frame, whatever the command. Before each
// command, frames keep running while the director counts a background job, so a script behaves the
// same however long the job takes.
class ScriptRunner {
  public:
    struct Command {
        enum class Kind { Wait, Tap, Drag, Key, Shot, Locate, Quit };
        Kind kind = Kind::Wait;
        float seconds = 0;
        Vec2 from;
        Vec2 to;
        // The key, the shot's file or the target (empty for a tap at a point).
        std::string argument;
        int line = 0;
    };

    // Parses the script; false (with a log line naming the line) on the first bad command.
    bool loadFile(const std::string& path);
    bool loadString(const std::string& text);
    const std::vector<Command>& getCommands() const { return commands_; }

    // Runs the commands against the director's running scene; returns 0 after the last command
    // or quit, 1 when a screenshot could not be written or a target is not on screen.
    int run();

    // Makes a headless view of width x height pixels with the design width 750, runs the scene
    // the factory makes, and runs the script; for galleries and tests. Returns as `run`, or 1
    // when the script cannot be loaded or the factory gives nothing.
    static int runScene(const std::function<Scene*()>& sceneFactory, const std::string& scriptPath,
                        int width, int height);

    // Longest real time to wait for background jobs before a command, in seconds.
    void setBackgroundJobTimeout(double seconds) { backgroundJobTimeout_ = seconds; }

  private:
    bool parse(const std::string& text);
    void runFrames(long long frames);
    void waitForBackgroundJobs();
    // Where the tap lands or the target is; false (logged with its line) when the target is not
    // on screen.
    bool targetPoint(const Command& command, Vec2& point) const;

    std::vector<Command> commands_;
    double backgroundJobTimeout_ = 120;
};

}  // namespace rt
