// The base of the game's own panels: a panel that is shrinking away answers nothing more.
#pragma once

#include "ui/base_panel.h"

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
    // For an action that leaves the panel behind without closing it (a scene change).
    void setClosing() { closing_ = true; }

  private:
    bool closing_ = false;
};
