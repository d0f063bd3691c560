// Label factories: every label of the game in the default font unless told otherwise.
#include "ui/tz_label_utils.h"

namespace {

// Makes TrueType labels along one path: the other create methods fill in white, a size or an
// outline and end in createLabelWithFontSizeAndColor, which picks the font file. A label that
// cannot be made comes back as null. fitFontSize works on a finished label and measures the text
// it holds at that moment.
constexpr float kPlainFontSize = 32;
const rt::Rgba kWhite(255, 255, 255, 255);

}  // namespace

rt::Label* TzLabelUtils::createLabelWithFontSizeAndColor(const std::string& text, float fontSize,
                                                         const rt::Rgba& textColor,
                                                         const std::string& fontFile) {
    rt::Label* label =
        rt::Label::createWithTTF(text, fontFile.empty() ? kDefaultFontFile : fontFile, fontSize,
                                 rt::Size(), rt::TextHAlignment::Left, rt::TextVAlignment::Top);
    if (label != nullptr) label->setTextColor(textColor);
    return label;
}

rt::Label* TzLabelUtils::createLabelWithSizeColorAndOutline(const std::string& text, float fontSize,
                                                            const rt::Rgba& textColor,
                                                            int outlineWidth,
                                                            const rt::Rgba& outlineColor,
                                                            const std::string& fontFile) {
    rt::Label* label = createLabelWithFontSizeAndColor(text, fontSize, textColor, fontFile);
    // A width of 0 or less leaves the label without an outline.
    if (label != nullptr && outlineWidth > 0) label->enableOutline(outlineColor, outlineWidth);
    return label;
}

rt::Label* TzLabelUtils::createLabelWithFontSize(const std::string& text, float fontSize,
                                                 const std::string& fontFile) {
    return createLabelWithFontSizeAndColor(text, fontSize, kWhite, fontFile);
}

rt::Label* TzLabelUtils::createLabel(const std::string& text, const std::string& fontFile) {
    return createLabelWithFontSizeAndColor(text, kPlainFontSize, kWhite, fontFile);
}

void TzLabelUtils::fitFontSize(rt::Label* label, float fontSize, float maxWidth) {
    if (label == nullptr) return;
    // Starting from the full size lets a label shrunk earlier for a longer text grow back.
    label->setFontSize(fontSize);
    // Glyph widths round to whole pixels, so a width is not quite proportional to the size.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const float width = label->getContentSize().width;
        // Besides a text that fits, this stops on a zero width, which would divide by zero, and on
        // a limit of 0 or less, which leaves fontSize in force.
        if (width <= maxWidth || width <= 0 || maxWidth <= 0) return;
        // The factor 0.98 leaves a margin for the rounding: size 40, width 400 and limit 200 give
        // 19.6, not 20.
        label->setFontSize(label->getFontSize() * maxWidth / width * 0.98f);
    }
}
