// The game on a phone host's drawing surface: the host's calls as the game's main thread hears
// them, without JNI (tz_game_surface.h binds them to the host's class).
#pragma once

#include <cstdint>
#include <string>

namespace rt {
class DrawingView;
}

// The one surface of the process. Every call comes on the host's thread that made the current
// surface, which is the game's main thread. `tz_game_surface.h` states the contract; in short:
// the first surface launches the game, frames draw into the host's pixels, and in the
// background or without a surface a frame does nothing.
class PhoneSurface {
  public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    static PhoneSurface& getInstance();

    // The game draws into the host's width x height pixels (0xAARRGGBB words, rows from the top
    // without gaps) until the surface is destroyed or replaced. The first surface also takes the
    // folders and the language (empty: the environment's) and launches the game; false when the
    // size or pixels are unusable or the launch fails.
    bool create(int width, int height, void* pixels, const std::string& assetsFolder,
                const std::string& dataFolder, const std::string& language);
    // One frame at the host's frame clock (nanoseconds, any origin): the step is the time since
    // the last frame, at most kLongestStep. True when it drew new pixels: a frame that equals
    // the one shown last is not drawn.
    bool drawFrame(std::int64_t frameTimeNanos);
    // A pointer of the host's, by id, at a pixel position (top-left origin, y down).
    void touch(TouchPhase phase, int id, float x, float y);
    void backKey();
    void enterBackground();
    void enterForeground();
    // The pixels are not drawn into any more; the game keeps its state for the next surface.
    void destroy();

    // The longest step one frame may take, so that a stall does not make actions jump.
    static constexpr double kLongestStep = 0.1;
    // Allocations from this size up get memory of their own (pictures, the engine's tables).
    static constexpr int kOwnMappingBytes = 256 * 1024;

  private:
    PhoneSurface() = default;
    rt::DrawingView* view() const;

    bool launched_ = false;
    bool inBackground_ = false;
    // The host's time of the last frame, or below 0 when the next frame is the first of a run.
    std::int64_t lastFrameTime_ = -1;
};
