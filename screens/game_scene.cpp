// The scene of the game screen.
#include "screens/game_scene.h"

#include "platform/platform_handler.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "screens/game_layer.h"
#include "screens/store_notices.h"

// Puts one game layer into a scene, which cannot be built without it, and shows the store notices
// and then the banner each time the scene comes on stage.
GameScene* GameScene::create() {
    return rt::createWith<GameScene>(&GameScene::init);
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    GameLayer* layer = GameLayer::create();
    if (layer == nullptr) return false;
    addChild(layer);
    return true;
}

GameLayer* GameScene::getGameLayer() const {
    for (rt::Node* child : getChildren()) {
        // Looked up by type on each call, so the scene keeps no pointer that could outlive the
        // layer.
        if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
    }
    return nullptr;
}

void GameScene::onEnter() {
    Scene::onEnter();
    showStoreNotices();
    PlatformHandler::setBannerAdVisible(true);
}

GameScene::~GameScene() {
    rt::TextureCache::getInstance()->removeTextureForKey("res/bg_game.png");
}
