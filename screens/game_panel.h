// The base of the game's own panels: a frame picture centred on the window, a close button, and
// no more answers once the panel is shrinking away.
#pragma once

#include <functional>
#include <string>

#include "runtime/base/geometry.h"
#include "ui/base_panel.h"

namespace rt {
class Sprite;
}

// Between removePanel and the detach (the 0.15 s close animation) the panel is still on stage;
// its handlers ask isClosing first, so one press or back key never runs an action twice.
class GamePanel : public BasePanel {
  public:
    void removePanel() override {
        closing_ = true;
        BasePanel::removePanel();
    }
    bool isClosing() const { return closing_; }

  protected:
    GamePanel() = default;
    // Initialises the panel base and its frame, a sprite of the picture file at the window's
    // centre, as the content node; null when either fails.
    rt::Sprite* initWithFrame(const std::string& pictureFile);
    // The game's close button at a point of the content node; false when it cannot be made.
    bool addCloseButton(const rt::Vec2& position, const std::function<void()>& action);
    // For an action that leaves the panel behind without closing it (a scene change).
    void setClosing() { closing_ = true; }

  private:
    bool closing_ = false;
};
