// The scene of the main menu.
#pragma once

#include "runtime/scene/scene.h"

// Loads the game's sprite sheet on construction (every later screen relies on it) and hides the
// host's banner when it comes on stage.
class MenuScene : public rt::Scene {
  public:
    static MenuScene* create();
    bool init() override;
    void onEnter() override;
    MenuScene();
    ~MenuScene() override;
};
