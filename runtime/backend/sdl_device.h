// SDL side of the renderer and of textures; seen only by the runtime's own sources.
#pragma once

#include <SDL.h>

#include "runtime/renderer.h"
#include "runtime/texture.h"

namespace rt {

// A drawing device: an SDL renderer on a window or on an offscreen surface. Each device gets a
// new generation number, so textures uploaded to an earlier device are uploaded again.
struct Renderer::Device {
    SDL_Renderer* renderer = nullptr;
    unsigned int generation = 0;

    static unsigned int nextGeneration();
    // The generation of the device alive now, 0 when there is none.
    static unsigned int& liveGeneration();
};

struct Texture::Backing {
    SDL_Surface* pixels = nullptr;  // ARGB8888, kept for uploads
    SDL_Texture* uploaded = nullptr;
    unsigned int generation = 0;  // of the device `uploaded` belongs to
};

// The texture's copy on the device, uploaded on first use; null when the upload fails.
SDL_Texture* uploadTexture(Texture* texture, const Renderer::Device& device);

}  // namespace rt
