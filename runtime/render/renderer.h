// Draws textured and filled rectangles into the current frame of a drawing backend.
#pragma once

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"

namespace rt {

class Texture;

// Nodes draw through this in design units; it maps design units to the backend's pixels
// (y flipped, uniform scale from the design resolution) and keeps a stack of clip rectangles.
// One renderer belongs to one drawing view; nodes get it passed to `visit` and `draw`.
class Renderer {
  public:
    // The backend's drawing device; defined by the backend.
    struct Device;
    explicit Renderer(Device* device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `sourcePixels` of the texture (texture pixels, y down) onto the node-space rectangle
    // `destination` (y up) through the node's transform, tinted and faded by `color`.
    void drawTexture(Texture* texture, const Rect& sourcePixels, const Rect& destination,
                     const AffineTransform& nodeToWorld, const Rgba& color, bool flipX = false,
                     bool flipY = false);
    // Fills a node-space rectangle, blending by the colour's alpha.
    void fillRect(const Rect& rectangle, const AffineTransform& nodeToWorld, const Rgba& color);
    // Narrows drawing to a world rectangle (intersected with the current clip) until `popClip`.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Frame control, called by the director.
    void beginFrame(const Rgba& clearColor);
    void endFrame();
    // Design units to pixels: pixels = design units x scale.
    void setDesignScale(float scale, int pixelWidth, int pixelHeight);
    float getDesignScale() const { return scale_; }
    // Draw calls issued since `beginFrame` (textures and fills).
    int getDrawCallCount() const { return drawCalls_; }

  private:
    static constexpr int kMaxClipDepth = 16;

    void applyClip();

    Device* device_;
    float scale_ = 1;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int drawCalls_ = 0;
    int clipDepth_ = 0;
    bool clippedOut_ = false;
    Rect clipStack_[kMaxClipDepth];
};

}  // namespace rt
