// The scene of the main menu.
#include "screens/menu_scene.h"

#include "platform/platform_handler.h"
#include "runtime/base/create.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture_cache.h"
#include "screens/menu_layer.h"
#include "screens/store_notices.h"

// Puts a MenuLayer on stage and ties shared images to the scene's life: the sprite sheet is loaded
// in the constructor, before init builds the layer.
MenuScene* MenuScene::create() {
    return rt::createWith<MenuScene>(&MenuScene::init);
}

MenuScene::MenuScene() {
    rt::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/dedovid.plist");
}

bool MenuScene::init() {
    if (!Scene::init()) return false;
    MenuLayer* layer = MenuLayer::create();
    if (layer == nullptr) return false;
    addChild(layer);
    return true;
}

void MenuScene::onEnter() {
    Scene::onEnter();
    PlatformHandler::setBannerAdVisible(false);
    showStoreNotices();
}

// Drops the menu background from the texture cache under the same key that MenuLayer loads it
// with.
MenuScene::~MenuScene() {
    rt::TextureCache::getInstance()->removeTextureForKey("res/bg_menu.png");
}
