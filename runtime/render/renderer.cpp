// Drawing of textured and filled rectangles through the SDL renderer of the drawing device.
#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/sdl_device.h"
#include "runtime/render/texture.h"

namespace rt {
namespace {

// The pixel rectangle (top-left origin) of a world rectangle, its edges rounded to whole
// pixels, so that rectangles sharing an edge (the slices of a scale-9 sprite) meet without a
// gap; false when it covers no pixel of the surface.
bool toPixels(const Rect& world, float scale, int pixelWidth, int pixelHeight,
              Renderer::PixelRect& out) {
    // The edges are rounded, not the width: at scale 0.5, neighbours spanning 0 to 25 and 25 to 50
    // both put the shared edge at pixel 13, so they meet exactly.
    const long left = std::lround(world.getMinX() * scale);
    const long right = std::lround(world.getMaxX() * scale);
    // World y grows upwards and pixel y downwards, so the top edge comes from the maximum y. With
    // a height of 800 and scale 0.5, a rectangle from y 0 to 100 gets top 750 and bottom 800.
    const long top = std::lround(float(pixelHeight) - world.getMaxY() * scale);
    const long bottom = std::lround(float(pixelHeight) - world.getMinY() * scale);
    if (right <= left || bottom <= top || left >= pixelWidth || top >= pixelHeight || right <= 0 ||
        bottom <= 0)
        return false;
    // The rectangle isn't cut to the surface, so left and top may be negative. Cutting it here
    // would squeeze the whole source picture into the visible part.
    out = Renderer::PixelRect{int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

SDL_Rect toSdl(const Renderer::PixelRect& rect) {
    return SDL_Rect{rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

bool Renderer::Command::operator==(const Command& o) const {
    // The texture pointer is left out of the comparison because drawn_ outlives the frame its
    // pointers were valid for. The serial stands in for it.
    return kind == o.kind && flipX == o.flipX && flipY == o.flipY && resampled == o.resampled &&
           color == o.color && serial == o.serial && source == o.source && target == o.target;
}

// The device is borrowed: the destructor doesn't release it, so it must stay valid for as long as
// frames are drawn.
Renderer::Renderer(Device* device) : device_(device) {}

Renderer::~Renderer() = default;

void Renderer::setDesignScale(float scale, const PixelRect& content, int frameWidth,
                              int frameHeight) {
    // Commands are recorded in content pixels with the scale of that moment, so this has to run
    // before a frame's drawing calls. The frame size and the content's position aren't part of any
    // command, hence the invalidation.
    scale_ = scale;
    content_ = content;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    invalid_ = true;
}

void Renderer::setBorderColor(const Rgba& color) {
    borderColor_ = color;
    // endFrame compares the clear colour and the commands but not the border colour, so a new one
    // has to force a redraw.
    invalid_ = true;
}

void Renderer::beginFrame(const Rgba& clearColor) {
    clipDepth_ = 0;
    clippedOut_ = false;
    clearColor_ = clearColor;
    // After a drawn frame, the swap in endFrame leaves an older frame's commands in here. Clearing
    // drops them and keeps the capacity.
    commands_.clear();
}

bool Renderer::endFrame() {
    clipDepth_ = 0;
    clippedOut_ = false;
    // When nothing changed, drawn_ stays the reference for the next frame, and commands_ is
    // emptied by the next beginFrame.
    if (!invalid_ && clearColor_ == drawnClearColor_ && commands_ == drawn_) return false;
    invalid_ = false;
    SDL_Renderer* renderer = device_->renderer;
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Only the sizes are compared: content that fills the frame needs no border, and then a single
    // clear with the clear colour is enough.
    const bool bordered = content_.width != frameWidth_ || content_.height != frameHeight_;
    const Rgba first = bordered ? borderColor_ : clearColor_;
    SDL_SetRenderDrawColor(renderer, first.r, first.g, first.b, first.a);
    SDL_RenderClear(renderer);
    const SDL_Rect content = toSdl(content_);
    // From here on, SDL takes coordinates relative to the content rectangle, which is what the
    // recorded targets and clips are measured in.
    SDL_RenderSetViewport(renderer, &content);
    if (bordered) {
        // Without blending, the clear colour replaces the border colour under the content even
        // when its alpha is below 255.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor_.r, clearColor_.g, clearColor_.b,
                               clearColor_.a);
        SDL_RenderFillRect(renderer, nullptr);
    }
    // Commands are replayed in recorded order: later ones paint over earlier ones, and a clip
    // holds for those that follow it.
    for (const Command& command : commands_) draw(command);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The whole frame again, so that screenshots and pixel reads see the border too.
    SDL_RenderSetViewport(renderer, nullptr);
    // Swapping keeps this frame for the next comparison without copying it, and both vectors keep
    // their storage.
    std::swap(commands_, drawn_);
    drawnClearColor_ = clearColor_;
    return true;
}

void Renderer::drawTexture(Texture* texture, const Rect& sourcePixels, const Rect& destination,
                           const AffineTransform& nodeToWorld, const Rgba& color) {
    if (texture == nullptr || color.a == 0 || clippedOut_) return;
    Command command;
    command.kind = Command::Kind::Picture;
    const Rect world = nodeToWorld.applyToRect(destination);
    if (!toPixels(world, scale_, content_.width, content_.height, command.target)) return;
    // The conversion cuts off fractions, so a source starting at 10.7 is read from pixel 10.
    command.source = PixelRect{int(sourcePixels.origin.x), int(sourcePixels.origin.y),
                               int(sourcePixels.size.width), int(sourcePixels.size.height)};
    // A picture drawn at its natural size on a software device takes a copy resampled once
    // to that size, instead of being resampled on every frame.
    command.resampled = device_->software &&
                        (command.target.width != command.source.width ||
                         command.target.height != command.source.height) &&
                        std::fabs(world.size.width - sourcePixels.size.width) < 0.5f &&
                        std::fabs(world.size.height - sourcePixels.size.height) < 0.5f;
    // A negative scale mirrors the picture.
    command.flipX = nodeToWorld.a < 0;
    // The target rectangle has a positive size whatever the sign of the scale, so mirroring has to
    // be carried separately in the two flags.
    command.flipY = nodeToWorld.d < 0;
    command.color = color;
    command.texture = texture;
    // The serial is read now, while the texture is known to be alive, so that later comparisons
    // never touch the texture itself.
    command.serial = texture->getSerial();
    commands_.push_back(command);
}

void Renderer::fillRect(const Rect& rectangle, const AffineTransform& nodeToWorld,
                        const Rgba& color) {
    // Invisible fills are dropped before recording, so a change among them doesn't make the frame
    // count as different.
    if (color.a == 0 || clippedOut_) return;
    Command command;
    command.kind = Command::Kind::Fill;
    if (!toPixels(nodeToWorld.applyToRect(rectangle), scale_, content_.width, content_.height,
                  command.target))
        return;
    command.color = color;
    commands_.push_back(command);
}

void Renderer::draw(const Command& command) {
    SDL_Renderer* renderer = device_->renderer;
    const SDL_Rect target = toSdl(command.target);
    switch (command.kind) {
        case Command::Kind::Clip:
            SDL_RenderSetClipRect(renderer, &target);
            return;
        case Command::Kind::NoClip:
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        case Command::Kind::Fill:
            // An opaque fill simply overwrites the pixels, so blending is switched on only for an
            // alpha below 255.
            SDL_SetRenderDrawBlendMode(
                renderer, command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b,
                                   command.color.a);
            SDL_RenderFillRect(renderer, &target);
            return;
        case Command::Kind::Picture:
            break;
    }
    SDL_Rect source = toSdl(command.source);
    SDL_Texture* uploaded = nullptr;
    if (command.resampled) {
        uploaded = scaledTexture(command.texture, source, target.w, target.h, *device_);
        // The resampled copy holds just the source rectangle at the target's size, so it is read
        // from its own origin and copied pixel for pixel.
        source = SDL_Rect{0, 0, target.w, target.h};
    } else {
        uploaded = uploadTexture(command.texture, *device_);
    }
    // Without a device copy this one picture is skipped, and the rest of the frame is still drawn.
    if (uploaded == nullptr) return;
    // SDL keeps colour, alpha and blend mode on the texture, and several commands may share one
    // texture. They are set for each draw so that no tint carries over from the previous one.
    SDL_SetTextureColorMod(uploaded, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(uploaded, command.color.a);
    // Blending can be left off only when neither the picture nor the tint lets the background
    // through.
    const bool blend = command.texture->hasTransparency() || command.color.a != 255;
    SDL_SetTextureBlendMode(uploaded, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!command.flipX && !command.flipY) {
        SDL_RenderCopy(renderer, uploaded, &source, &target);
        return;
    }
    const int flip =
        (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer, uploaded, &source, &target, 0, nullptr, SDL_RendererFlip(flip));
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect clip = worldRect;
    // Each stack entry is already narrowed by those below it, so intersecting with the top one is
    // enough. A clip from x 50 to 150 inside one from 0 to 100 becomes 50 to 100.
    if (clipDepth_ > 0) clip = clip.intersection(clipStack_[clipDepth_ - 1]);
    if (clipDepth_ < kMaxClipDepth) clipStack_[clipDepth_] = clip;
    ++clipDepth_;
    applyClip();
}

void Renderer::popClip() {
    // A pop without a matching push leaves the depth at zero. applyClip then records the enclosing
    // clip again, or NoClip when none is left.
    if (clipDepth_ > 0) --clipDepth_;
    applyClip();
}

void Renderer::applyClip() {
    Command command;
    if (clipDepth_ == 0) {
        clippedOut_ = false;
        command.kind = Command::Kind::NoClip;
        commands_.push_back(command);
        return;
    }
    const Rect& clip = clipStack_[std::min(clipDepth_, kMaxClipDepth) - 1];
    // Whole pixels that the rectangle covers at least half of.
    const int left = int(std::lround(clip.getMinX() * scale_));
    const int right = int(std::lround(clip.getMaxX() * scale_));
    // The rounding is the same as in toPixels, so a clip and a fill of the same world rectangle
    // cover the same pixels.
    const int top = int(std::lround(float(content_.height) - clip.getMaxY() * scale_));
    const int bottom = int(std::lround(float(content_.height) - clip.getMinY() * scale_));
    clippedOut_ = right <= left || bottom <= top;
    // No command is needed for an empty clip: drawTexture and fillRect record nothing while
    // clippedOut_ is set, and the next push or pop works out the clip anew.
    if (clippedOut_) return;
    command.kind = Command::Kind::Clip;
    command.target = PixelRect{left, top, right - left, bottom - top};
    commands_.push_back(command);
}

}  // namespace rt
