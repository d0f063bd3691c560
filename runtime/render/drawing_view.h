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
// the design height follows the surface's aspect ratio, but never falls below the design height
// (less a design unit, so that a 16:9 surface is filled): on a wider surface the design is shown
// whole at the height's scale, centred, with the border colour to its sides.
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

    // The four below open their backend, and so are defined with the backends, above this
    // folder: a view needs no window to draw, but it has to be made somewhere that knows both.
    // A resizable window of the default size with that title, scaled for the display.
    static DrawingView* create(const std::string& name);
    // A resizable window of width x height pixels, or of that size scaled so that it looks as
    // large as on a 96 dpi display (the desktop's scale or the display's density, within the
    // screen).
    static DrawingView* createWithWindow(const std::string& name, int width, int height,
                                         bool scaledForDisplay = false);
    // An offscreen surface of that many pixels; opens no window and needs no display.
    static DrawingView* createHeadless(int width, int height);
    // An offscreen surface drawn straight into the caller's width x height pixels: rows from the
    // top without gaps, each pixel a 32-bit 0xAARRGGBB word in the machine's byte order. The
    // pixels must outlive the view. A phone host shows them.
    static DrawingView* createOnPixels(int width, int height, void* pixels);
    // A view on a backend already opened; null when there is none.
    static DrawingView* createWithBackend(std::unique_ptr<Backend> backend);
    DrawingView();
    ~DrawingView() override;

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& getSurfaceAttributes();

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution after the policy: the window size in design units, which the
    // running screen is laid out for at the next frame.
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The design size the picture on screen was laid out for, shown whole and centred; the
    // design resolution, unless the surface changed size since (see onFrameResized).
    const Size& getShownSize() const { return shownSize_; }
    void setShownSize(const Size& size);
    // Surface size in pixels.
    Size getFrameSize() const;
    // Pixels per design unit.
    float getScale() const { return scale_; }
    // Gives an offscreen surface of its own (createHeadless) a new size in pixels, as the user
    // resizes a window; false for other surfaces.
    bool setFrameSize(int width, int height);
    // The smallest size, in pixels, the user may make the window.
    void setMinimumFrameSize(int width, int height);
    // Asks the window system to keep the window at width:height as the user resizes it (a hint
    // it may not take); a full screen is any shape.
    void setFrameAspectHint(int width, int height);
    // The colour around the design on a surface wider than it (black by default).
    void setBorderColor(const Rgba& color);
    bool isHeadless() const;

    // Handles pending window and input events, waiting up to `waitSeconds` for one when none is
    // pending (a window only); false once the window was closed.
    bool pollEvents(double waitSeconds = 0);
    // A frame starts cleared to black; ending it shows it if it differs from the frame shown
    // last (or the view was invalidated). True when it was shown.
    void beginFrame();
    bool endFrame();
    // Makes the next frame show even if unchanged: the surface lost its picture, say.
    void invalidate();
    Renderer& getRenderer();
    // Writes the last drawn frame as a PNG file; false when it cannot be written. A window
    // captures its next presented frame instead (and the next frame is presented).
    bool saveScreenshot(const std::string& path) const;
    // The 0xAARRGGBB pixel at (x, y) of the last drawn frame, pixels from the top left; for tests.
    std::uint32_t readPixel(int x, int y) const;

    // The design point of a pixel position of the surface (top-left origin, y down).
    Vec2 pixelToDesign(float x, float y) const;

    // Called by the backend when the surface changed size: the design resolution follows it,
    // while the shown size stays until the director lays the running scene out again.
    void onFrameResized();

    bool init(std::unique_ptr<Backend> backend);

  private:
    void updateDesignSize();
    void fitShownSize();

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Renderer> renderer_;
    Size requestedDesignSize_{750, 1334};
    Size designSize_{750, 1334};
    Size shownSize_{750, 1334};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scale_ = 1;
};

}  // namespace rt
