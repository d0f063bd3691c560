// The general button factories: which images each makes, the pressed looks, and the captions.
#include "ui/tz_button_utils.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/sprite.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Builds buttons with the TzButtonUtils factories and inspects the finished menu items, without
// touching or drawing them. One table runs through the image and caption factories and checks
// which state images exist and where the caption sits; the later tests look at the pressed size,
// the tints and the text-only button. The constants here are the caption settings shared by those
// calls. Captions are found by TZ_BUTTON_LABEL_TAG, so the factories have to keep setting that
// tag.
const rt::Rgba kText(255, 255, 255, 255);
const rt::Rgba kOutline(20, 40, 60, 255);
// The two parts differ so that swapping x and y would show: on a 200 x 80 item the caption belongs
// at (100, 20).
const rt::Vec2 kRatio(0.5f, 0.25f);

class TzButtonUtilsTest : public ui_testing::UiTest {};

TEST_F(TzButtonUtilsTest, EachFactoryMakesTheImagesAndCaptionItPromises) {
    struct Case {
        const char* name;
        // A function instead of a finished button, so that each one is made inside the loop, under
        // the trace that names its case.
        std::function<rt::MenuItemSprite*()> make;
        // An empty name for the disabled image must give no such image at all, not a blank one.
        // The tinted and scale-9 factories take no file for it and still have one, the button's
        // own picture in another tint.
        bool hasDisabledImage;
        // An empty caption counts as none: the factory must add no label, which the "flash, empty
        // caption" case checks.
        bool hasCaption;
    };
    // The lambdas that use these two capture them by reference, so both must outlive the calls in
    // the loop below.
    const rt::Size size(200, 80);
    const rt::Rgb tint(10, 200, 10);
    const Case cases[] = {
        {"flash",
         [] { return TzButtonUtils::createFlashBtn("btn_mid_nor.png", "btn_mid_dow.png", ""); },
         false, false},
        {"flash, disabled",
         [] {
             return TzButtonUtils::createFlashBtn("btn_mid_nor.png", "btn_mid_dow.png",
                                                  "btn_mid_dis.png");
         },
         true, false},
        {"flash, caption",
         [] {
             return TzButtonUtils::createFlashBtnWithLabel("btn_mid_nor.png", "btn_mid_dow.png",
                                                           "Go", 30, kText, 2, kOutline, kRatio);
         },
         false, true},
        {"flash, empty caption",
         [] {
             return TzButtonUtils::createFlashBtnWithLabel("btn_mid_nor.png", "btn_mid_dow.png", "",
                                                           30, kText, 2, kOutline, kRatio);
         },
         false, false},
        {"icon flash, caption",
         [] {
             return TzButtonUtils::createIconFlashBtnWithLabel(
                 "btn_mid_nor.png", "btn_mid_dow.png", "icon_hints.png", rt::Vec2(0.2f, 0.5f),
                 "Hint", 30, kText, 2, kOutline, kRatio);
         },
         false, true},
        {"icon",
         [] { return TzButtonUtils::createIconBtn("icon_rate_nor.png", "icon_rate_down.png", ""); },
         false, false},
        {"icon, disabled",
         [] {
             return TzButtonUtils::createIconBtn("btn_small_nor.png", "btn_small_dow.png",
                                                 "btn_small_dis.png");
         },
         true, false},
        {"icon, caption",
         [] {
             return TzButtonUtils::createIconBtnWithLabel("icon_rate_nor.png", "icon_rate_down.png",
                                                          "Rate", 30, kText, 0, kOutline, kRatio);
         },
         false, true},
        {"scale", [] { return TzButtonUtils::createScaleBtn("btn_big_nor.png", ""); }, false,
         false},
        {"scale, caption",
         [] {
             return TzButtonUtils::createScaleBtnWithLabel("btn_big_nor.png", "Play", 30, kText, 2,
                                                           kOutline, kRatio);
         },
         false, true},
        {"scale, tinted",
         [&] {
             return TzButtonUtils::createScaleBtnWithColor("btn_big_nor.png", tint,
                                                           rt::Rgb(90, 90, 90));
         },
         true, false},
        {"scale, tinted, caption",
         [&] {
             return TzButtonUtils::createScaleBtnWithColorAndLabel("btn_big_nor.png", tint, "Play",
                                                                   30, kText, 2, kOutline, kRatio);
         },
         true, true},
        {"scale-9",
         [&] {
             return TzButtonUtils::create9SpriteBtn("bg_box.png", size, tint, rt::Rgb(0, 90, 0),
                                                    rt::Rgb(90, 90, 90));
         },
         true, false},
        {"scale-9, caption",
         [&] {
             return TzButtonUtils::create9SpriteBtnWithLabel("bg_box.png", size, tint,
                                                             rt::Rgb(0, 90, 0), "Box", 30, kText, 2,
                                                             kOutline, kRatio);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::MenuItemSprite* button = c.make();
        // Ends the whole test at the first null, because the lines after it use the button at
        // once. The later cases then don't run.
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->getNormalImage(), nullptr);
        EXPECT_NE(button->getSelectedImage(), nullptr);
        EXPECT_EQ(button->getDisabledImage() != nullptr, c.hasDisabledImage);
        // The cast of a null child is null as well, so a missing tag and a child that is not a
        // label both read as no caption.
        auto* caption = dynamic_cast<rt::Label*>(button->getChildByTag(TZ_BUTTON_LABEL_TAG));
        EXPECT_EQ(caption != nullptr, c.hasCaption);
        if (caption == nullptr) continue;
        // On the item itself, so every state shows it.
        EXPECT_EQ(caption->getParent(), button);
        const rt::Size item = button->getContentSize();
        // The ratio applies to the item's own size, so the caption moves with the button's
        // dimensions and has no fixed offset.
        EXPECT_EQ(caption->getPosition(), rt::Vec2(item.width * kRatio.x, item.height * kRatio.y));
        EXPECT_EQ(caption->getFontFile(), "fonts/font_opposans.ttf");
        EXPECT_FLOAT_EQ(caption->getFontSize(), 30);
    }
}

TEST_F(TzButtonUtilsTest, ScaleButtonsShrinkToNinetyPercentAboutTheCentre) {
    rt::MenuItemSprite* buttons[] = {
        TzButtonUtils::createScaleBtn("btn_big_nor.png", "btn_big_dow.png"),
        TzButtonUtils::createScaleBtnWithColor("btn_big_nor.png", rt::Rgb(1, 2, 3),
                                               rt::Rgb(4, 5, 6)),
    };
    for (rt::MenuItemSprite* button : buttons) {
        ASSERT_NE(button, nullptr);
        // Bounding boxes include the scale, which the content size would not show. An image 200
        // wide must come out 180 wide when pressed, with 10 off each side; shrinking about a
        // corner would keep the size right but move the middle.
        const rt::Rect normal = button->getNormalImage()->getBoundingBox();
        const rt::Rect pressed = button->getSelectedImage()->getBoundingBox();
        // Scaling in floats rounds, so sizes and middles are compared within a thousandth of a
        // unit.
        EXPECT_NEAR(pressed.size.width, normal.size.width * 0.9f, 1e-3);
        EXPECT_NEAR(pressed.size.height, normal.size.height * 0.9f, 1e-3);
        EXPECT_NEAR(pressed.getMidX(), normal.getMidX(), 1e-3);
        EXPECT_NEAR(pressed.getMidY(), normal.getMidY(), 1e-3);
    }
    // Pressing changes the size but not the colour: the first tint covers both the normal and the
    // pressed image, and the second goes to the disabled one alone.
    EXPECT_EQ(buttons[1]->getNormalImage()->getColor(), rt::Rgb(1, 2, 3));
    EXPECT_EQ(buttons[1]->getSelectedImage()->getColor(), rt::Rgb(1, 2, 3));
    EXPECT_EQ(buttons[1]->getDisabledImage()->getColor(), rt::Rgb(4, 5, 6));
}

TEST_F(TzButtonUtilsTest, LabelledTintedButtonsUseTheirFixedDisabledTints) {
    rt::MenuItemSprite* scale = TzButtonUtils::createScaleBtnWithColorAndLabel(
        "btn_big_nor.png", rt::Rgb(1, 2, 3), "A", 30, kText, 2, kOutline, kRatio);
    rt::MenuItemSprite* nine = TzButtonUtils::create9SpriteBtnWithLabel(
        "bg_box.png", rt::Size(100, 50), rt::Rgb(1, 2, 3), rt::Rgb(7, 8, 9), "B", 30, kText, 2,
        kOutline, kRatio);
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(nine, nullptr);
    // Neither call passes a disabled tint, so these greys come from the factories, and the two
    // differ: 180 for the scale button, 166 for the scale-9 one. The pressed tint of the scale-9
    // button is still the caller's.
    EXPECT_EQ(scale->getDisabledImage()->getColor(), rt::Rgb(180, 180, 180));
    EXPECT_EQ(nine->getDisabledImage()->getColor(), rt::Rgb(166, 166, 166));
    EXPECT_EQ(nine->getSelectedImage()->getColor(), rt::Rgb(7, 8, 9));
    // The scale-9 image is stretched to the size asked for, and the item takes that size, not the
    // picture's own.
    EXPECT_EQ(nine->getContentSize(), rt::Size(100, 50));
}

TEST_F(TzButtonUtilsTest, LabelButtonShowsItsTextWithTheOutlineOnlyWhenWide) {
    // The two buttons differ in the outline width alone. A width of 0 must leave the label without
    // an outline, even though an outline colour is passed.
    rt::MenuItemLabel* outlined = TzButtonUtils::createLabelBtn("More", 40, kText, 3, kOutline);
    rt::MenuItemLabel* plain = TzButtonUtils::createLabelBtn("More", 40, kText, 0, kOutline);
    ASSERT_NE(outlined, nullptr);
    ASSERT_NE(plain, nullptr);
    auto* label = dynamic_cast<rt::Label*>(outlined->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "More");
    EXPECT_EQ(label->getOutlineWidth(), 3);
    EXPECT_EQ(dynamic_cast<rt::Label*>(plain->getLabel())->getOutlineWidth(), 0);
}

}  // namespace
