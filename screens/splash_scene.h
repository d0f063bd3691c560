// The first screen: the age-rating badge and the health-gaming notice, for 3.5 s.
#pragma once

#include "runtime/scene/scene.h"

// The picture of the age-rating badge.
extern const char* const img_game_age;

// Takes no touch and no key; replaces itself with the main menu after kDisplaySeconds.
class SplashScene : public rt::Scene {
  public:
    static constexpr float kDisplaySeconds = 3.5f;

    static SplashScene* create();
    bool init() override;
    void onEnter() override;
    void onWindowResized(const rt::Size& window) override;
    void showEndCallback();
    ~SplashScene() override;

    SplashScene() = default;

  private:
    rt::Node* page_ = nullptr;
};
