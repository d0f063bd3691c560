// The surface frames are drawn on: a desktop window or an offscreen picture (headless).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

namespace rt {

class Backend;
class Renderer;

// How the design resolution maps onto the surface. With FixedWidth the design width is kept and
// the design height follows the surface's aspect ratio.
enum class ResolutionPolicy { FixedWidth, FixedHeight, ExactFit };

// Attributes the game asks of the drawing surface. They are recorded for the platform; the
// 2D renderer needs none of them.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class DrawingView : public Ref {
  public:
    static constexpr int kDefaultWindowWidth = 450;
    static constexpr int kDefaultWindowHeight = 800;

    // A resizable window of the default size with that title.
    static DrawingView* create(const std::string& name);
    static DrawingView* createWithWindow(const std::string& name, int width, int height);
    // An offscreen surface of that many pixels; opens no window and needs no display.
    static DrawingView* createHeadless(int width, int height);
    DrawingView();
    ~DrawingView() override;

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& getSurfaceAttributes();

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution after the policy: the window size in design units.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Surface size in pixels.
    Size getFrameSize() const;
    // Pixels per design unit.
    float getScale() const { return scale_; }
    bool isHeadless() const;
    const std::string& getName() const { return name_; }

    // Handles pending window and input events; false once the window was closed.
    bool pollEvents();
    // A frame starts cleared to black; ending it shows it.
    void beginFrame();
    void endFrame();
    Renderer& getRenderer();
    // Writes the last drawn frame as a PNG file; false when it cannot be written. A window
    // captures its next presented frame instead.
    bool saveScreenshot(const std::string& path) const;
    // The 0xAARRGGBB pixel at (x, y) of the last drawn frame, pixels from the top left; for tests.
    std::uint32_t readPixel(int x, int y) const;

    // The design point of a pixel position (top-left origin, y down).
    Vec2 pixelToDesign(float x, float y) const;

    // Called by the backend when the surface changed size.
    void onFrameResized();

    bool init(std::unique_ptr<Backend> backend, const std::string& name);

  private:
    void updateDesignSize();

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Renderer> renderer_;
    std::string name_;
    Size requestedDesignSize_{750, 1334};
    Size designSize_{750, 1334};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scale_ = 1;
};

}  // namespace rt
