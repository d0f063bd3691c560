// A menu for scrolling lists: lets touches through and drops a press once the finger drags away.
#pragma once

#include "runtime/base/geometry.h"
#include "runtime/widgets/menu.h"

// Unlike the plain menu it does not swallow touches, so a scroll view underneath receives the
// same touch and scrolls. A finger that moves more than kDragTolerance units from where it came
// down cancels the press: lifting it activates nothing, even back on the button.
class QmMenu : public rt::Menu {
  public:
    static constexpr float kDragTolerance = 25;

    static QmMenu* create();
    bool init() override;

    bool onTouchBegan(rt::Touch* touch, rt::Event* event) override;
    void onTouchMoved(rt::Touch* touch, rt::Event* event) override;
    void onTouchEnded(rt::Touch* touch, rt::Event* event) override;
    void onTouchCancelled(rt::Touch* touch, rt::Event* event) override;

    QmMenu() = default;

  private:
    rt::Vec2 touchStart_;
};
