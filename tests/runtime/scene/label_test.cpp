// Labels: sizes that follow every change, wrapping limits, rendering once per change, pixels.
#include "runtime/scene/label.h"

#include <gtest/gtest.h>

#include "runtime/base/log.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/texture.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

// Checks labels from the outside: the size after each setter, wrapping, how often the text is
// rendered and which pixels reach the view. Tests that only measure need no view, since a label
// knows its size before it is drawn. Tests that draw call attachView() first, add the label to
// scene_ and advance with frames(), because a changed label is rendered again when a frame needs
// it and not in the setter.
constexpr const char* kFont = "fonts/font_opposans.ttf";

class LabelTest : public testing_support::WidgetTest {
  protected:
    // Uses EXPECT_NE because the ASSERT_ macros compile only in functions that return void. A null
    // label is therefore reported here and still handed to the test.
    Label* label(const std::string& text, float size = 32) {
        Label* made = Label::createWithTTF(text, kFont, size);
        EXPECT_NE(made, nullptr);
        return made;
    }
};

TEST_F(LabelTest, SizeFollowsEveryChangeAtOnce) {
    Label* text = label("Xiangqi");
    const Size plain = text->getContentSize();
    EXPECT_GT(plain.width, 0);
    EXPECT_GT(plain.height, 0);
    text->enableOutline(Rgba(0, 0, 0, 255), 2);
    // An outline of 2 adds 2 units on each of the four sides, so both width and height grow by 4.
    EXPECT_EQ(text->getContentSize(), Size(plain.width + 4, plain.height + 4));
    text->disableOutline();
    EXPECT_EQ(text->getContentSize(), plain);
    text->setFontSize(64);
    // Twice the font size gives about twice the line height; the factor 1.8 leaves room for
    // rounding.
    EXPECT_GT(text->getContentSize().height, plain.height * 1.8f);
    text->setString("");
    EXPECT_EQ(text->getContentSize(), Size(0, 0));
    text->setString("two\nlines");
    EXPECT_EQ(text->getStringNumLines(), 2);
}

// A label is centred on its position by its anchor, yet its lines start at the left and top of its
// own box. The two settings are independent.
TEST_F(LabelTest, DefaultsSuitTheFactories) {
    Label* text = label("a");
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(text->getVerticalAlignment(), TextVAlignment::Top);
    EXPECT_EQ(text->getTextColor(), Rgba(255, 255, 255, 255));
}

TEST_F(LabelTest, MaximumLineWidthWrapsEnglishAtSpacesAndChineseAnywhere) {
    struct Case {
        const char* text;
        float limit;
        int minimumLines;
    };
    // The line counts are minimums because the exact breaks depend on the font's widths. With
    // characters about 30 wide, a limit of 40 holds one of them a line, so the last text needs 4
    // lines.
    for (const Case& c : {Case{"Take moves back and ask for a hint", 200, 2},
                          Case{"抵制不良游戏，拒绝盗版游戏。", 100, 3}, Case{"马跳潭溪", 40, 4}}) {
        Label* text = label(c.text, 30);
        const float unwrapped = text->getContentSize().width;
        text->setMaxLineWidth(c.limit);
        EXPECT_LE(text->getContentSize().width, c.limit) << c.text;
        EXPECT_GE(text->getStringNumLines(), c.minimumLines) << c.text;
        // Zero lifts the limit. Getting the exact old width back shows that the label wraps its
        // original text anew and does not keep the breaks it made before.
        text->setMaxLineWidth(0);
        EXPECT_EQ(text->getContentSize().width, unwrapped);
    }
}

TEST_F(LabelTest, WordsAreNotCutWhenTheyFit) {
    Label* text = label("aaaa bbbb cccc", 30);
    Label* word = label("aaaa bbbb", 30);
    // One unit more than the first two words take is enough for them but not for a third, so the
    // break belongs after bbbb. Breaking at every space would give 3 lines.
    text->setMaxLineWidth(word->getContentSize().width + 1);
    EXPECT_EQ(text->getStringNumLines(), 2);
}

TEST_F(LabelTest, RendersOncePerChangeNotPerFrame) {
    attachView();
    Label* text = label("Sound on");
    text->setPosition(375, 667);
    scene_->addChild(text);
    frames(5);
    EXPECT_EQ(text->getRenderCount(), 1);
    text->setTextColor(Rgba(255, 0, 0, 255));
    text->enableOutline(Rgba(0, 0, 0, 255), 2);
    frames(3);
    EXPECT_EQ(text->getRenderCount(), 2);  // two changes, one render
    text->setString("Sound on");           // unchanged
    text->setColor(Rgb(10, 10, 10));       // the tint is applied when drawing
    // Moving the label changes only where its finished texture is drawn.
    text->setPosition(300, 600);
    frames(3);
    EXPECT_EQ(text->getRenderCount(), 2);
    // A real change after the idle frames shows that the count can still rise, so the unchanged 2
    // above means something.
    text->setString("Sound off");
    frames(1);
    EXPECT_EQ(text->getRenderCount(), 3);
}

TEST_F(LabelTest, DrawsItsTextColourWhereItStandsOnScreen) {
    DrawingView* view = attachView();
    Label* text = label("WWWW", 80);
    text->setTextColor(Rgba(255, 0, 0, 255));
    text->setPosition(375, 667);  // the window's centre
    scene_->addChild(text);
    frames(1);
    const float scale = view->getScale();
    const Size size = text->getContentSize();
    // The anchor is the label's centre, so the text reaches half its width to each side of x =
    // 375. Multiplying by the view's scale turns these design units into the pixel columns that
    // readPixel() takes.
    const int left = static_cast<int>((375 - size.width / 2) * scale);
    const int right = static_cast<int>((375 + size.width / 2) * scale);
    const int row = 400;  // the centre row in pixels
    int red = 0;
    for (int x = left; x <= right; ++x) {
        const std::uint32_t pixel = view->readPixel(x, row);
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // Only nearly pure red counts. Smoothed pixels at the edges of strokes mix with the
        // background and are passed over.
        if (r > 200 && g < 40 && b < 40) ++red;
    }
    EXPECT_GT(red, 10);
    // Twenty pixels beyond either end of the text the red channel must equal that of the far
    // corner (5, 5), so the label is neither wider than its size says nor drawn off its place.
    for (int x : {left - 20, right + 20}) {
        EXPECT_EQ(view->readPixel(x, row) & 0xFF0000, view->readPixel(5, 5) & 0xFF0000) << x;
    }
}

TEST_F(LabelTest, MissingFontShowsNothingAndDoesNotFail) {
    attachView();
    Label* text = Label::createWithTTF("abc", "fonts/no_such_font.ttf", 30);
    // A font that cannot be loaded gives a live label of zero size, not null, so it can be added
    // and drawn like any other; it merely has no texture.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), Size(0, 0));
    scene_->addChild(text);
    frames(1);
    EXPECT_EQ(text->getTexture(), nullptr);
}

// Texts from a strings file may be of any length; what a label shows must still fit in one
// texture, so the text is wrapped at the largest texture's width, cut below its height, and
// logged, in about the time of the lines that are shown.
TEST_F(LabelTest, TextsLargerThanATextureAreWrappedAndCutToFit) {
    std::string logged;
    // The handler captures logged by reference, so it must not stay installed once this function
    // has returned.
    setLogHandler([&logged](const std::string& line) { logged += line + "\n"; });
    std::string manyLines;
    for (int i = 0; i < 20000; ++i) manyLines += "line " + std::to_string(i) + "\n";
    std::string chinese;
    for (int i = 0; i < 20000; ++i) chinese += "将帅";
    const struct {
        const char* name;
        std::string text;
        float maxLineWidth;
        int outline;
    } cases[] = {
        {"one megabyte on one line", std::string(1 << 20, 'x'), 0, 0},
        {"sixty thousand characters wrapped", std::string(60000, 'w'), 600, 0},
        {"forty thousand Chinese characters wrapped", chinese, 600, 3},
        {"twenty thousand short lines", manyLines, 0, 0},
        {"a wrap wider than a texture", std::string(20000, 'y'), 100000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        // Starting empty and setting the text last means the long text is never laid out without
        // the wrap limit and outline of its case.
        Label* text = label("", 30);
        text->setMaxLineWidth(c.maxLineWidth);
        text->enableOutline(Rgba(0, 0, 0, 255), c.outline);
        text->setString(c.text);
        const Size size = text->getContentSize();
        EXPECT_GT(size.width, 0);
        EXPECT_LE(size.width, Texture::MAX_SIZE);
        EXPECT_LE(size.height, Texture::MAX_SIZE);
        EXPECT_GT(text->getStringNumLines(), 1);
        // A wrap limit of 0 or of 100000 does not bind, and the texture size checked above is then
        // the bound. Where it does bind, the outline lies outside the wrapped text: 600 with an
        // outline of 3 allows 606.
        if (c.maxLineWidth > 0 && c.maxLineWidth < Texture::MAX_SIZE) {
            EXPECT_LE(size.width, c.maxLineWidth + 2 * c.outline);
        }
        EXPECT_NE(logged.find("larger than a texture"), std::string::npos) << logged;
        Texture* texture = text->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), size);
    }
    // A text that fits says nothing.
    logged.clear();
    // Asking for the texture makes the label render, so a message from that step would be caught
    // as well as one from measuring.
    label("fits", 30)->getTexture();
    EXPECT_EQ(logged, "");
    setLogHandler(nullptr);
}

}  // namespace
}  // namespace rt
