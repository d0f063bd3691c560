// Smooth, alpha-correct resizing of blocks of 0xAARRGGBB pixels.
#pragma once

#include <cstdint>

namespace rt {

// Resizes `source` (rows `sourcePitch` pixels apart) into `target` (rows `targetWidth` pixels
// apart) with a tent filter as wide as the scale, so that shrinking averages every source pixel.
// Samples beyond the block repeat its edge pixels, so a block resized on its own keeps opaque
// edges. Colours are weighted by their alpha: transparent pixels lend no colour to their
// neighbours.
void resampleArgb(const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                  std::uint32_t* target, int targetWidth, int targetHeight);

}  // namespace rt
