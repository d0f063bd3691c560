// The scene of the game screen.
#pragma once

#include "runtime/scene/scene.h"

class GameLayer;

// Shows the host's banner when it comes on stage.
class GameScene : public rt::Scene {
  public:
    static GameScene* create();
    bool init() override;
    void onEnter() override;
    // The game layer among the scene's children, or null.
    GameLayer* getGameLayer() const;
    ~GameScene() override;

    GameScene() = default;
};
