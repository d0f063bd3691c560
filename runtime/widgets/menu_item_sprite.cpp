// A menu item drawn by images: a normal one, one shown while pressed, one shown while disabled.
#include "runtime/widgets/menu_item_sprite.h"

#include "runtime/base/create.h"

namespace rt {

// The three images stay children of the item, and a change of image or state only switches which
// one is visible. Setters go through replaceImage and state changes through the MenuItem flags,
// and both finish in updateImagesVisibility, which works out the choice afresh from the slots and
// flags.
MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage,
                                       const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createWith<MenuItemSprite>(&MenuItemSprite::initWithImages, normalImage, selectedImage,
                                      disabledImage, callback);
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// The slot is taken by reference so that one routine serves all three members. A null image just
// empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        addChild(image);
        image->setAnchorPoint(Vec2(0, 0));
    }
    // Needed after a removal too: if the image on show was taken away, the normal one must
    // reappear.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    if (image != nullptr) {
        const Size& size = image->getContentSize();
        // An image of 100 by 40 at scale 0.5 gives the item a size of 50 by 20. A null image
        // leaves the previous size in place.
        setContentSize(Size(size.width * image->getScaleX(), size.height * image->getScaleY()));
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

void MenuItemSprite::selected() {
    // The base sets the flag first, because the visibility update reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    // Disabled is tested before pressed, so a disabled item never shows the selected image. With
    // no normal image, the fallback is null and the remaining images are hidden.
    if (!isEnabled()) {
        if (disabledImage_ != nullptr) shown = disabledImage_;
    } else if (isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace rt
