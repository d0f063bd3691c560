// The game screen: top bar, clock, side view, the board, the bottom buttons and the waiting strip.
#include "screens/game_layer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/chess_board.h"
#include "board/piece.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "model/puzzle_catalogue.h"
#include "platform/platform_handler.h"
#include "platform/tz_ad_manager.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "screens/game_over_panel.h"
#include "screens/game_setting_panel.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "services/tz_tools.h"
#include "ui/base_panel.h"
#include "ui/confirm_panel.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"
#include "ui/waiting_panel.h"

namespace {

constexpr const char* kGameLoopKey = "game_layer_loop";
constexpr const char* kStartTime = "00:00";
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kWhite(255, 255, 255, 255);
constexpr int kRedKing = 8;
constexpr int kBlackKing = 16;

// The bottom row, left to right; the give-first button only opens a new game against the
// computer.
struct BottomButton {
    const char* icon;
    const char* captionKey;
    void (GameLayer::*action)(rt::Ref*);
};
const BottomButton kBottomButtons[] = {
    {"icon_reset.png", "str_restart", &GameLayer::onRestart},
    {"icon_hints.png", "str_hints", &GameLayer::onHints},
    {"icon_undo.png", "str_undo", &GameLayer::onUndo},
    {"icon_exchange.png", "str_give_first", &GameLayer::onGiveFirst},
};

// The title of a game against the computer names its difficulty.
std::string difficultyTitle(int difficulty) {
    char key[32];
    std::snprintf(key, sizeof key, "str_difficulty_%d", difficulty);
    return textOf(key);
}

// A puzzle's name; with none chosen the board plays the first puzzle, and so the title names it.
const char* puzzleTitle(int level) {
    const bool chosen = level >= 0 && level < PuzzleCatalogue::COUNT;
    return PuzzleCatalogue::getName(chosen ? level : 0);
}

}  // namespace

const rt::Rgba GameLayer::kRedSideColor(200, 16, 0, 255);
const rt::Rgb GameLayer::kBadgeColor(24, 210, 104);
const rt::Rgb GameLayer::kEmptyBadgeColor(254, 183, 55);
const rt::Rgb GameLayer::kTitleBoxTint(36, 36, 36);

GameLayer* GameLayer::create() {
    return rt::createWith<GameLayer>(&GameLayer::init);
}

GameLayer::~GameLayer() {
    for (Piece* piece : sidePieces_) piece->release();
}

bool GameLayer::init() {
    if (!Layer::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float W = window.width;
    const float H = window.height;

    addCoveringBackground(this, "res/bg_game.png");
    const float d = initTopBar();

    board_ = ChessBoard::create();
    if (board_ == nullptr) return false;
    board_->setPosition(0.5f * W, 0.5f * H);
    addChild(board_);
    const float B = board_->getContentSize().height;

    initMidView(0.5f * H + 0.5f * B, H - d);
    initBottomButtons(PlatformHandler::isCanHoldBanner() ? 0.5f * H - 0.58f * B
                                                         : (0.5f * H - 0.5f * B) * 0.5f);

    waitingPanel_ = WaitingPanel::createWithSize(W, 0.2f * B);
    if (waitingPanel_ == nullptr) return false;
    waitingPanel_->setPosition(0.5f * W, 0.5f * H + 0.2f * B);
    addChild(waitingPanel_, 2);
    waitingPanel_->setVisible(false);

    status_ = GAME_STATUS_READY;
    return true;
}

float GameLayer::initTopBar() {
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float W = window.width;
    const float H = window.height;
    float yTop = H - 0.065f * W;
    if (PlatformHandler::isBangsScreen()) yTop -= 0.028f * H;

    rt::Scale9Sprite* box =
        GameLogic::createScale9Spite("bg_box.png", rt::Size(0.4f * W, 0.1f * W), kTitleBoxTint);
    if (box != nullptr) {
        box->setPosition(0.5f * W, yTop);
        addChild(box);
        titleLabel_ =
            TzLabelUtils::createLabelWithFontSizeAndColor("", 0.055f * W, kWhite, "fonts/font.ttf");
        if (titleLabel_ != nullptr) {
            GameData* data = GameData::getInstance();
            switch (data->getGameType()) {
                case GAME_TYPE_PUZZLE:
                    titleLabel_->setString(puzzleTitle(data->getPuzzleLevel()));
                    break;
                case GAME_TYPE_PVC:
                    titleLabel_->setString(difficultyTitle(data->getDifficulty()));
                    break;
                default:
                    titleLabel_->setString(textOf("str_pvp_title"));
                    break;
            }
            const rt::Size size = box->getContentSize();
            titleLabel_->setPosition(0.5f * size.width, 0.5f * size.height);
            box->addChild(titleLabel_);
        }
    }

    rt::Menu* menu = rt::Menu::create();
    if (menu != nullptr) {
        menu->setPosition(0, 0);
        addChild(menu);
        rt::MenuItemSprite* back = GameLogic::createGameTopIconBtn("icon_back.png");
        if (back != nullptr) {
            back->setCallback([this](rt::Ref* sender) { onBackHome(sender); });
            back->setPosition(0.1f * W, yTop);
            menu->addChild(back);
            backButton_ = back;
        }
        rt::MenuItemSprite* settings = GameLogic::createGameTopIconBtn("icon_settings.png");
        if (settings != nullptr) {
            settings->setCallback([this](rt::Ref* sender) { onSettings(sender); });
            settings->setPosition(0.9f * W, yTop);
            menu->addChild(settings);
        }
    }
    return H - yTop + 0.05f * W;
}

void GameLayer::initMidView(float boardTop, float topBarBottom) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    const float e = boardTop + 0.06f * W;

    sideLabel_ = TzLabelUtils::createLabelWithFontSizeAndColor("", 0.05f * W, kRedSideColor, "");
    if (sideLabel_ != nullptr) {
        sideLabel_->setPosition(0.5f * W, e);
        addChild(sideLabel_);
    }

    const bool flip = GameData::getInstance()->getIsFlipColor();
    const struct {
        int code;
        float x;
    } kings[] = {{kRedKing, 0.71f}, {kBlackKing, 0.71f}, {kRedKing, 0.29f}, {kBlackKing, 0.29f}};
    for (const auto& king : kings) {
        Piece* piece = Piece::createWithCode(king.code, flip);
        if (piece == nullptr) continue;
        piece->setPosition(king.x * W, e);
        addChild(piece);
        piece->retain();
        sidePieces_.push_back(piece);
    }

    rt::SpriteFrame* frame =
        rt::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg_piece_red.png");
    const float p = frame != nullptr ? frame->getOriginalSize().height : 0;
    timeLabel_ = TzLabelUtils::createLabelWithFontSizeAndColor(kStartTime, 0.06f * W, kBlack, "");
    if (timeLabel_ != nullptr) {
        const float b = topBarBottom;
        timeLabel_->setPosition(0.5f * W, std::min(b, b - ((b - e) - 0.5f * p) * 0.5f));
        addChild(timeLabel_);
    }
}

void GameLayer::initBottomButtons(float y) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    GameData* data = GameData::getInstance();
    const bool withGiveFirst =
        data->getGameType() == GAME_TYPE_PVC && data->getUnfinishedGameTime() == 0;
    const int count = withGiveFirst ? 4 : 3;
    const float scale = withGiveFirst ? 0.9f : 1.0f;

    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return;
    addChild(menu);
    rt::MenuItem** fields[] = {&restartButton_, &hintsButton_, &undoButton_, &giveFirstButton_};
    for (int i = 0; i < count; ++i) {
        const BottomButton& button = kBottomButtons[i];
        rt::MenuItemSprite* item =
            GameLogic::createIconBtnWithLabel(button.icon, button.captionKey, "btn_small_nor.png",
                                              "btn_small_dow.png", "btn_small_dis.png");
        if (item == nullptr) continue;
        item->setCallback([this, action = button.action](rt::Ref* s) { (this->*action)(s); });
        item->setScale(scale);
        menu->addChild(item);
        *fields[i] = item;
    }
    menu->setPosition(0.5f * W, y);
    menu->alignItemsHorizontallyWithPadding(0.01f * W);
    if (restartButton_ == nullptr) return;

    const rt::Size size = restartButton_->getContentSize();
    rt::Sprite** badges[] = {&hintBadge_, &undoBadge_};
    rt::Label** labels[] = {&hintBadgeLabel_, &undoBadgeLabel_};
    rt::MenuItem* owners[] = {hintsButton_, undoButton_};
    for (int i = 0; i < 2; ++i) {
        if (owners[i] == nullptr) continue;
        rt::Sprite* dot = rt::Sprite::createWithSpriteFrameName("dot.png");
        if (dot == nullptr) continue;
        dot->setScale(0.5f * size.height / dot->getContentSize().height);
        dot->setColor(kBadgeColor);
        dot->setAnchorPoint(rt::Vec2(1, 1));
        dot->setPosition(size.width, size.height);
        owners[i]->addChild(dot);
        rt::Label* label =
            TzLabelUtils::createLabelWithFontSizeAndColor("AD", 0.7f * size.height, kWhite, "");
        if (label != nullptr) {
            const rt::Size dotSize = dot->getContentSize();
            label->setPosition(0.5f * dotSize.width, 0.5f * dotSize.height);
            dot->addChild(label);
        }
        *badges[i] = dot;
        *labels[i] = label;
    }
    // The badges show the points from the start rather than "AD" until the first change.
    updateBadge(hintBadge_, hintBadgeLabel_, data->getHintPoint());
    updateBadge(undoBadge_, undoBadgeLabel_, data->getUndoPoint());
}

void GameLayer::onEnter() {
    Layer::onEnter();
    LevelData::getInstance()->addAListener(this);
    GameData::getInstance()->addAListener(this);
    TzAdManager::getInstance()->addAListener(this);
    rt::EventListenerKeyboard* keys = rt::EventListenerKeyboard::create();
    if (keys != nullptr) {
        keys->onKeyReleased = [this](rt::EventKeyboard::KeyCode key, rt::Event* event) {
            onKeyReleasedHandler(key, event);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }
    schedule([this](float dt) { gameLoop(dt); }, kLoopInterval, kGameLoopKey);
}

void GameLayer::onExit() {
    LevelData::getInstance()->removeAListener(this);
    GameData::getInstance()->removeAListener(this);
    TzAdManager::getInstance()->removeAListener(this);
    unschedule(kGameLoopKey);
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void GameLayer::gameLoop(float dt) {
    board_->boardLoop(dt);
    if (status_ == GAME_STATUS_PLAYING) updateTime();
}

void GameLayer::updateTime() {
    const int seconds = static_cast<int>(board_->getGameTime());
    if (seconds == lastShownTime_) return;
    lastShownTime_ = seconds;
    if (timeLabel_ != nullptr) timeLabel_->setString(TzTools::tzTimeToStr(seconds));
}

void GameLayer::changeGameStatus(GAME_STATUS status) {
    if (status == status_) return;
    status_ = status;
    if (status != GAME_STATUS_OVER) return;
    GameOverPanel* panel = GameOverPanel::create();
    if (panel != nullptr) {
        panel->setRestartCallback([this]() { restartGame(); });
        panel->showPanel();
    }
    GameData* data = GameData::getInstance();
    data->recordGameData(board_->isPlayerWin());
    // The game has ended: a stored copy of it (it was resumed, or saved when the app went to the
    // background) must not be offered, or recorded, again.
    data->cleanUnfinishedGame(data->getGameType());
    PlatformHandler::showInterstitialAd();
}

bool GameLayer::isComputerPlaying() const {
    const int state = board_->getBoardState();
    return board_->isAITurn() && state != BOARD_STATE_ENDING && state != BOARD_STATE_OVER;
}

void GameLayer::dataChangedHandle(int eventCode) {
    GameData* data = GameData::getInstance();
    switch (eventCode) {
        case DATA_TYPE_GAME:
            updateSideView();
            if (data->getGameType() == GAME_TYPE_PVC && titleLabel_ != nullptr) {
                titleLabel_->setString(difficultyTitle(data->getDifficulty()));
            }
            board_->enableMoveTips(data->getIsShowGameTips());
            board_->flipPieceColor(data->getIsFlipColor());
            updateBadge(hintBadge_, hintBadgeLabel_, data->getHintPoint());
            updateBadge(undoBadge_, undoBadgeLabel_, data->getUndoPoint());
            break;
        case DATA_TYPE_LEVEL: {
            updateSideView();
            updateButtons();
            const int state = LevelData::getInstance()->getBoardState();
            if (state == BOARD_STATE_OVER) {
                changeGameStatus(GAME_STATUS_OVER);
            } else if (state == BOARD_STATE_INIT) {
                status_ = GAME_STATUS_READY;
            } else {
                status_ = GAME_STATUS_PLAYING;
            }
            break;
        }
        case DATA_TYPE_AD: {
            TzAdManager* ads = TzAdManager::getInstance();
            if (ads->getRewardResult() != 1) break;
            if (ads->getRewardTag() == REWARD_TAG_UNDO) {
                data->addUndoPoint(3);
                ads->rewardRecieved();
            } else if (ads->getRewardTag() == REWARD_TAG_HINT) {
                data->addHintPoint(3);
                ads->rewardRecieved();
            }
            break;
        }
        default:
            break;
    }
}

void GameLayer::updateButtons() {
    const auto enable = [](rt::MenuItem* button, bool enabled) {
        if (button != nullptr) button->setEnabled(enabled);
    };
    if (GameData::getInstance()->getGameType() == GAME_TYPE_PVP) {
        enable(undoButton_, board_->isCanUndo());
        return;
    }
    if (isComputerPlaying()) {
        for (rt::MenuItem* button :
             {backButton_, restartButton_, hintsButton_, undoButton_, giveFirstButton_}) {
            enable(button, false);
        }
        return;
    }
    // Once the game has ended there is nothing left to hint at or take back.
    const int state = board_->getBoardState();
    const bool ended = state == BOARD_STATE_ENDING || state == BOARD_STATE_OVER;
    enable(backButton_, true);
    enable(restartButton_, true);
    enable(hintsButton_, !ended && board_->isCanHint());
    enable(undoButton_, !ended && board_->isCanUndo());
    enable(giveFirstButton_, !ended && board_->isCanGiveFirst());
}

void GameLayer::updateBadge(rt::Sprite* badge, rt::Label* label, int points) {
    if (badge == nullptr) return;
    const bool empty = points < 1;
    badge->setColor(empty ? kEmptyBadgeColor : kBadgeColor);
    if (label != nullptr) label->setString(empty ? "AD" : TzTools::tzIntToStr(points));
}

void GameLayer::updateSideView() {
    const int p = board_->getCurPlayer();
    const bool flip = GameData::getInstance()->getIsFlipColor();
    const int f = flip ? 1 : 0;
    if (sideLabel_ != nullptr) {
        if (p == f) {
            sideLabel_->setString(textOf("str_side_red"));
            sideLabel_->setTextColor(kRedSideColor);
        } else {
            sideLabel_->setString(textOf("str_side_black"));
            sideLabel_->setTextColor(kBlack);
        }
    }
    for (std::size_t i = 0; i < sidePieces_.size(); ++i) {
        sidePieces_[i]->setFlipColor(flip);
        const bool redKing = i % 2 == 0;
        sidePieces_[i]->setVisible(redKing == (p == 0));
    }
    const bool waiting = isComputerPlaying();
    if (waitingPanel_ != nullptr && waitingPanel_->isShown() != waiting) {
        waitingPanel_->setVisible(waiting);
    }
}

void GameLayer::onBackHome(rt::Ref*) {
    playButtonSound();
    // Leaving during the ending wait: the game is over although the panel never came.
    if (status_ != GAME_STATUS_OVER && board_->getBoardState() == BOARD_STATE_ENDING) {
        status_ = GAME_STATUS_OVER;
        GameData::getInstance()->recordGameData(board_->isPlayerWin());
    }
    board_->saveCurGame();
    rt::Director::getInstance()->replaceScene(MenuScene::create());
}

void GameLayer::saveForBackground() {
    board_->saveCurGame();
}

void GameLayer::onSettings(rt::Ref*) {
    playButtonSound();
    if (GameSettingPanel* panel = GameSettingPanel::create()) panel->showPanel();
}

void GameLayer::onRestart(rt::Ref*) {
    playButtonSound();
    restartGame();
}

void GameLayer::restartGame() {
    lastShownTime_ = 0;
    if (timeLabel_ != nullptr) timeLabel_->setString(kStartTime);
    status_ = GAME_STATUS_READY;
    board_->restartGame();
}

void GameLayer::offerRewardAd(const char* messageKey, int rewardTag) {
    ConfirmPanel* dialog = ConfirmPanel::create("str_ok", "str_cancel");
    if (dialog == nullptr) return;
    dialog->setMessage(textOf(messageKey));
    dialog->setConfirmCallback([rewardTag]() {
        TzAdManager::getInstance()->setRewardTag(rewardTag);
        PlatformHandler::showRewardAd();
    });
    dialog->showPanel();
}

void GameLayer::onHints(rt::Ref*) {
    playButtonSound();
    GameData* data = GameData::getInstance();
    if (data->getHintPoint() < 1) {
        offerRewardAd("str_reward_hint", REWARD_TAG_HINT);
        return;
    }
    // A hint the board cannot give now costs nothing.
    if (board_->showHints()) data->spendHintPoint();
}

void GameLayer::onUndo(rt::Ref*) {
    playButtonSound();
    GameData* data = GameData::getInstance();
    if (data->getUndoPoint() < 1) {
        offerRewardAd("str_reward_undo", REWARD_TAG_UNDO);
        return;
    }
    // An undo the board cannot carry out now costs nothing.
    if (board_->undoMove()) data->spendUndoPoint();
}

void GameLayer::onGiveFirst(rt::Ref*) {
    playButtonSound();
    board_->giveFirst();
}

void GameLayer::onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event*) {
    if (key != rt::EventKeyboard::KeyCode::Back) return;
    if (BasePanel::routeKeyBackToPanel()) return;
    onBackHome(nullptr);
}
