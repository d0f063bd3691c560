// The base of the game's own panels: a frame picture centred on the window and a close button.
#include "screens/game_panel.h"

#include "runtime/app/director.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "ui/game_logic.h"

// Builds what the game's panels share: a frame picture and a close button. initWithFrame has to
// run first, because it makes the frame the content node, and addCloseButton hangs its menu on
// that node, so the button's position counts in the frame's own coordinates.
rt::Sprite* GamePanel::initWithFrame(const std::string& pictureFile) {
    if (!BasePanel::init()) return nullptr;
    rt::Sprite* frame = rt::Sprite::create(pictureFile);
    if (frame == nullptr) return nullptr;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    frame->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(frame);
    setContentNode(frame);
    return frame;
}

bool GamePanel::addCloseButton(const rt::Vec2& position, const std::function<void()>& action) {
    rt::Menu* menu = rt::Menu::create();
    rt::MenuItemSprite* close =
        GameLogic::createFlashLabelBtn("btn_close_nor.png", "btn_close_dow.png", "", "");
    // Checked before anything is attached, so a false return leaves the content node as it was,
    // also when no frame has been set.
    if (menu == nullptr || close == nullptr || getContentNode() == nullptr) return false;
    close->setCallback([action](rt::Ref*) { action(); });
    GameLogic::nameButton(close, "close");
    close->setPosition(position);
    menu->setPosition(0, 0);
    menu->addChild(close);
    getContentNode()->addChild(menu);
    return true;
}
