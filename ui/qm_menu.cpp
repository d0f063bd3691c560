// A menu for scrolling lists: lets touches through and drops a press once the finger drags away.
#include "ui/qm_menu.h"

#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"

QmMenu* QmMenu::create() {
    return rt::createObject<QmMenu>();
}

bool QmMenu::init() {
    if (!Menu::init()) return false;
    // The menu's listener already reaches the overrides below; letting touches through is all
    // that changes.
    getTouchListener()->setSwallowTouches(false);
    return true;
}

bool QmMenu::onTouchBegan(rt::Touch* touch, rt::Event* event) {
    // Measured in world space: the menu itself moves while a scroll view drags it.
    touchStart_ = touch->getLocation();
    return Menu::onTouchBegan(touch, event);
}

void QmMenu::onTouchMoved(rt::Touch* touch, rt::Event* event) {
    if (!isTracking()) return;
    if (touch->getLocation().distance(touchStart_) > kDragTolerance) {
        onTouchCancelled(touch, event);
        return;
    }
    Menu::onTouchMoved(touch, event);
}

void QmMenu::onTouchEnded(rt::Touch* touch, rt::Event* event) {
    if (!isTracking()) return;
    Menu::onTouchEnded(touch, event);
}

void QmMenu::onTouchCancelled(rt::Touch* touch, rt::Event* event) {
    if (!isTracking()) return;
    Menu::onTouchCancelled(touch, event);
}
