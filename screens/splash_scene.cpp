// The splash screen: a white page with the badge, the notice and the rights line.
#include "screens/splash_scene.h"

#include "platform/platform_handler.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "screens/menu_scene.h"
#include "ui/tz_label_utils.h"

// Builds a white page with an age badge and notice texts, waits, then hands over to the menu
// scene. init places everything as shares of the window, onEnter starts the timer, and
// showEndCallback replaces the scene when it runs out. A resize moves the items already there and
// makes nothing anew.
const char* const img_game_age = "res/game_age.png";

namespace {

const rt::Rgba kWhite(255, 255, 255, 255);
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kNoticeColor(83, 51, 38, 255);

constexpr const char* kDefaultAgeText = "8+";
constexpr const char* kBadgeCaption = "CADPA";
// The badge's green field, less a margin, as a share of the badge's width.
constexpr float kAgeTextWidthShare = 0.8f;
constexpr const char* kBadgeFooter = "适龄提示";
constexpr const char* kNoticeTitle = "健康游戏忠告";
constexpr const char* kNoticeText =
    "抵制不良游戏，拒绝盗版游戏。\n\n注意自我保护，谨防受骗上当。\n\n"
    "适度游戏益脑，沉迷游戏伤身。\n\n合理安排时间，享受健康生活。";
// The product's rights holder and its software registration number, on two lines.
constexpr const char* kRightsLine = "著作权人：dedovid 开发组\n软件登记号：2026SR0000000";

// Position and size are in the parent's units, so the same helper serves the page and the badge.
rt::Label* addLabel(rt::Node* parent, const std::string& text, float fontSize,
                    const rt::Rgba& color, float x, float y) {
    rt::Label* label = TzLabelUtils::createLabelWithFontSizeAndColor(text, fontSize, color, "");
    if (label == nullptr) return nullptr;
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

}  // namespace

SplashScene* SplashScene::create() {
    return rt::createWith<SplashScene>(&SplashScene::init);
}

bool SplashScene::init() {
    if (!Scene::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float W = window.width;
    const float H = window.height;

    // Added first, so that it lies beneath the badge and the texts.
    page_ = rt::ColorLayer::create(kWhite, W, H);
    addChild(page_);

    std::string age = PlatformHandler::getGameAgeStr();
    // Used when the host gives no age text.
    if (age.empty()) age = kDefaultAgeText;

    rt::Sprite* badge = rt::Sprite::create(img_game_age);
    // Without the picture its three labels are left out too, since they are placed inside it; the
    // notices still appear.
    if (badge != nullptr) {
        badge->setPosition(W * 0.8f, H * 0.8f);
        addChild(badge);
        const float w = badge->getContentSize().width;
        const float h = badge->getContentSize().height;
        rt::Label* ageLabel = addLabel(badge, age, w * 0.56f, kWhite, w * 0.5f, h * 0.6f);
        // The host's age text ("12+", "18+") keeps to the badge's green field.
        TzLabelUtils::fitFontSize(ageLabel, w * 0.56f, w * kAgeTextWidthShare);
        addLabel(badge, kBadgeCaption, w * 0.18f, kWhite, w * 0.5f, h * 0.32f);
        addLabel(badge, kBadgeFooter, w * 0.2f, kBlack, w * 0.5f, h * 0.14f);
    }
    addLabel(this, kNoticeTitle, W * 0.064f, kNoticeColor, W * 0.5f, H * 0.725f);
    addLabel(this, kNoticeText, W * 0.043f, kNoticeColor, W * 0.5f, H * 0.45f);
    addLabel(this, kRightsLine, W * 0.03f, kNoticeColor, W * 0.5f, H * 0.15f);
    return true;
}

void SplashScene::onWindowResized(const rt::Size& window) {
    // Everything on the page stands at a share of the height.
    const float stretch = window.height / getContentSize().height;
    // Heights are rescaled from the old size, so the base handler has to come last. From 1280 to
    // 1600 the stretch is 1.25, and the notice title moves from 928 to 1160, still 0.725 of the
    // height. The page is skipped because it is resized, not moved.
    for (rt::Node* child : getChildren())
        if (child != page_)
            child->setPosition(child->getPosition().x, child->getPosition().y * stretch);
    if (page_ != nullptr) page_->setContentSize(window);
    Scene::onWindowResized(window);
}

void SplashScene::onEnter() {
    Scene::onEnter();
    // Started on entering and not in init, so the display time does not include the wait between
    // building the scene and showing it.
    runAction(rt::Sequence::create(rt::DelayTime::create(kDisplaySeconds),
                                   rt::CallFunc::create([this]() { showEndCallback(); })));
}

void SplashScene::showEndCallback() {
    rt::Director::getInstance()->replaceScene(MenuScene::create());
}

SplashScene::~SplashScene() {
    // The badge's picture is dropped from the cache when the scene goes.
    rt::TextureCache::getInstance()->removeTextureForKey(img_game_age);
}
