// Draws textured and filled rectangles into the current frame of a drawing backend.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"

namespace rt {

class Texture;

// Nodes draw through this in design units; it maps design units to the backend's pixels
// (y flipped, uniform scale from the design resolution, inside the content rectangle of the
// frame) and keeps a stack of clip rectangles. One renderer belongs to one drawing view; nodes
// get it passed to `visit` and `draw`.
//
// A frame is recorded first and drawn at its end, and only when it differs from the frame drawn
// last (or the picture was lost): a screen at rest costs the device nothing.
class Renderer {
  public:
    // The backend's drawing device; defined by the backend.
    struct Device;
    // A rectangle of whole pixels, top-left origin.
    struct PixelRect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const PixelRect& o) const {
            return left == o.left && top == o.top && width == o.width && height == o.height;
        }
    };

    explicit Renderer(Device* device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `sourcePixels` of the texture (texture pixels, y down) onto the node-space rectangle
    // `destination` (y up) through the node's transform, tinted and faded by `color`. The
    // texture must live until the frame ends.
    void drawTexture(Texture* texture, const Rect& sourcePixels, const Rect& destination,
                     const AffineTransform& nodeToWorld, const Rgba& color);
    // Fills a node-space rectangle, blending by the colour's alpha.
    void fillRect(const Rect& rectangle, const AffineTransform& nodeToWorld, const Rgba& color);
    // Narrows drawing to a world rectangle (intersected with the current clip) until `popClip`.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Frame control, called by the drawing view. The content rectangle starts cleared to
    // `clearColor`, the rest of the frame to the border colour.
    void beginFrame(const Rgba& clearColor);
    // Draws the recorded frame unless it is the one drawn last and nothing invalidated it; true
    // when it drew (and the backend should show it).
    bool endFrame();
    // Makes the next frame draw even when it is unchanged.
    void invalidate() { invalid_ = true; }
    // Design units to pixels: pixels = design units x scale, from the content rectangle's lower
    // left corner, in a frame of frameWidth x frameHeight pixels.
    void setDesignScale(float scale, const PixelRect& content, int frameWidth, int frameHeight);
    const PixelRect& getContentRect() const { return content_; }
    void setBorderColor(const Rgba& color);

  private:
    static constexpr int kMaxClipDepth = 16;

    // One recorded drawing step, in content pixels.
    struct Command {
        enum class Kind : std::uint8_t { Picture, Fill, Clip, NoClip };
        Kind kind = Kind::Fill;
        bool flipX = false;
        bool flipY = false;
        // Drawn from a copy of the source resampled once to the target's size.
        bool resampled = false;
        Rgba color;
        Texture* texture = nullptr;  // alive until the frame ends; compared by serial
        std::uint64_t serial = 0;
        PixelRect source;
        PixelRect target;
        bool operator==(const Command& o) const;
    };

    void applyClip();
    void draw(const Command& command);

    Device* device_;
    float scale_ = 1;
    PixelRect content_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    Rgba borderColor_{0, 0, 0, 255};
    Rgba clearColor_{0, 0, 0, 255};
    int clipDepth_ = 0;
    bool clippedOut_ = false;
    bool invalid_ = true;
    Rect clipStack_[kMaxClipDepth];
    // This frame's steps and those of the frame drawn last; they keep their capacity.
    std::vector<Command> commands_;
    std::vector<Command> drawn_;
    Rgba drawnClearColor_;
};

}  // namespace rt
