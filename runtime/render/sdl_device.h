// SDL side of the renderer and of textures; seen only by the runtime's own sources.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "runtime/render/renderer.h"
#include "runtime/render/texture.h"

namespace rt {

// A drawing device: an SDL renderer on a window or on an offscreen surface. Each device gets a
// new generation number, so textures uploaded to an earlier device are uploaded again.
struct Renderer::Device {
    SDL_Renderer* renderer = nullptr;
    unsigned int generation = 0;
    // A software renderer scales by resampling on every draw; pictures drawn at their natural
    // size are scaled once instead (see `scaledTexture`).
    bool software = false;

    static unsigned int nextGeneration();
    // The generation of the device alive now, 0 when there is none.
    static unsigned int& liveGeneration();

    // Gives the renderer just made a new generation and makes it the live device.
    void goLive();
    // Destroys the renderer, if any; its generation stops being the live one.
    void destroy();
};

struct Texture::Backing {
    struct ScaledCopy {
        SDL_Rect source;
        int width, height;
        SDL_Texture* texture;
    };

    // ARGB8888. A picture loaded from a file lets it go once a device copy is made, and reads
    // the file again when another copy is wanted (see Texture::loadPixels).
    SDL_Surface* pixels = nullptr;
    SDL_Texture* uploaded = nullptr;
    unsigned int generation = 0;  // of the device `uploaded` and `scaled` belong to
    // Resampled copies of source rectangles, by rectangle and size.
    std::unordered_map<std::uint64_t, ScaledCopy> scaled;

    // Destroys the device copies if their device is still alive.
    void dropDeviceCopies();
};

// The texture's copy on the device, uploaded on first use; null when the upload fails.
SDL_Texture* uploadTexture(Texture* texture, const Renderer::Device& device);
// A copy of `source` resampled to width x height (smooth, alpha-correct), made on first use.
SDL_Texture* scaledTexture(Texture* texture, const SDL_Rect& source, int width, int height,
                           const Renderer::Device& device);

}  // namespace rt
