// Colour layers: a filled rectangle the size of the layer.
#include "runtime/scene/color_layer.h"

#include "runtime/base/create.h"
#include "runtime/render/renderer.h"
#include "runtime/scene/stage.h"

namespace rt {

// Fills a rectangle of the layer's content size with its draw colour. The given colour is split
// into node colour and opacity when the layer is set up, and drawing reads them back as one value.
ColorLayer* ColorLayer::create(const Rgba& color) {
    Size size = Stage::current().getWinSize();
    return create(color, size.width, size.height);
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    return createWith<ColorLayer>(&ColorLayer::initWithColor, color, width, height);
}

bool ColorLayer::init() {
    Size size = Stage::current().getWinSize();
    return initWithColor(Rgba(0, 0, 0, 0), size.width, size.height);
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    // Names Layer's version on purpose: a plain init() would reach ColorLayer::init(), which calls
    // this method again without end.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Rgba& color = getDrawColor();
    // A layer made by plain init() has alpha 0 and stops here.
    if (color.a == 0) return;
    renderer.fillRect(Rect(Vec2(), getContentSize()), nodeToWorld, color);
}

}  // namespace rt
