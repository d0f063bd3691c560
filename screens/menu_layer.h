// The main menu: title, the three ways to play, the host's buttons and the sound switch.
#pragma once

#include "runtime/input/event.h"
#include "runtime/scene/layer.h"

namespace rt {
class Ref;
}  // namespace rt

// Decides whether a saved game is continued or thrown away, sets the game type and opens the
// game screen or the puzzle chooser. The back key with no panel open saves the game data and
// asks the host for its exit view.
class MenuLayer : public rt::Layer {
  public:
    static MenuLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onStart(rt::Ref* sender);
    void onStartPvP(rt::Ref* sender);
    void onPuzzle(rt::Ref* sender);
    void onRank(rt::Ref* sender);
    void onMore(rt::Ref* sender);
    void onRate(rt::Ref* sender);
    void onAbout(rt::Ref* sender);
    void onNotice(rt::Ref* sender);
    void onSound(rt::Ref* sender);
    void onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event* event);

    MenuLayer() = default;

  private:
    void initModeButtons();
    void initBottomButtons();
};
