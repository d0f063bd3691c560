// Shows toasts over everything in the running scene, from a text or from a text key.
#include "ui/tz_toast_manager.h"

#include "runtime/app/director.h"
#include "runtime/scene/scene.h"
#include "services/tz_text_manager.h"
#include "ui/message_toast.h"

namespace {

// Turns each request into a MessageToast attached to the running scene. The key variants look up
// their text first, the variants without a position use the window's centre, (540, 960) in a 1080
// × 1920 window, and all end in the showToast that takes a position.
rt::Vec2 windowCentre() {
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    return rt::Vec2(window.width * 0.5f, window.height * 0.5f);
}

}  // namespace

void TzToastManager::showToast(const std::string& text, float duration) {
    showToast(text, windowCentre(), duration);
}

void TzToastManager::showToast(const std::string& text, const rt::Vec2& position, float duration) {
    MessageToast* toast = MessageToast::create();
    // The method returns nothing, so the caller does not learn that no toast appeared.
    if (toast == nullptr) return;
    toast->setData(text, duration);
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    toast->setPosition(position);
    // As a direct child of the scene, the toast takes its position in scene coordinates.
    scene->addChild(toast, TOAST_ZORDER);
}

void TzToastManager::showToastWithPlist(const std::string& key, float duration) {
    showToastWithPlist(key, windowCentre(), duration);
}

void TzToastManager::showToastWithPlist(const std::string& key, const rt::Vec2& position,
                                        float duration) {
    showToast(TzTextManager::getInstance()->getStringByName(key), position, duration);
}
