// Label factories: every label of the game in the default font unless told otherwise.
#pragma once

#include <string>

#include "runtime/base/color.h"
#include "runtime/scene/label.h"

class TzLabelUtils {
  public:
    static constexpr const char* kDefaultFontFile = "fonts/font_opposans.ttf";

    // A TrueType label of the text in the font file (the default font when the name is empty),
    // with no fixed dimensions, aligned left and top, in the text colour.
    static rt::Label* createLabelWithFontSizeAndColor(const std::string& text, float fontSize,
                                                      const rt::Rgba& textColor,
                                                      const std::string& fontFile);
    // As above; an outline width above 0 switches the outline on in that colour.
    static rt::Label* createLabelWithSizeColorAndOutline(const std::string& text, float fontSize,
                                                         const rt::Rgba& textColor,
                                                         int outlineWidth,
                                                         const rt::Rgba& outlineColor,
                                                         const std::string& fontFile);
    // White text.
    static rt::Label* createLabelWithFontSize(const std::string& text, float fontSize,
                                              const std::string& fontFile);
    // White text of size 32.
    static rt::Label* createLabel(const std::string& text, const std::string& fontFile);
    static std::string getDefaultFontFile() { return kDefaultFontFile; }

    // Sets the label's font size to fontSize, or to less, so that its content is at most
    // maxWidth wide: a text that runs long in some language keeps to its frame.
    static void fitFontSize(rt::Label* label, float fontSize, float maxWidth);
};
