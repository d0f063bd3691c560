// A menu item drawn by images: a normal one, one shown while pressed, one shown while disabled.
#pragma once

#include "runtime/widgets/menu_item.h"

namespace rt {

// The images are children of the item (any nodes, usually sprites), anchored at their lower-left
// corner; their positions and scales are kept, so an image may be shifted or shrunk for a pressed
// look. Exactly one shows: the selected image while pressed (the normal one if there is none),
// the disabled image while disabled (the normal one if there is none), else the normal image.
// The item's content size is the normal image's size on screen (content size times its scale).
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback = nullptr);
    MenuItemSprite() = default;
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        const Callback& callback);

    // Replacing an image removes the old one; null leaves no image of that kind.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace rt
