// Small helpers the screens share: texts by key, difficulty keys, the button sound, the notch's
// room and full-window backgrounds.
#include "screens/screen_helpers.h"

#include <algorithm>

#include "platform/platform_handler.h"
#include "runtime/app/director.h"
#include "runtime/scene/sprite.h"
#include "services/tz_sound_engine.h"
#include "services/tz_text_manager.h"

// Gathers the screens' shared lookups, sounds and measures; each function stands alone, except
// that addCoveringBackground leaves its scaling to coverWindowWith, which a screen can call again
// for a new window size.
std::string textOf(const std::string& key) {
    return TzTextManager::getInstance()->getStringByName(key);
}

std::string difficultyKey(int difficulty) {
    return "str_difficulty_" + std::to_string(difficulty);
}

void playButtonSound() {
    TzSoundEngine::getInstance()->playEffect("sound/button.wav");
}

float notchHeight(float windowHeight) {
    return PlatformHandler::isBangsScreen() ? 0.028f * windowHeight : 0;
}

rt::Sprite* addCoveringBackground(rt::Node* parent, const std::string& pictureFile) {
    rt::Sprite* background = rt::Sprite::create(pictureFile);
    if (background == nullptr) return nullptr;
    coverWindowWith(background, rt::Director::getInstance()->getWinSize());
    parent->addChild(background);
    return background;
}

void coverWindowWith(rt::Sprite* background, const rt::Size& window) {
    if (background == nullptr) return;
    const rt::Size size = background->getContentSize();
    // The larger ratio wins, so no edge stays bare. A 750 by 1000 picture in a 720 by 1280 window
    // has ratios 0.96 and 1.28; at 1.28 it is 960 wide and overhangs at the sides.
    background->setScale(std::max(window.width / size.width, window.height / size.height));
    background->setPosition(window.width * 0.5f, window.height * 0.5f);
}
