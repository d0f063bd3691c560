// The main menu: title, the three ways to play, the host's buttons and the sound switch.
#pragma once

#include "runtime/input/event.h"
#include "runtime/scene/layer.h"

namespace rt {
class Label;
class Ref;
class Sprite;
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
    // Places the title and the buttons for the new window; an open panel stays open.
    void onWindowResized(const rt::Size& window) override;

    void onStart(rt::Ref* sender);
    void onStartPvP(rt::Ref* sender);
    void onPuzzle(rt::Ref* sender);
    void onRank(rt::Ref* sender);
    void onMore(rt::Ref* sender);
    void onRate(rt::Ref* sender);
    void onAbout(rt::Ref* sender);
    void onNotice(rt::Ref* sender);
    // Opens the statistics panel.
    void onStats(rt::Ref* sender);
    void onSound(rt::Ref* sender);
    void onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event* event);

    MenuLayer() = default;

  private:
    void initModeButtons();
    void initBottomButtons();
    // The title at 0.86, the mode buttons at 0.45 and the bottom row at 0.08 of the height.
    void placeForWindow(const rt::Size& window);

    rt::Sprite* background_ = nullptr;
    rt::Label* title_ = nullptr;
    rt::Node* modeMenu_ = nullptr;
    rt::Node* bottomMenu_ = nullptr;
};
