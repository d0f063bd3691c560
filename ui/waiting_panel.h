// A dark strip with a turning sandglass and the waiting text; blocks touches while shown.
#pragma once

#include "runtime/scene/node.h"

// The strip is centred on the panel's position. A visible panel swallows every touch; a hidden
// one lets them all through.
class WaitingPanel : public rt::Node {
  public:
    static WaitingPanel* createWithSize(float width, float height);
    bool initWithSize(float width, float height);

    // A request equal to the current visibility does nothing.
    void setVisible(bool visible) override;
    bool isShown() const { return shown_; }

    void onEnter() override;
    void onExit() override;

    WaitingPanel() = default;

  private:
    bool shown_ = true;
};
