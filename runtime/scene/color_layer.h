// A layer filled with one colour, such as a white page or a dimming veil.
#pragma once

#include "runtime/scene/layer.h"

namespace rt {

class ColorLayer : public Layer {
  public:
    // Covers the window.
    static ColorLayer* create(const Rgba& color);
    static ColorLayer* create(const Rgba& color, float width, float height);
    bool init() override;
    bool initWithColor(const Rgba& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ColorLayer() = default;
};

}  // namespace rt
