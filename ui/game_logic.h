// The game's own button factories, a tinted scale-9 sprite, and a text picture of a board.
#pragma once

#include <string>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/menu_item_toggle.h"

// Captions are text keys, looked up in the text manager; an empty key adds no caption (except
// on `createGameTopBtn`). Items come without a call-back: the caller sets it. Every sprite frame
// named must be in the sprite-frame cache.
class GameLogic {
  public:
    // Caption colours of the game's buttons.
    static constexpr rt::Rgba kCaptionColor{235, 255, 245, 255};
    static constexpr rt::Rgba kCaptionOutlineColor{124, 146, 131, 255};
    static constexpr rt::Rgba kDisabledCaptionOutlineColor{146, 146, 146, 255};
    static constexpr int kCaptionOutlineWidth = 2;

    // Names the button "button KEY" for the scripts that tap it by name (rt::findTarget). The
    // factories below name theirs after the caption key, or the icon frame without ".png" when
    // there is no caption; a button without either is named by its maker. An empty key names
    // nothing.
    static void nameButton(rt::Node* button, const std::string& key);

    // A main-menu bottom button: the icon on the round plate, the pressed icon under the plate's
    // pressed overlay, and the caption centred on the bottom edge.
    static rt::MenuItemSprite* createMenuBottomBtn(const std::string& iconFrame,
                                                   const std::string& pressedIconFrame,
                                                   const std::string& captionKey);
    // Index 0 shows sound on, index 1 sound off; the caller selects the index of the switch.
    static rt::MenuItemToggle* createSoundBtn();
    // The frame, pressed with the flash frame on top, with a caption in the font file (the
    // default font when empty).
    static rt::MenuItemSprite* createFlashLabelBtn(const std::string& frame,
                                                   const std::string& flashFrame,
                                                   const std::string& captionKey,
                                                   const std::string& fontFile);
    // The frame with the icon at its left and the caption at its right, in all three states.
    static rt::MenuItemSprite* createIconBtnWithLabel(const std::string& iconFrame,
                                                      const std::string& captionKey,
                                                      const std::string& frame,
                                                      const std::string& flashFrame,
                                                      const std::string& disabledFrame);
    // A green-tinted icon scaled to 12 % of the window width; shrinks while pressed.
    static rt::MenuItemSprite* createGameTopIconBtn(const std::string& frame);
    static rt::Scale9Sprite* createScale9Spite(const std::string& frameName, const rt::Size& size,
                                               const rt::Rgb& tint);
    // Index 0 off (grey, knob left), index 1 on (green, knob right).
    static rt::MenuItemToggle* createSwitchBtn();
    static rt::MenuItemSprite* createGameTopBtn(const std::string& captionKey);

    // Writes the 90 cells (piece codes in grid-index order) to the log as ten text rows.
    static void showBoard(const unsigned char* board);
};
