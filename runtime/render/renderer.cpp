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
bool toPixels(const Rect& world, float scale, int pixelWidth, int pixelHeight, SDL_Rect& out) {
    const long left = std::lround(world.getMinX() * scale);
    const long right = std::lround(world.getMaxX() * scale);
    const long top = std::lround(float(pixelHeight) - world.getMaxY() * scale);
    const long bottom = std::lround(float(pixelHeight) - world.getMinY() * scale);
    if (right <= left || bottom <= top || left >= pixelWidth || top >= pixelHeight || right <= 0 ||
        bottom <= 0)
        return false;
    out = SDL_Rect{int(left), int(top), int(right - left), int(bottom - top)};
    return true;
}

}  // namespace

Renderer::Renderer(Device* device) : device_(device) {}

Renderer::~Renderer() = default;

void Renderer::setDesignScale(float scale, int pixelWidth, int pixelHeight) {
    scale_ = scale;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

void Renderer::beginFrame(const Rgba& clearColor) {
    drawCalls_ = 0;
    clipDepth_ = 0;
    clippedOut_ = false;
    SDL_RenderSetClipRect(device_->renderer, nullptr);
    SDL_SetRenderDrawColor(device_->renderer, clearColor.r, clearColor.g, clearColor.b,
                           clearColor.a);
    SDL_RenderClear(device_->renderer);
}

void Renderer::endFrame() {
    SDL_RenderSetClipRect(device_->renderer, nullptr);
    clipDepth_ = 0;
    clippedOut_ = false;
}

void Renderer::drawTexture(Texture* texture, const Rect& sourcePixels, const Rect& destination,
                           const AffineTransform& nodeToWorld, const Rgba& color, bool flipX,
                           bool flipY) {
    if (texture == nullptr || color.a == 0 || clippedOut_) return;
    SDL_Rect target;
    const Rect world = nodeToWorld.applyToRect(destination);
    if (!toPixels(world, scale_, pixelWidth_, pixelHeight_, target)) return;
    SDL_Rect source{int(sourcePixels.origin.x), int(sourcePixels.origin.y),
                    int(sourcePixels.size.width), int(sourcePixels.size.height)};
    SDL_Texture* uploaded = nullptr;
    // A picture drawn at its natural size on a software device takes a copy resampled once
    // to that size, instead of being resampled on every frame.
    if (device_->software && (target.w != source.w || target.h != source.h) &&
        std::fabs(world.size.width - sourcePixels.size.width) < 0.5f &&
        std::fabs(world.size.height - sourcePixels.size.height) < 0.5f) {
        uploaded = scaledTexture(texture, source, target.w, target.h, *device_);
        source = SDL_Rect{0, 0, target.w, target.h};
    } else {
        uploaded = uploadTexture(texture, *device_);
    }
    if (uploaded == nullptr) return;
    // A negative scale mirrors the picture.
    if (nodeToWorld.a < 0) flipX = !flipX;
    if (nodeToWorld.d < 0) flipY = !flipY;
    SDL_SetTextureColorMod(uploaded, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(uploaded, color.a);
    bool blend = texture->hasTransparency() || color.a != 255;
    SDL_SetTextureBlendMode(uploaded, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ++drawCalls_;
    if (!flipX && !flipY) {
        SDL_RenderCopy(device_->renderer, uploaded, &source, &target);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(device_->renderer, uploaded, &source, &target, 0, nullptr,
                     SDL_RendererFlip(flip));
}

void Renderer::fillRect(const Rect& rectangle, const AffineTransform& nodeToWorld,
                        const Rgba& color) {
    if (color.a == 0 || clippedOut_) return;
    SDL_Rect target;
    if (!toPixels(nodeToWorld.applyToRect(rectangle), scale_, pixelWidth_, pixelHeight_, target))
        return;
    SDL_SetRenderDrawBlendMode(device_->renderer,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device_->renderer, color.r, color.g, color.b, color.a);
    ++drawCalls_;
    SDL_RenderFillRect(device_->renderer, &target);
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect clip = worldRect;
    if (clipDepth_ > 0) clip = clip.intersection(clipStack_[clipDepth_ - 1]);
    if (clipDepth_ < kMaxClipDepth) clipStack_[clipDepth_] = clip;
    ++clipDepth_;
    applyClip();
}

void Renderer::popClip() {
    if (clipDepth_ > 0) --clipDepth_;
    applyClip();
}

void Renderer::applyClip() {
    if (clipDepth_ == 0) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(device_->renderer, nullptr);
        return;
    }
    const Rect& clip = clipStack_[std::min(clipDepth_, kMaxClipDepth) - 1];
    // Whole pixels that the rectangle covers at least half of.
    int left = int(std::lround(clip.getMinX() * scale_));
    int right = int(std::lround(clip.getMaxX() * scale_));
    int top = int(std::lround(float(pixelHeight_) - clip.getMaxY() * scale_));
    int bottom = int(std::lround(float(pixelHeight_) - clip.getMinY() * scale_));
    clippedOut_ = right <= left || bottom <= top;
    if (clippedOut_) return;
    SDL_Rect pixels{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(device_->renderer, &pixels);
}

}  // namespace rt
