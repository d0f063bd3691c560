// The panel that announces the end of a game: result, repetition line, play again or go home.
#include "screens/game_over_panel.h"

#include <algorithm>

#include "engine/game_codes.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "services/tz_sound_engine.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

constexpr const char* kBackground = "res/bg_pause.png";
constexpr const char* kWinSound = "sound/game_win.mp3";
constexpr const char* kLossSound = "sound/game_loss.mp3";
constexpr const char* kDrawSound = "sound/game_draw.mp3";
// The review button beside the two large ones: smaller than the top bar's round buttons.
constexpr float kReviewButtonScale = 0.75f;
constexpr float kSecondLineY = 0.535f;  // of the frame's height

// Engine states a game can end with; anything else is a draw here.
constexpr int kRedWins = dedovid::GameCodes::STATE_RED_WINS;
constexpr int kBlackWins = dedovid::GameCodes::STATE_BLACK_WINS;
constexpr int kBlackWinsByRepetition = dedovid::GameCodes::STATE_BLACK_WINS_BY_REPETITION;
constexpr int kRedWinsByRepetition = dedovid::GameCodes::STATE_RED_WINS_BY_REPETITION;

}  // namespace

const rt::Rgba GameOverPanel::kWinColor(220, 67, 0, 255);
const rt::Rgba GameOverPanel::kLossColor(100, 127, 138, 255);
const rt::Rgba GameOverPanel::kDrawColor(0, 139, 209, 255);
const rt::Rgba GameOverPanel::kBlackWinColor(0, 0, 0, 255);

GameOverPanel::Announcement GameOverPanel::announcementFor(int gameType, bool flipColor, int r) {
    const Announcement draw{"str_draw", kDrawColor, "str_draw_repeat", kDrawSound};
    if (gameType != GAME_TYPE_PVP) {
        // The player plays the bottom side, red in the engine.
        switch (r) {
            case kRedWins:
                return {"str_win", kWinColor, "", kWinSound};
            case kRedWinsByRepetition:
                return {"str_win", kWinColor, "str_win_repeat", kWinSound};
            case kBlackWins:
                return {"str_lost", kLossColor, "", kLossSound};
            case kBlackWinsByRepetition:
                return {"str_lost", kLossColor, "str_lost_repeat", kLossSound};
            default:
                return draw;
        }
    }
    // Two players: the sides are named by the colours they are drawn in.
    const Announcement bottomWins{flipColor ? "str_black_win" : "str_red_win",
                                  flipColor ? kBlackWinColor : kWinColor, "", kDrawSound};
    const Announcement topWins{flipColor ? "str_red_win" : "str_black_win",
                               flipColor ? kWinColor : kBlackWinColor, "", kDrawSound};
    // After a repetition ruling the second line names the side that repeated, as drawn.
    const char* bottomRepeated = flipColor ? "str_black_repeat" : "str_red_repeat";
    const char* topRepeated = flipColor ? "str_red_repeat" : "str_black_repeat";
    switch (r) {
        case kRedWins:
            return bottomWins;
        case kRedWinsByRepetition: {
            Announcement a = bottomWins;
            a.secondLineKey = topRepeated;
            return a;
        }
        case kBlackWins:
            return topWins;
        case kBlackWinsByRepetition: {
            Announcement a = topWins;
            a.secondLineKey = bottomRepeated;
            return a;
        }
        default:
            return draw;
    }
}

GameOverPanel* GameOverPanel::create() {
    return rt::createWith<GameOverPanel>(&GameOverPanel::init);
}

bool GameOverPanel::init() {
    rt::Sprite* content = initWithFrame(kBackground);
    if (content == nullptr) return false;
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;

    rt::Sprite* plate = rt::Sprite::createWithSpriteFrameName("bg_lnk_1.png");
    if (plate == nullptr) return false;
    plate->setPosition(0.5f * bw, 0.76f * bh);
    content->addChild(plate);
    const float fw = plate->getContentSize().width;
    const float fh = plate->getContentSize().height;

    GameData* data = GameData::getInstance();
    const Announcement announcement = announcementFor(data->getGameType(), data->getIsFlipColor(),
                                                      LevelData::getInstance()->getGameResult());
    TzSoundEngine::getInstance()->playEffect(announcement.sound);

    // The title is written on the plate's ribbon: no larger than the ribbon is high, shrunk
    // where a language's words run longer than it is wide.
    const float titleSize = std::min(0.35f * fw, kTitleHeightShare * fh);
    titleLabel_ = TzLabelUtils::createLabelWithSizeColorAndOutline(
        textOf(announcement.titleKey), titleSize, announcement.titleColor,
        static_cast<int>(titleSize * 0.05f), rt::Rgba(255, 255, 255, 255), "fonts/font.ttf");
    if (titleLabel_ != nullptr) {
        TzLabelUtils::fitFontSize(titleLabel_, titleSize, kTitleWidthShare * fw);
        titleLabel_->setPosition(0.5f * fw, 0.56f * fh);
        plate->addChild(titleLabel_);
    }
    if (!announcement.secondLineKey.empty()) {
        rt::Label* line = TzLabelUtils::createLabelWithFontSizeAndColor(
            textOf(announcement.secondLineKey), 0.05f * bw, rt::Rgba(0, 0, 0, 255), "");
        if (line != nullptr) {
            line->setMaxLineWidth(0.64f * bw);
            line->setAlignment(rt::TextHAlignment::Center, rt::TextVAlignment::Top);
            // Between the plate and the buttons, clear of both on two lines.
            line->setPosition(0.5f * bw, kSecondLineY * bh);
            content->addChild(line);
        }
    }

    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return false;
    struct Button {
        const char* icon;
        const char* captionKey;
        void (GameOverPanel::*action)(rt::Ref*);
    };
    const Button buttons[] = {{"icon_reset.png", "str_replay", &GameOverPanel::onRestart},
                              {"icon_back.png", "str_home", &GameOverPanel::onBackHome}};
    for (const Button& button : buttons) {
        rt::MenuItemSprite* item =
            GameLogic::createIconBtnWithLabel(button.icon, button.captionKey, "btn_mid_nor.png",
                                              "btn_mid_dow.png", "btn_mid_dis.png");
        if (item == nullptr) return false;
        item->setCallback([this, action = button.action](rt::Ref* s) { (this->*action)(s); });
        menu->addChild(item);
    }
    menu->alignItemsVerticallyWithPadding(10);
    menu->setPosition(0.5f * bw, 0.3f * bh);
    content->addChild(menu);

    // The way into the review of the game: a small round button in the frame's corner, clear
    // of the two above.
    rt::Menu* corner = rt::Menu::create();
    rt::MenuItemSprite* review = GameLogic::createGameTopIconBtn("icon_record.png");
    if (corner == nullptr || review == nullptr) return false;
    review->setScale(kReviewButtonScale);
    review->setPosition(0.83f * bw, 0.17f * bh);
    review->setCallback([this](rt::Ref* s) { onReview(s); });
    corner->setPosition(0, 0);
    corner->addChild(review);
    content->addChild(corner);
    return true;
}

void GameOverPanel::onReview(rt::Ref*) {
    if (isClosing()) return;
    playButtonSound();
    removePanel();
    if (reviewCallback_) reviewCallback_();
}

void GameOverPanel::onRestart(rt::Ref*) {
    if (isClosing()) return;
    playButtonSound();
    if (restartCallback_) restartCallback_();
    removePanel();
}

void GameOverPanel::onBackHome(rt::Ref*) {
    if (isClosing()) return;
    playButtonSound();
    setClosing();
    rt::Director::getInstance()->replaceScene(MenuScene::create());
}

void GameOverPanel::onKeyBackHandle() {
    onRestart(nullptr);
}

GameOverPanel::~GameOverPanel() {
    rt::TextureCache::getInstance()->removeTextureForKey(kBackground);
}
