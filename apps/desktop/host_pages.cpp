// What the desktop host draws in place of a phone host's own views: its pages and the ads.
#include "apps/desktop/host_pages.h"

#include <cmath>
#include <cstdio>

#include "apps/desktop/host_page_texts.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/base/device_language.h"
#include "runtime/base/log.h"
#include "runtime/base/ref.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

// The ink of the game's confirm dialog, on the same framed paper.
const rt::Rgba kInk(93, 62, 50, 255);
const rt::Rgb kPaperTint(255, 255, 255);
const rt::Rgba kAdColor(250, 214, 64, 255);
const rt::Rgba kAdInk(60, 40, 0, 255);
// Shares of the window, so the page keeps its proportions to it: a window of 450 by 800 gives a
// page of 378 by 400.
constexpr float kPageWidth = 0.84f;
constexpr float kPageHeight = 0.5f;

// Takes every touch that lands on the node; `ended` runs when the finger lifts.
void swallowTouches(rt::Node* node, std::function<void()> ended) {
    rt::EventListenerTouchOneByOne* listener = rt::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch is tested in the node's own coordinates, so the test follows the node when it is
    // moved or scaled. Touches on the edge count as inside.
    listener->onTouchBegan = [node](rt::Touch* touch, rt::Event*) {
        const rt::Vec2 at = node->convertToNodeSpace(touch->getLocation());
        const rt::Size size = node->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
    };
    // The place of the lift is not tested: a touch that began on the node runs `ended` even if the
    // finger has slid off it.
    listener->onTouchEnded = [ended](rt::Touch*, rt::Event*) {
        if (ended) ended();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// Takes every key while the node is on stage, as a phone's ad takes the keys from the game;
// `back` runs when the back key is released.
void takeKeys(rt::Node* node, std::function<void()> back) {
    rt::EventListenerKeyboard* listener = rt::EventListenerKeyboard::create();
    const auto take = [](rt::EventKeyboard::KeyCode, rt::Event* event) {
        event->stopPropagation();
    };
    listener->onKeyPressed = take;
    // Acts on the release, not on the press. If the press closed the ad, the release of the same
    // key would come after the ad had gone and reach the game.
    listener->onKeyReleased = [back](rt::EventKeyboard::KeyCode key, rt::Event* event) {
        event->stopPropagation();
        if (key == rt::EventKeyboard::KeyCode::Back && back) back();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// Returns null when the label cannot be made; the box or page is then shown without that text. A
// maxWidth of 0 or less sets no line width.
rt::Label* addText(rt::Node* parent, const std::string& text, float size, const rt::Rgba& color,
                   float x, float y, float maxWidth) {
    rt::Label* label = TzLabelUtils::createLabelWithFontSizeAndColor(text, size, color, "");
    if (label == nullptr) return nullptr;
    if (maxWidth > 0) label->setMaxLineWidth(maxWidth);
    label->setAlignment(rt::TextHAlignment::Center, rt::TextVAlignment::Top);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

// A box of the ad colour with its text centred on it, marked as a stand-in.
rt::ColorLayer* adBox(float width, float height, const std::string& text, float fontSize) {
    rt::ColorLayer* box = rt::ColorLayer::create(kAdColor, width, height);
    if (box == nullptr) return nullptr;
    // Centred, with lines of at most 0.9 of the width, which leaves a margin of a twentieth on
    // each side.
    addText(box, text, fontSize, kAdInk, width * 0.5f, height * 0.5f, width * 0.9f);
    return box;
}

// The host's texts in the UI's language.
const HostPageTexts& texts() {
    return HostPageTexts::forLanguage(rt::getDeviceLanguageCode());
}

// Takes the node off its parent, if it has one, and drops the reference. The reference keeps the
// node alive after its scene has let it go, so asking for its parent is still valid then. An empty
// reference is left empty.
void detach(rt::RefPtr<rt::Node>& node) {
    if (node && node->getParent() != nullptr) node->removeFromParent();
    node = rt::RefPtr<rt::Node>();
}

}  // namespace

HostTextPage* HostTextPage::create(const std::string& title, const std::string& body) {
    return rt::createWith<HostTextPage>(&HostTextPage::initWithText, title, body);
}

// Places everything inside the page by shares of the page's own width and height, so text and
// layout scale together with the window.
bool HostTextPage::initWithText(const std::string& title, const std::string& body) {
    if (!BasePanel::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float w = window.width * kPageWidth;
    const float h = window.height * kPageHeight;
    rt::Scale9Sprite* page =
        GameLogic::createScale9Spite("bg_prompt.png", rt::Size(w, h), kPaperTint);
    if (page == nullptr) return false;
    // Centred, so that the open and close animations scale it about the window's centre.
    page->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(page);
    setContentNode(page);

    if (rt::Label* heading = addText(page, title, w * 0.07f, kInk, w * 0.5f, h * 0.86f, w * 0.7f))
        heading->setFontFile("fonts/font.ttf");
    addText(page, body, w * 0.045f, kInk, w * 0.5f, h * 0.48f, w * 0.76f);

    rt::Menu* menu = rt::Menu::create();
    rt::MenuItemSprite* close =
        GameLogic::createFlashLabelBtn("btn_close_nor.png", "btn_close_dow.png", "", "");
    if (menu == nullptr || close == nullptr) return false;
    // The button takes the same way out as the back key, so one guard covers both.
    close->setCallback([this](rt::Ref*) { onKeyBackHandle(); });
    GameLogic::nameButton(close, "close");
    // Set in from the top right corner by 0.6 of the button's size: a button 50 wide on a page 378
    // wide goes to x = 348.
    close->setPosition(w - close->getContentSize().width * 0.6f,
                       h - close->getContentSize().height * 0.6f);
    // Puts the menu's origin on the page's, so that the button's position counts in page
    // coordinates.
    menu->setPosition(0, 0);
    menu->addChild(close);
    page->addChild(menu);
    return true;
}

void HostTextPage::onKeyBackHandle() {
    // The page can still be on stage, playing its close animation, when a second tap or back key
    // arrives; removePanel must run only once.
    if (closing_) return;
    closing_ = true;
    removePanel();
}

// The scene that holds the ads can outlive this object, and they would stay on it if they were not
// taken off here.
AdStandIns::~AdStandIns() {
    detach(banner_);
    detach(rewarded_);
}

void AdStandIns::setBannerVisible(bool visible) {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (!visible || scene == nullptr) {
        detach(banner_);
        return;
    }
    // A repeated call keeps the banner that is already on this scene. One left over from an
    // earlier scene fails the test and is replaced by a new one below.
    if (banner_ && banner_->getParent() == scene) return;
    detach(banner_);
    const float width = rt::Director::getInstance()->getWinSize().width;
    rt::ColorLayer* strip = adBox(width, kBannerHeight, texts().banner, kBannerHeight * 0.36f);
    if (strip == nullptr) return;
    // The strip keeps its taps from the game underneath, and a tap does no more than log.
    swallowTouches(strip, [] { rt::log("desktop host: banner ad tapped"); });
    scene->addChild(strip, kBannerZOrder);
    banner_ = rt::RefPtr<rt::Node>(strip);
}

bool AdStandIns::isBannerOnStage() const {
    // Holding the node is not enough: a scene that goes away can drop the banner while banner_
    // still refers to it.
    return banner_ && banner_->getParent() != nullptr;
}

// Keeps no reference to the ad, unlike the other two kinds. A tap or the back key closes it, and
// its functions use only the node, so they do not depend on this object.
void AdStandIns::showInterstitial() {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    rt::ColorLayer* ad =
        adBox(window.width, window.height, texts().interstitial, window.width * 0.06f);
    if (ad == nullptr) return;
    ad->setName("interstitial ad");
    rt::Node* node = ad;
    const auto close = [node] {
        rt::log("desktop host: interstitial ad closed");
        // Comes last because removing the node may destroy it, together with the listener that is
        // running this function.
        node->removeFromParent();
    };
    swallowTouches(ad, close);
    takeKeys(ad, close);
    scene->addChild(ad, kFullScreenZOrder);
}

// Covers the window with an ad that takes touches and keys but closes on neither, as both get an
// empty function. It stays until hideRewarded, which the host calls when its timer fires.
void AdStandIns::showRewarded(float seconds) {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    detach(rewarded_);
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    // The size is in bytes, not letters, and Cyrillic takes two bytes a letter in UTF-8. snprintf
    // cuts a text that does not fit.
    char text[256];
    // Rounds to the nearest whole second, so 2.0 is shown as 2.
    std::snprintf(text, sizeof text, texts().rewarded, int(std::lround(seconds)));
    rt::ColorLayer* ad = adBox(window.width, window.height, text, window.width * 0.06f);
    if (ad == nullptr) return;
    swallowTouches(ad, nullptr);
    takeKeys(ad, nullptr);
    scene->addChild(ad, kFullScreenZOrder);
    rewarded_ = rt::RefPtr<rt::Node>(ad);
}

void AdStandIns::hideRewarded() {
    // Also right when no ad is held, as after a showRewarded that found no scene.
    detach(rewarded_);
}
