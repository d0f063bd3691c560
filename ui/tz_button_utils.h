// General button factories: flash, icon, scale, label and scale-9 buttons, with captions.
#pragma once

#include <string>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"
#include "runtime/widgets/menu_item_label.h"
#include "runtime/widgets/menu_item_sprite.h"

// The tag of the caption label on the labelled buttons, to find it again on the item.
constexpr int TZ_BUTTON_LABEL_TAG = 0xff911;  // 1046801

// A caption is a label in the default font with the given size, colours and outline, placed at
// (w × rx, h × ry) for the position ratio (rx, ry), with (w, h) the item's size, and added to
// the item itself so it shows in every state; an empty text adds none. An empty disabled frame
// leaves the button without a disabled image. Items come without a call-back.
class TzButtonUtils {
  public:
    // Normal: the frame; pressed: the frame with the flash frame centred on it.
    static rt::MenuItemSprite* createFlashBtn(const std::string& frame,
                                              const std::string& flashFrame,
                                              const std::string& disabledFrame);
    static rt::MenuItemSprite* createFlashBtnWithLabel(const std::string& frame,
                                                       const std::string& flashFrame,
                                                       const std::string& text, float fontSize,
                                                       const rt::Rgba& textColor, int outlineWidth,
                                                       const rt::Rgba& outlineColor,
                                                       const rt::Vec2& positionRatio);
    // A flash button with an icon at the icon position ratio and a caption.
    static rt::MenuItemSprite* createIconFlashBtnWithLabel(
        const std::string& frame, const std::string& flashFrame, const std::string& iconFrame,
        const rt::Vec2& iconPositionRatio, const std::string& text, float fontSize,
        const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
        const rt::Vec2& positionRatio);
    static rt::MenuItemLabel* createLabelBtn(const std::string& text, float fontSize,
                                             const rt::Rgba& textColor, int outlineWidth,
                                             const rt::Rgba& outlineColor);
    // One frame per state.
    static rt::MenuItemSprite* createIconBtn(const std::string& normalFrame,
                                             const std::string& selectedFrame,
                                             const std::string& disabledFrame);
    static rt::MenuItemSprite* createIconBtnWithLabel(const std::string& normalFrame,
                                                      const std::string& selectedFrame,
                                                      const std::string& text, float fontSize,
                                                      const rt::Rgba& textColor, int outlineWidth,
                                                      const rt::Rgba& outlineColor,
                                                      const rt::Vec2& positionRatio);
    // Pressed: the frame shrunk to 90 % around its centre.
    static rt::MenuItemSprite* createScaleBtn(const std::string& frame,
                                              const std::string& disabledFrame);
    static rt::MenuItemSprite* createScaleBtnWithLabel(const std::string& frame,
                                                       const std::string& text, float fontSize,
                                                       const rt::Rgba& textColor, int outlineWidth,
                                                       const rt::Rgba& outlineColor,
                                                       const rt::Vec2& positionRatio);
    // The frame in all three states: tinted, tinted and shrunk, tinted with the disabled tint.
    static rt::MenuItemSprite* createScaleBtnWithColor(const std::string& frame,
                                                       const rt::Rgb& tint,
                                                       const rt::Rgb& disabledTint);
    static rt::MenuItemSprite* createScaleBtnWithColorAndLabel(
        const std::string& frame, const rt::Rgb& tint, const std::string& text, float fontSize,
        const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
        const rt::Vec2& positionRatio);
    // Three scale-9 sprites of the frame at that size, one tint per state.
    static rt::MenuItemSprite* create9SpriteBtn(const std::string& frame, const rt::Size& size,
                                                const rt::Rgb& normalTint,
                                                const rt::Rgb& selectedTint,
                                                const rt::Rgb& disabledTint);
    static rt::MenuItemSprite* create9SpriteBtnWithLabel(
        const std::string& frame, const rt::Size& size, const rt::Rgb& normalTint,
        const rt::Rgb& selectedTint, const std::string& text, float fontSize,
        const rt::Rgba& textColor, int outlineWidth, const rt::Rgba& outlineColor,
        const rt::Vec2& positionRatio);
};
