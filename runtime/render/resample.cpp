// Separable tent-filter resampling of premultiplied pixels.
#include "runtime/render/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

// Source taps and weights of each output position along one axis.
struct Taps {
    std::vector<int> count;     // number of taps of each output
    std::vector<int> index;     // source index of every tap, edges repeated
    std::vector<float> weight;  // normalised weight of every tap
    std::vector<int> offset;    // where the taps of each output start
};

// Works out the taps of one axis once, since they are the same for every row or column. Shrinking
// 4 pixels to 2 gives ratio 2 and radius 2; output 0 is centred at 0.5 and weighs sources -1 to 2
// by 0.25, 0.75, 0.75, 0.25, which normalise to 0.125, 0.375, 0.375, 0.125.
Taps tapsFor(int sourceSize, int targetSize) {
    Taps taps;
    const float ratio = float(sourceSize) / float(targetSize);
    // When enlarging, the ratio is below 1, but the tent keeps a radius of 1 so that it still
    // blends between neighbouring source pixels.
    const float radius = std::max(1.0f, ratio);
    for (int i = 0; i < targetSize; ++i) {
        // The halves align pixel centres rather than corners, which keeps the resized picture from
        // shifting.
        const float centre = (float(i) + 0.5f) * ratio - 0.5f;
        const int low = int(std::ceil(centre - radius));
        const int high = int(std::floor(centre + radius));
        // Must be stored before this output's taps are appended: both passes read taps from offset
        // to offset + count - 1.
        taps.offset.push_back(int(taps.index.size()));
        float total = 0;
        int count = 0;
        for (int j = low; j <= high; ++j) {
            float w = 1.0f - std::fabs(float(j) - centre) / radius;
            // A tap exactly at the radius weighs nothing and is left out.
            if (w <= 0) continue;
            // A position beyond the edge becomes the edge pixel but stays a tap of its own, so one
            // index may appear several times.
            taps.index.push_back(std::clamp(j, 0, sourceSize - 1));
            taps.weight.push_back(w);
            total += w;
            ++count;
        }
        if (count == 0) {  // a centre exactly between taps of a unit radius
            taps.index.push_back(std::clamp(int(std::lround(centre)), 0, sourceSize - 1));
            taps.weight.push_back(1);
            total = 1;
            count = 1;
        }
        // Dividing by the total makes the weights add up to 1, so flat areas keep their value,
        // also near the edges.
        for (int k = 0; k < count; ++k) taps.weight[std::size_t(taps.offset.back() + k)] /= total;
        taps.count.push_back(count);
    }
    return taps;
}

}  // namespace

void resampleArgb(const std::uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                  std::uint32_t* target, int targetWidth, int targetHeight) {
    // An empty size leaves the target untouched; the code below relies on positive sizes for its
    // division and clamping.
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
    const Taps across = tapsFor(sourceWidth, targetWidth);
    const Taps down = tapsFor(sourceHeight, targetHeight);

    // Pass 1: each source row resized across, premultiplied, 4 floats a pixel (a, r, g, b).
    std::vector<float> rows(std::size_t(targetWidth) * std::size_t(sourceHeight) * 4);
    for (int y = 0; y < sourceHeight; ++y) {
        // The pitch counts pixels, not bytes, and may exceed sourceWidth when the block is part of
        // a wider picture.
        const std::uint32_t* row = source + std::size_t(y) * std::size_t(sourcePitch);
        float* out = &rows[std::size_t(y) * std::size_t(targetWidth) * 4];
        for (int x = 0; x < targetWidth; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const int start = across.offset[std::size_t(x)];
            for (int k = 0; k < across.count[std::size_t(x)]; ++k) {
                std::uint32_t p = row[across.index[std::size_t(start + k)]];
                float w = across.weight[std::size_t(start + k)];
                // The alpha goes into the colour weight. Opaque red and transparent green at 0.5
                // each give a = 127.5, r = 255 x 127.5 and g = 0, so the green leaves no trace.
                float alpha = float(p >> 24) * w;
                a += alpha;
                r += float((p >> 16) & 0xff) * alpha;
                g += float((p >> 8) & 0xff) * alpha;
                b += float(p & 0xff) * alpha;
            }
            out[x * 4] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    // Pass 2: down the columns, then back to straight alpha.
    for (int y = 0; y < targetHeight; ++y) {
        std::uint32_t* out = target + std::size_t(y) * std::size_t(targetWidth);
        const int start = down.offset[std::size_t(y)];
        for (int x = 0; x < targetWidth; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < down.count[std::size_t(y)]; ++k) {
                const float* p = &rows[(std::size_t(down.index[std::size_t(start + k)]) *
                                            std::size_t(targetWidth) +
                                        std::size_t(x)) *
                                       4];
                float w = down.weight[std::size_t(start + k)];
                a += p[0] * w;
                r += p[1] * w;
                g += p[2] * w;
                b += p[3] * w;
            }
            // An alpha that would round to 0 gives a fully clear pixel, which also avoids dividing
            // by zero below.
            if (a < 0.5f) {
                out[x] = 0;
                continue;
            }
            // Dividing by the summed alpha undoes the weighting: in the red and green case r / a
            // is 255 again, and the pixel becomes 0x80FF0000.
            auto channel = [a](float premultiplied) {
                return std::uint32_t(std::clamp(std::lround(premultiplied / a), 0L, 255L));
            };
            out[x] = (std::uint32_t(std::clamp(std::lround(a), 0L, 255L)) << 24) |
                     (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
}

}  // namespace rt
