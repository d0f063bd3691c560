// A node that shows text in a TrueType font: colour, outline, wrapping and alignment.
#pragma once

#include <string>

#include "runtime/scene/node.h"
#include "runtime/text/text_renderer.h"

namespace rt {

class Texture;

// The content size is the size of the rendered text (one pixel a design unit) and follows every
// change at once; the anchor point is the centre. The text is rasterised into a texture only
// when it is drawn after a change of text, font, size, width, alignment, colours or outline, so
// an unchanged label costs one textured quad a frame. The node's tint (`setColor`) and opacity
// multiply the text's colours. A text larger than a texture can be (Texture::MAX_SIZE a side) is
// wrapped at that width and cut below that height, with a log line.
class Label : public Node {
  public:
    // A missing font file is logged; the label then shows nothing and has size zero.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    Label() = default;
    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }

    // The colour of the glyphs (white by default).
    void setTextColor(const Rgba& color);
    const Rgba& getTextColor() const { return style_.textColor; }
    // A stroke of `width` design units around the glyphs; a width of 0 or less switches it off.
    void enableOutline(const Rgba& color, int width);
    void disableOutline() { enableOutline(style_.outlineColor, 0); }
    const Rgba& getOutlineColor() const { return style_.outlineColor; }
    int getOutlineWidth() const { return style_.outlineWidth; }

    // Lines longer than this wrap (0: only at line breaks in the text).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return style_.maxLineWidth; }
    // A fixed box for the text (0 in a dimension: fit the text); a fixed width also wraps.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }

    // The number of lines the text is broken into.
    int getStringNumLines() const { return lineCount_; }
    // The rendered text (rendering it now if it changed); null while there is nothing to show.
    Texture* getTexture();
    // How many times the text was rasterised; lets tests check that drawing does not re-render.
    int getRenderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    // The size follows at once; the pixels wait for the next draw.
    void relayout();
    void markDirty() { textureDirty_ = true; }

    std::string text_;
    TextStyle style_;
    int lineCount_ = 0;
    Texture* texture_ = nullptr;
    bool textureDirty_ = true;
    int renderCount_ = 0;
};

}  // namespace rt
