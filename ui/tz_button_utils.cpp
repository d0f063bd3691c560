// General button factories: flash, icon, scale, label and scale-9 buttons, with captions.
#include "ui/tz_button_utils.h"

#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

// Builds menu items from sprite frame names in two layers: a plain factory makes one image per
// button state, and its labelled variant passes the finished item through withCaption. Images are
// checked before they are used, so a factory returns null rather than a button that lacks a
// picture or caption it was asked for. That null travels through the outer factory unchanged,
// which leaves the caller a single result to test. An empty disabled frame name counts as a
// choice, not a failure. Nothing is remembered between calls.
const rt::Rgb kScaleBtnDisabledTint(180, 180, 180);
// The disabled tint of create9SpriteBtnWithLabel, which takes no such parameter; a caller that
// needs another one has to use create9SpriteBtn.
const rt::Rgb kGrey(166, 166, 166);
// Sets both the shrinking and the offset that centres the shrunk image, so the two stay in step
// when it changes.
constexpr float kPressedScale = 0.9f;

// A sprite of the frame, or null (with nothing to report) when the name is empty.
rt::Sprite* optionalSprite(const std::string& frame) {
    // Null can mean "not wanted" or "could not be made"; callers tell the two apart with
    // madeAsAsked, using the same name.
    return frame.empty() ? nullptr : rt::Sprite::createWithSpriteFrameName(frame);
}

// False only when an image that was asked for could not be made.
bool madeAsAsked(const std::string& frame, const rt::Node* image) {
    // An empty name with a null image passes, while a real name with a null image fails.
    return frame.empty() || image != nullptr;
}

// Adds the caption; an empty text adds none. False when the label cannot be made.
bool addCaption(rt::MenuItem* item, const std::string& text, float fontSize,
                const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
                const rt::Vec2& positionRatio) {
    // A button without text is complete, so this counts as success; false would make withCaption
    // withhold the item.
    if (text.empty()) return true;
    // The empty last argument selects the default font.
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        text, fontSize, textColor, outlineWidth, outlineColor, "");
    if (label == nullptr) return false;
    // Ratios scale with the item: on a 200 × 80 item, (0.5, 0.25) gives (100, 20). They are not
    // clamped, so values outside 0 to 1 place the caption beyond the item's edges.
    const rt::Size size = item->getContentSize();
    label->setPosition(size.width * positionRatio.x, size.height * positionRatio.y);
    label->setTag(TZ_BUTTON_LABEL_TAG);
    item->addChild(label);
    return true;
}

// A template so that the caller gets its own item type back without a cast.
template <class Item>
Item* withCaption(Item* item, const std::string& text, float fontSize, const rt::Rgba& textColor,
                  int outlineWidth, const rt::Rgba& outlineColor, const rt::Vec2& positionRatio) {
    // Lets a factory's result be passed straight in: a button that failed stays null and is never
    // touched.
    if (item == nullptr) return nullptr;
    if (!addCaption(item, text, fontSize, textColor, outlineWidth, outlineColor, positionRatio))
        return nullptr;
    return item;
}

// The pressed look of the scale buttons: 90 % of the size, kept centred on the unpressed image.
void shrinkForPress(rt::Node* image) {
    const rt::Size size = image->getContentSize();
    // Read before setScale below, because the offset is worked out from the unpressed scale.
    const float scale = image->getScale();
    image->setScale(scale * kPressedScale);
    // Half of the lost size on each axis. A 200 × 100 image at scale 1 becomes 180 × 90 and moves
    // by (10, 5), which leaves equal margins when the image is placed by its lower left corner.
    image->setPosition(size.width * scale * (1 - kPressedScale) * 0.5f,
                       size.height * scale * (1 - kPressedScale) * 0.5f);
}

}  // namespace

rt::MenuItemSprite* TzButtonUtils::createFlashBtn(const std::string& frame,
                                                  const std::string& flashFrame,
                                                  const std::string& disabledFrame) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    // The same frame needs a second sprite, because the flash becomes a child of the pressed image
    // and must not show on the normal one.
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* flash = rt::Sprite::createWithSpriteFrameName(flashFrame);
    rt::Sprite* disabled = optionalSprite(disabledFrame);
    if (normal == nullptr || selected == nullptr || flash == nullptr ||
        !madeAsAsked(disabledFrame, disabled)) {
        return nullptr;
    }
    // The flash is placed in the pressed image's own coordinates, so that image's size gives the
    // centre: (100, 40) for a 200 × 80 frame.
    const rt::Size size = selected->getContentSize();
    flash->setPosition(size.width * 0.5f, size.height * 0.5f);
    selected->addChild(flash);
    return rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
}

rt::MenuItemSprite* TzButtonUtils::createFlashBtnWithLabel(
    const std::string& frame, const std::string& flashFrame, const std::string& text,
    float fontSize, const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
    const rt::Vec2& positionRatio) {
    // The labelled variant passes no disabled frame, so these buttons have no disabled image.
    return withCaption(createFlashBtn(frame, flashFrame, ""), text, fontSize, textColor,
                       outlineWidth, outlineColor, positionRatio);
}

rt::MenuItemSprite* TzButtonUtils::createIconFlashBtnWithLabel(
    const std::string& frame, const std::string& flashFrame, const std::string& iconFrame,
    const rt::Vec2& iconPositionRatio, const std::string& text, float fontSize,
    const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
    const rt::Vec2& positionRatio) {
    rt::MenuItemSprite* item = createFlashBtn(frame, flashFrame, "");
    rt::Sprite* icon = rt::Sprite::createWithSpriteFrameName(iconFrame);
    // Both results are tested before the item is measured, since createFlashBtn may have returned
    // null.
    if (item == nullptr || icon == nullptr) return nullptr;
    const rt::Size size = item->getContentSize();
    icon->setPosition(size.width * iconPositionRatio.x, size.height * iconPositionRatio.y);
    // Added to the item and not to a state image, so the icon stays in place when the press swaps
    // the images.
    item->addChild(icon);
    return withCaption(item, text, fontSize, textColor, outlineWidth, outlineColor, positionRatio);
}

rt::MenuItemLabel* TzButtonUtils::createLabelBtn(const std::string& text, float fontSize,
                                                 const rt::Rgba& textColor, int outlineWidth,
                                                 const rt::Rgba& outlineColor) {
    // The label is the button's whole look, so there are no state images, and it does not get the
    // caption tag. Unlike a caption, an empty text is still passed on to the label factory.
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        text, fontSize, textColor, outlineWidth, outlineColor, "");
    if (label == nullptr) return nullptr;
    return rt::MenuItemLabel::create(label);
}

rt::MenuItemSprite* TzButtonUtils::createIconBtn(const std::string& normalFrame,
                                                 const std::string& selectedFrame,
                                                 const std::string& disabledFrame) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(normalFrame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(selectedFrame);
    rt::Sprite* disabled = optionalSprite(disabledFrame);
    // The normal and pressed images are required; only the disabled one may be left out.
    if (normal == nullptr || selected == nullptr || !madeAsAsked(disabledFrame, disabled))
        return nullptr;
    return rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
}

rt::MenuItemSprite* TzButtonUtils::createIconBtnWithLabel(
    const std::string& normalFrame, const std::string& selectedFrame, const std::string& text,
    float fontSize, const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
    const rt::Vec2& positionRatio) {
    return withCaption(createIconBtn(normalFrame, selectedFrame, ""), text, fontSize, textColor,
                       outlineWidth, outlineColor, positionRatio);
}

rt::MenuItemSprite* TzButtonUtils::createScaleBtn(const std::string& frame,
                                                  const std::string& disabledFrame) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* disabled = optionalSprite(disabledFrame);
    if (normal == nullptr || selected == nullptr || !madeAsAsked(disabledFrame, disabled))
        return nullptr;
    // Only the pressed copy shrinks, and only after the null check, because shrinkForPress uses
    // its argument untested.
    shrinkForPress(selected);
    return rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
}

rt::MenuItemSprite* TzButtonUtils::createScaleBtnWithLabel(
    const std::string& frame, const std::string& text, float fontSize, const rt::Rgba& textColor,
    int outlineWidth, const rt::Rgba& outlineColor, const rt::Vec2& positionRatio) {
    return withCaption(createScaleBtn(frame, ""), text, fontSize, textColor, outlineWidth,
                       outlineColor, positionRatio);
}

rt::MenuItemSprite* TzButtonUtils::createScaleBtnWithColor(const std::string& frame,
                                                           const rt::Rgb& tint,
                                                           const rt::Rgb& disabledTint) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    // Made from the main frame, so unlike in createScaleBtn this image is not optional: a null
    // here fails the button.
    rt::Sprite* disabled = rt::Sprite::createWithSpriteFrameName(frame);
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    normal->setColor(tint);
    // Same tint as the normal image, so a press shows only as the change of size.
    selected->setColor(tint);
    disabled->setColor(disabledTint);
    shrinkForPress(selected);
    return rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
}

rt::MenuItemSprite* TzButtonUtils::createScaleBtnWithColorAndLabel(
    const std::string& frame, const rt::Rgb& tint, const std::string& text, float fontSize,
    const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
    const rt::Vec2& positionRatio) {
    // The caller picks the normal tint only; the disabled one is fixed at (180, 180, 180).
    return withCaption(createScaleBtnWithColor(frame, tint, kScaleBtnDisabledTint), text, fontSize,
                       textColor, outlineWidth, outlineColor, positionRatio);
}

rt::MenuItemSprite* TzButtonUtils::create9SpriteBtn(const std::string& frame, const rt::Size& size,
                                                    const rt::Rgb& normalTint,
                                                    const rt::Rgb& selectedTint,
                                                    const rt::Rgb& disabledTint) {
    rt::Scale9Sprite* normal = GameLogic::createScale9Spite(frame, size, normalTint);
    // All three sprites share one size, so a press shows only through its tint; equal normal and
    // selected tints would make it invisible.
    rt::Scale9Sprite* selected = GameLogic::createScale9Spite(frame, size, selectedTint);
    rt::Scale9Sprite* disabled = GameLogic::createScale9Spite(frame, size, disabledTint);
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    return rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
}

rt::MenuItemSprite* TzButtonUtils::create9SpriteBtnWithLabel(
    const std::string& frame, const rt::Size& size, const rt::Rgb& normalTint,
    const rt::Rgb& selectedTint, const std::string& text, float fontSize, const rt::Rgba& textColor,
    int outlineWidth, const rt::Rgba& outlineColor, const rt::Vec2& positionRatio) {
    return withCaption(create9SpriteBtn(frame, size, normalTint, selectedTint, kGrey), text,
                       fontSize, textColor, outlineWidth, outlineColor, positionRatio);
}
