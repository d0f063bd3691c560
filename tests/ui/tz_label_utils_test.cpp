// The label factories: default font, colours and the outline rule.
#include "ui/tz_label_utils.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace {

// Makes a label with each TzLabelUtils factory and compares it with a table of what the factory
// should have filled in. The table holds finished labels, so all of them are made before the first
// check runs. What a caller leaves out takes a default, and layout settings, which none of these
// calls pass, must be the same for all.
class TzLabelUtilsTest : public ui_testing::UiTest {};

TEST_F(TzLabelUtilsTest, FactoriesFillInTheDefaults) {
    const rt::Rgba white(255, 255, 255, 255);
    const rt::Rgba red(200, 10, 10, 255);
    const rt::Rgba green(10, 200, 10, 255);
    struct Case {
        const char* name;
        rt::Label* label;
        std::string font;
        float size;
        rt::Rgba color;
        int outlineWidth;
    };
    // An empty font name selects the default font, while a named one is kept. The shorter the
    // factory's argument list, the more it fills in: without a colour the text is white, and
    // without a size it is 32. An outline width of 0 gives a plain label.
    const Case cases[] = {
        {"colour, default font", TzLabelUtils::createLabelWithFontSizeAndColor("a", 40, red, ""),
         "fonts/font_opposans.ttf", 40, red, 0},
        {"colour, named font",
         TzLabelUtils::createLabelWithFontSizeAndColor("a", 40, red, "fonts/font.ttf"),
         "fonts/font.ttf", 40, red, 0},
        {"outline", TzLabelUtils::createLabelWithSizeColorAndOutline("a", 30, red, 3, green, ""),
         "fonts/font_opposans.ttf", 30, red, 3},
        {"outline of width 0",
         TzLabelUtils::createLabelWithSizeColorAndOutline("a", 30, red, 0, green, ""),
         "fonts/font_opposans.ttf", 30, red, 0},
        {"size", TzLabelUtils::createLabelWithFontSize("a", 50, ""), "fonts/font_opposans.ttf", 50,
         white, 0},
        {"plain", TzLabelUtils::createLabel("a", ""), "fonts/font_opposans.ttf", 32, white, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->getFontFile(), c.font);
        EXPECT_FLOAT_EQ(c.label->getFontSize(), c.size);
        EXPECT_EQ(c.label->getTextColor(), c.color);
        EXPECT_EQ(c.label->getOutlineWidth(), c.outlineWidth);
        // A default Size means no fixed text box, so the label takes the size of its text.
        EXPECT_EQ(c.label->getDimensions(), rt::Size());
        EXPECT_EQ(c.label->getHorizontalAlignment(), rt::TextHAlignment::Left);
        EXPECT_EQ(c.label->getVerticalAlignment(), rt::TextVAlignment::Top);
    }
    // The same path that the factories fall back to above, so the getter and the factories can't
    // drift apart.
    EXPECT_EQ(TzLabelUtils::getDefaultFontFile(), "fonts/font_opposans.ttf");
}

}  // namespace
