// A node that shows text in a TrueType font: colour, outline, wrapping and alignment.
#include "runtime/scene/label.h"

#include "runtime/base/create.h"
#include "runtime/base/log.h"
#include "runtime/render/renderer.h"
#include "runtime/render/texture.h"

namespace rt {

// Shows text by rendering it into a texture of its own, in two stages. Changes that can alter the
// text's measures lay it out at once, so content size and line count are current before any
// drawing; other style changes only mark the label dirty. The bitmap is rendered when the texture
// is next asked for, so several changes between two draws cost one rendering.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createWith<Label>(&Label::initWithTTF, text, fontFile, fontSize, dimensions, hAlignment,
                             vAlignment);
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    if (!init()) return false;
    text_ = text;
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    relayout();
    return true;
}

Label::~Label() {
    if (texture_ != nullptr) texture_->release();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == style_.fontFile) return;
    style_.fontFile = fontFile;
    relayout();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == style_.fontSize) return;
    style_.fontSize = fontSize;
    relayout();
}

// Colour does not affect the measures, so the layout is kept and only the bitmap is made again.
void Label::setTextColor(const Rgba& color) {
    if (color == style_.textColor) return;
    style_.textColor = color;
    markDirty();
}

void Label::enableOutline(const Rgba& color, int width) {
    // Zero or a negative width turns the outline off. With it off the colour is not compared, so
    // turning it off again in another colour changes nothing.
    const int outlineWidth = width > 0 ? width : 0;
    if (outlineWidth == style_.outlineWidth &&
        (outlineWidth == 0 || color == style_.outlineColor)) {
        return;
    }
    const bool resized = outlineWidth != style_.outlineWidth;
    style_.outlineColor = color;
    style_.outlineWidth = outlineWidth;
    if (resized) {
        relayout();
    } else {
        markDirty();
    }
}

void Label::setMaxLineWidth(float width) {
    if (width == style_.maxLineWidth) return;
    style_.maxLineWidth = width;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == style_.hAlignment && vAlignment == style_.vAlignment) return;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    markDirty();
}

// Only measures the text, without making pixels. If the text was cut, the size and line count are
// those of the lines that are shown.
void Label::relayout() {
    TextBitmap layout;
    TextRenderer::layout(text_, style_, layout);
    if (layout.cut) {
        log("label: a text of %zu bytes is larger than a texture; %zu lines of it are shown",
            text_.size(), layout.lines.size());
    }
    lineCount_ = static_cast<int>(layout.lines.size());
    setContentSize(Size(static_cast<float>(layout.width), static_cast<float>(layout.height)));
    markDirty();
}

Texture* Label::getTexture() {
    if (!textureDirty_) return texture_;
    // Cleared before rendering, so text that yields no bitmap is not tried again at every draw,
    // only after the next change.
    textureDirty_ = false;
    if (texture_ != nullptr) {
        texture_->release();
        texture_ = nullptr;
    }
    TextBitmap bitmap;
    if (!TextRenderer::render(text_, style_, bitmap) || bitmap.pixels.empty()) return nullptr;
    ++renderCount_;
    // The rows are packed, 4 bytes a pixel, so a bitmap 100 wide has a pitch of 400. The texture
    // copies them, and the local bitmap may go afterwards.
    texture_ = Texture::createWithPixels(bitmap.pixels.data(), bitmap.width, bitmap.height,
                                         bitmap.width * 4);
    // The label's own reference, given back at the next rendering or in the destructor.
    if (texture_ != nullptr) texture_->retain();
    return texture_;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* texture = getTexture();
    if (texture == nullptr) return;
    const Size size = texture->getContentSize();
    // Source and destination have the same size, so the text is not stretched in node space.
    renderer.drawTexture(texture, Rect(Vec2(), size), Rect(Vec2(), size), nodeToWorld,
                         getDrawColor());
}

}  // namespace rt
