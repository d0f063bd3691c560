// The game screen: top bar, clock, side view, the board, the bottom buttons and the waiting strip.
#include "screens/game_layer.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "board/chess_board.h"
#include "board/piece.h"
#include "engine/game_codes.h"
#include "model/board_manager.h"
#include "model/finished_games.h"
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
#include "screens/record_strip.h"
#include "screens/record_text.h"
#include "screens/screen_helpers.h"
#include "services/tz_tools.h"
#include "ui/base_panel.h"
#include "ui/confirm_panel.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"
#include "ui/waiting_panel.h"

namespace {

// Builds the game screen around a ChessBoard and keeps its display in step with the game. init
// creates the parts and the place methods position them, both at start and after a window resize.
// Between onEnter and onExit a scheduled loop drives the board and clock, while dataChangedHandle
// answers events from the game data, the level data and the ads by refreshing text, buttons and
// badges. Button handlers pass requests to the board or open panels. status_ decides whether the
// clock runs and keeps an ended game from being recorded twice.
constexpr const char* kGameLoopKey = "game_layer_loop";
constexpr const char* kStartTime = "00:00";
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kWhite(255, 255, 255, 255);
constexpr int kRedKing = dedovid::pieceCode(0, dedovid::PIECE_KING);
constexpr int kBlackKing = dedovid::pieceCode(1, dedovid::PIECE_KING);
// The side view's kings stand at these fractions of the width, either side of its text.
constexpr float kLeftKingX = 0.29f;
constexpr float kRightKingX = 0.71f;
// The side view's kings, in the order of the side-piece list: right of its text, then left.
constexpr int kSideKings[] = {kRedKing, kBlackKing, kRedKing, kBlackKing};
// Room kept between the side view's text and each king.
constexpr float kSideTextMargin = 0.02f;  // of the width

// The result of an ended game, in the side view without its kings.
constexpr float kResultTextWidth = 0.8f;  // of the width
// The title box is this share of the width; its text keeps a margin of kTitleMargin each side.
constexpr float kTitleBoxWidth = 0.4f;
// The margin is taken off twice, leaving 0.4 - 0.06 = 0.34 of the width for the title.
constexpr float kTitleMargin = 0.03f;
constexpr float kTitleFontShare = 0.055f;  // of the width

// The bottom row, left to right; the give-first button only opens a new game against the
// computer.
struct BottomButton {
    const char* icon;
    const char* captionKey;
    // A member function pointer, so one loop in initBottomButtons can wire up the whole row.
    void (GameLayer::*action)(rt::Ref*);
};
// The order must match the fields array in initBottomButtons, and the give-first entry must stay
// last because a row of three is made by stopping before it.
const BottomButton kBottomButtons[] = {
    {"icon_reset.png", "str_restart", &GameLayer::onRestart},
    {"icon_hints.png", "str_hints", &GameLayer::onHints},
    {"icon_undo.png", "str_undo", &GameLayer::onUndo},
    {"icon_exchange.png", "str_give_first", &GameLayer::onGiveFirst},
};

// A puzzle's name; with none chosen the board plays the first puzzle, and so the title names it.
const char* puzzleTitle(int level) {
    // Checks both ends of the range, so a negative level as well as one past the catalogue falls
    // back to puzzle 0.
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
    // Balances the retain in initMidView.
    for (Piece* piece : sidePieces_) piece->release();
}

// Heights are measured upwards from the bottom of the window, and board_ must exist because its
// height sets most of them. With a window 1334 high and a board 800 high, the board spans 267 to
// 1067 and the waiting panel sits at 827. The buttons sit at 133.5, halfway below the board, or at
// 203 when a banner can be held.
GameLayer::Rows GameLayer::rowsFor(const rt::Size& window, float topBarHeight) const {
    const float H = window.height;
    const float B = board_->getContentSize().height;
    Rows rows;
    rows.boardTop = 0.5f * H + 0.5f * B;
    rows.boardBottom = 0.5f * H - 0.5f * B;
    rows.topBarBottom = H - topBarHeight;
    rows.buttonRowY =
        PlatformHandler::isCanHoldBanner() ? 0.5f * H - 0.58f * B : rows.boardBottom * 0.5f;
    rows.waitingY = 0.5f * H + 0.2f * B;
    return rows;
}

// The order matters: the top bar yields the height that rowsFor needs, the board must exist before
// rowsFor reads its size, and the bottom buttons come before the record strip, which is placed by
// the restart button's size. Failing to make the board or the waiting panel fails the whole
// screen; the bar, buttons and strip may be missing, and later code tests for null.
bool GameLayer::init() {
    if (!Layer::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float W = window.width;
    const float H = window.height;

    background_ = addCoveringBackground(this, "res/bg_game.png");
    const float d = initTopBar();

    board_ = ChessBoard::create();
    if (board_ == nullptr) return false;
    board_->setPosition(0.5f * W, 0.5f * H);
    addChild(board_);
    const float B = board_->getContentSize().height;

    const Rows rows = rowsFor(window, d);
    initMidView(rows.boardTop, rows.topBarBottom);
    initBottomButtons(rows.buttonRowY);
    initRecordStrip(rows.boardBottom, rows.buttonRowY);

    waitingPanel_ = WaitingPanel::createWithSize(W, 0.2f * B);
    if (waitingPanel_ == nullptr) return false;
    waitingPanel_->setPosition(0.5f * W, rows.waitingY);
    // The higher z-order draws the panel over the board, which is added without one. It stays
    // hidden until updateSideView finds the computer to move.
    addChild(waitingPanel_, 2);
    waitingPanel_->setVisible(false);

    // A point is paid for a hint once it shows and for an undo once it is carried out, so a
    // request that a restart overtakes costs nothing.
    board_->setHintShownCallback([] { GameData::getInstance()->spendHintPoint(); });
    board_->setUndoStartedCallback([] { GameData::getInstance()->spendUndoPoint(); });

    status_ = GAME_STATUS_READY;
    return true;
}

// placeMidView and placeRecordStrip take the width from the Director, so its window size must
// already agree with the one passed here.
void GameLayer::onWindowResized(const rt::Size& window) {
    // The nodes stay, with all they show; only their places follow the window.
    setContentSize(window);
    const float W = window.width;
    const float H = window.height;
    coverWindowWith(background_, window);
    const float d = placeTopBar(window);
    board_->setPosition(0.5f * W, 0.5f * H);
    const Rows rows = rowsFor(window, d);
    placeMidView(rows.boardTop, rows.topBarBottom);
    if (bottomMenu_ != nullptr) bottomMenu_->setPosition(0.5f * W, rows.buttonRowY);
    placeRecordStrip(rows.boardBottom, rows.buttonRowY);
    waitingPanel_->setPosition(0.5f * W, rows.waitingY);
    Layer::onWindowResized(window);
}

float GameLayer::placeTopBar(const rt::Size& window) {
    const float W = window.width;
    const float H = window.height;
    const float yTop = H - 0.065f * W - notchHeight(H);
    if (titleBox_ != nullptr) titleBox_->setPosition(0.5f * W, yTop);
    if (backButton_ != nullptr) backButton_->setPosition(0.1f * W, yTop);
    if (settingsButton_ != nullptr) settingsButton_->setPosition(0.9f * W, yTop);
    return H - yTop + 0.05f * W;
}

// Creates the title and the two corner buttons, then lets placeTopBar position them and passes on
// the bar height it returns.
float GameLayer::initTopBar() {
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    const float W = window.width;

    rt::Scale9Sprite* box = GameLogic::createScale9Spite(
        "bg_box.png", rt::Size(kTitleBoxWidth * W, 0.1f * W), kTitleBoxTint);
    if (box != nullptr) {
        titleBox_ = box;
        addChild(box);
        titleLabel_ = TzLabelUtils::createLabelWithFontSizeAndColor("", kTitleFontShare * W, kWhite,
                                                                    "fonts/font.ttf");
        if (titleLabel_ != nullptr) {
            GameData* data = GameData::getInstance();
            switch (data->getGameType()) {
                case GAME_TYPE_PUZZLE:
                    titleLabel_->setString(puzzleTitle(data->getPuzzleLevel()));
                    break;
                case GAME_TYPE_PVC:
                    titleLabel_->setString(textOf(difficultyKey(data->getDifficulty())));
                    break;
                default:
                    titleLabel_->setString(textOf("str_pvp_title"));
                    break;
            }
            // Fitting has to follow setString, since the width depends on the text.
            fitTitle();
            const rt::Size size = box->getContentSize();
            titleLabel_->setPosition(0.5f * size.width, 0.5f * size.height);
            // As a child of the box the label moves with it, so placeTopBar need not touch it.
            box->addChild(titleLabel_);
        }
    }

    rt::Menu* menu = rt::Menu::create();
    if (menu != nullptr) {
        // With the menu at the origin, the positions placeTopBar gives the buttons are window
        // coordinates.
        menu->setPosition(0, 0);
        addChild(menu);
        rt::MenuItemSprite* back = GameLogic::createGameTopIconBtn("icon_back.png");
        if (back != nullptr) {
            back->setCallback([this](rt::Ref* sender) { onBackHome(sender); });
            menu->addChild(back);
            backButton_ = back;
        }
        rt::MenuItemSprite* settings = GameLogic::createGameTopIconBtn("icon_settings.png");
        if (settings != nullptr) {
            settings->setCallback([this](rt::Ref* sender) { onSettings(sender); });
            menu->addChild(settings);
            settingsButton_ = settings;
        }
    }
    return placeTopBar(window);
}

// Creates the side text, four kings and the clock, and works out how much width the text may take
// before placeMidView positions them.
void GameLayer::initMidView(float boardTop, float topBarBottom) {
    const float W = rt::Director::getInstance()->getWinSize().width;

    sideTextSize_ = 0.05f * W;
    sideLabel_ =
        TzLabelUtils::createLabelWithFontSizeAndColor("", sideTextSize_, kRedSideColor, "");
    if (sideLabel_ != nullptr) addChild(sideLabel_);

    const bool flip = GameData::getInstance()->getIsFlipColor();
    // placeMidView and updateSideView tell place and side from the index in sidePieces_, so the
    // list has to keep the order of kSideKings.
    for (const int code : kSideKings) {
        Piece* piece = Piece::createWithCode(code, flip);
        if (piece == nullptr) continue;
        addChild(piece);
        // The list holds its own reference, released in the destructor, besides the one the scene
        // holds as parent.
        piece->retain();
        sidePieces_.push_back(piece);
    }

    rt::SpriteFrame* frame =
        rt::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg_piece_red.png");
    // This frame stands for the size of a king's disc; without it both dimensions count as 0 and
    // only the spacing changes.
    pieceHeight_ = frame != nullptr ? frame->getOriginalSize().height : 0;
    const float disc = frame != nullptr ? frame->getOriginalSize().width : 0;
    // Half a disc juts in from each king, one full disc in total. With a width of 750 and a disc
    // of 60, the room is 0.38 * 750 - 60 = 225.
    sideTextRoom_ = (kRightKingX - kLeftKingX - 2 * kSideTextMargin) * W - disc;
    resultTextRoom_ = kResultTextWidth * W;
    timeLabel_ = TzLabelUtils::createLabelWithFontSizeAndColor(kStartTime, 0.06f * W, kBlack, "");
    if (timeLabel_ != nullptr) addChild(timeLabel_);
    placeMidView(boardTop, topBarBottom);
}

void GameLayer::placeMidView(float boardTop, float topBarBottom) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    const float e = boardTop + 0.06f * W;
    if (sideLabel_ != nullptr) sideLabel_->setPosition(0.5f * W, e);
    // The kings on the right first (red, black), then those on the left.
    for (std::size_t i = 0; i < sidePieces_.size(); ++i)
        sidePieces_[i]->setPosition((i < 2 ? kRightKingX : kLeftKingX) * W, e);
    if (timeLabel_ != nullptr) {
        const float b = topBarBottom;
        // Centres the clock between the kings' tops and the top bar. With the bar's bottom at
        // 1200, the kings at 1100 and pieces 60 high, the free space runs from 1130 to 1200 and
        // the clock goes to 1165. When the kings reach above the bar's bottom the formula would
        // push the clock up into the bar, and min holds it at the bar's bottom.
        timeLabel_->setPosition(0.5f * W, std::min(b, b - ((b - e) - 0.5f * pieceHeight_) * 0.5f));
    }
}

// Builds the row from kBottomButtons and hangs point badges on the hint and undo buttons. The
// give-first button appears only against the computer and with no unfinished game time stored; the
// four buttons are then scaled to 0.9.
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
    bottomMenu_ = menu;
    // Pointers to the members let the loop fill them by index; a button that could not be made
    // leaves its member null.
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
    // Alignment comes after the loop because it spaces out the items the menu holds by then.
    menu->alignItemsHorizontallyWithPadding(0.01f * W);
    // The badges take their size and corner from the restart button, so without it none are made.
    if (restartButton_ == nullptr) return;

    const rt::Size size = restartButton_->getContentSize();
    rt::Sprite** badges[] = {&hintBadge_, &undoBadge_};
    rt::Label** labels[] = {&hintBadgeLabel_, &undoBadgeLabel_};
    rt::MenuItem* owners[] = {hintsButton_, undoButton_};
    const char* const names[] = {"badge str_hints", "badge str_undo"};
    for (int i = 0; i < 2; ++i) {
        if (owners[i] == nullptr) continue;
        rt::Sprite* dot = rt::Sprite::createWithSpriteFrameName("dot.png");
        if (dot == nullptr) continue;
        // Makes the dot half as high as the button: for a button 100 high and a dot image 40 high
        // the scale is 1.25, giving 50.
        dot->setScale(0.5f * size.height / dot->getContentSize().height);
        dot->setColor(kBadgeColor);
        // Anchoring the dot by its top right corner keeps it inside the button's corner.
        dot->setAnchorPoint(rt::Vec2(1, 1));
        dot->setPosition(size.width, size.height);
        dot->setName(names[i]);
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

// Subscribes to the three sources whose events reach dataChangedHandle, then starts the loop.
// Every subscription here needs its counterpart in onExit, or a layer that has left the scene
// would still be called.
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
    // Must use the key the loop was scheduled under.
    unschedule(kGameLoopKey);
    // Takes away the keyboard listener too, which was registered with this layer as its target.
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void GameLayer::initRecordStrip(float boardBottom, float rowY) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    recordStrip_ = RecordStrip::create(rt::Size(0.8f * W, 0.07f * W), [this] { onRecord(); });
    if (recordStrip_ != nullptr) {
        addChild(recordStrip_);
        // Shows what the board's record holds already, without waiting for the first level event.
        recordStrip_->showRecord(board_->getBoardManager()->getGameRecord());
    }
    placeRecordStrip(boardBottom, rowY);
}

// The strip goes between the buttons and the board if it fits there with a gap on both sides,
// otherwise below the buttons. At a width of 750 it needs 52.5 + 15 = 67.5. With the board's
// bottom at 267 and buttons of half height 40 centred at 133.5, there is 93.5 and the strip is
// centred at 220.25. With the buttons at 203 only 24 is left, so it goes to 129.25.
void GameLayer::placeRecordStrip(float boardBottom, float rowY) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    const rt::Size size(0.8f * W, 0.07f * W);
    const float rowHalf =
        restartButton_ != nullptr
            ? 0.5f * restartButton_->getContentSize().height * restartButton_->getScale()
            : 0.05f * W;
    const float gap = 0.01f * W;
    const float above = boardBottom - (rowY + rowHalf);
    const float y = above >= size.height + 2 * gap ? rowY + rowHalf + 0.5f * above
                                                   : rowY - rowHalf - gap - 0.5f * size.height;
    if (recordStrip_ != nullptr) recordStrip_->setPosition(0.5f * W, y);
}

RecordPanelLayout GameLayer::recordPanelLayout(const rt::Size& window) const {
    // The top bar height affects only topBarBottom, which is not used here, so 0 will do.
    const Rows rows = rowsFor(window, 0);
    return RecordPanelLayout{rows.boardBottom, rows.boardTop,
                             window.height - notchHeight(window.height), rows.buttonRowY};
}

// The board is driven in every status, since it also has work outside play; the clock moves only
// while playing.
void GameLayer::gameLoop(float dt) {
    board_->boardLoop(dt);
    if (status_ == GAME_STATUS_PLAYING) updateTime();
}

void GameLayer::updateTime() {
    const int seconds = static_cast<int>(board_->getGameTime());
    // The loop runs more often than the shown second changes, so the label is rewritten only for a
    // new whole second: 12.2 and 12.9 both count as 12.
    if (seconds == lastShownTime_) return;
    lastShownTime_ = seconds;
    if (timeLabel_ != nullptr) timeLabel_->setString(TzTools::tzTimeToStr(seconds));
}

// Entering the over status shows the result panel, records the game, drops its stored copy and
// asks for an ad. The early return makes this happen once per ended game, even if the board's over
// state is reported again; restartGame leaves the over status, so the next game can end in turn.
void GameLayer::changeGameStatus(GAME_STATUS status) {
    if (status == status_) return;
    status_ = status;
    if (status != GAME_STATUS_OVER) return;
    GameOverPanel* panel = GameOverPanel::create();
    // A panel that cannot be made does not stop the game from being recorded.
    if (panel != nullptr) {
        panel->setRestartCallback([this]() { restartGame(); });
        panel->setReviewCallback([this]() { onRecord(); });
        panel->showPanel();
    }
    recordFinishedGame();
    GameData* data = GameData::getInstance();
    // The game has ended: a stored copy of it (it was resumed, or saved when the app went to the
    // background) must not be offered, or recorded, again.
    data->cleanUnfinishedGame(data->getGameType());
    PlatformHandler::showInterstitialAd();
}

// Writes the result to two places: the win or loss to GameData and the full game, with its moves,
// to FinishedGames. It has no guard of its own, so callers must make sure that a game gets here
// once.
void GameLayer::recordFinishedGame() {
    GameData* data = GameData::getInstance();
    data->recordGameData(board_->isPlayerWin());
    FinishedGame game;
    game.gameType = data->getGameType();
    // What level means depends on the game type: the difficulty against the computer, the puzzle's
    // index in a puzzle, and 0 otherwise.
    game.level = game.gameType == GAME_TYPE_PVC      ? data->getDifficulty()
                 : game.gameType == GAME_TYPE_PUZZLE ? data->getPuzzleLevel()
                                                     : 0;
    game.result = board_->gameResult();
    game.date = static_cast<int64_t>(std::time(nullptr));
    game.record = board_->getBoardManager()->getGameRecord();
    FinishedGames::add(game);
}

// True before the first move, after the end, or on a turn that is not the computer's, provided no
// search or review is running. The ending wait is left out, so the record cannot be opened during
// it.
bool GameLayer::isBoardAtRest() const {
    if (board_->isSearchRunning() || board_->getIsReviewing()) return false;
    const int state = board_->getBoardState();
    return state == BOARD_STATE_INIT || state == BOARD_STATE_OVER ||
           (state == BOARD_STATE_TURN && !board_->isAITurn());
}

// Serves both the record strip and the review button of the game over panel. A request while the
// board is busy is dropped without a sound.
void GameLayer::onRecord() {
    if (!isBoardAtRest()) return;
    playButtonSound();
    // An asterisk is the PGN result for a game still in progress.
    const std::string result =
        board_->getBoardState() == BOARD_STATE_OVER ? pgnResultOf(board_->gameResult()) : "*";
    const std::string title = titleLabel_ != nullptr ? titleLabel_->getString() : std::string();
    RecordPanel* panel = RecordPanel::create(
        board_, board_->getBoardManager()->getGameRecord(),
        [this](const rt::Size& window) { return recordPanelLayout(window); }, result, title);
    if (panel != nullptr) panel->showPanel();
}

// The end states are excluded because the game may finish with the turn still on the computer;
// without that test the waiting panel would stay up and the buttons would stay off.
bool GameLayer::isComputerPlaying() const {
    const int state = board_->getBoardState();
    return board_->isAITurn() && state != BOARD_STATE_ENDING && state != BOARD_STATE_OVER;
}

// Receives the events of all three sources subscribed to in onEnter; the code tells what to
// refresh.
void GameLayer::dataChangedHandle(int eventCode) {
    GameData* data = GameData::getInstance();
    switch (eventCode) {
        case DATA_TYPE_GAME:
            updateSideView();
            // The difficulty is the title here, so it is read again in case it was changed; the
            // other titles stay as initTopBar set them.
            if (data->getGameType() == GAME_TYPE_PVC && titleLabel_ != nullptr) {
                titleLabel_->setString(textOf(difficultyKey(data->getDifficulty())));
                fitTitle();
            }
            board_->enableMoveTips(data->getIsShowGameTips());
            board_->flipPieceColor(data->getIsFlipColor());
            updateBadge(hintBadge_, hintBadgeLabel_, data->getHintPoint());
            updateBadge(undoBadge_, undoBadgeLabel_, data->getUndoPoint());
            break;
        case DATA_TYPE_LEVEL: {
            updateSideView();
            updateButtons();
            if (recordStrip_ != nullptr) {
                recordStrip_->showRecord(board_->getBoardManager()->getGameRecord());
            }
            // Only the over state goes through changeGameStatus with its side effects. The initial
            // state makes the layer ready, and every other state, the ending wait included, counts
            // as playing.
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
            // Other ad events, such as one without a reward, change nothing.
            if (ads->getRewardResult() != 1) break;
            // The tag was set in offerRewardAd when the player agreed to the ad, and it decides
            // which points grow by 3. The reward is acknowledged only after a known tag has been
            // served.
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

// Has three cases: a two-player game, where only hints and undo change; the computer's move, which
// turns every button off; and the player's move, which turns them on again as the board permits. A
// button that was never made is skipped.
void GameLayer::updateButtons() {
    const auto enable = [](rt::MenuItem* button, bool enabled) {
        if (button != nullptr) button->setEnabled(enabled);
    };
    // Once the game has ended there is nothing left to hint at or take back.
    const int state = board_->getBoardState();
    const bool ended = state == BOARD_STATE_ENDING || state == BOARD_STATE_OVER;
    if (GameData::getInstance()->getGameType() == GAME_TYPE_PVP) {
        enable(hintsButton_, !ended);
        enable(undoButton_, !ended && board_->isCanUndo());
        return;
    }
    if (isComputerPlaying()) {
        // The settings would wait for the search, so they are off with the rest.
        for (rt::MenuItem* button : {backButton_, settingsButton_, restartButton_, hintsButton_,
                                     undoButton_, giveFirstButton_}) {
            enable(button, false);
        }
        return;
    }
    // These three have to be switched back on explicitly, as the computer's move turned them off.
    enable(backButton_, true);
    enable(settingsButton_, true);
    enable(restartButton_, true);
    enable(hintsButton_, !ended && board_->isCanHint());
    enable(undoButton_, !ended && board_->isCanUndo());
    enable(giveFirstButton_, !ended && board_->isCanGiveFirst());
}

void GameLayer::updateBadge(rt::Sprite* badge, rt::Label* label, int points) {
    if (badge == nullptr) return;
    // The same limit as in onHints and onUndo: at 0 points the badge reads "AD" and a tap offers
    // an ad, while at 3 it reads "3".
    const bool empty = points < 1;
    badge->setColor(empty ? kEmptyBadgeColor : kBadgeColor);
    if (label != nullptr) label->setString(empty ? "AD" : TzTools::tzIntToStr(points));
}

// Refreshes the side text, the kings and the waiting panel from the board's current state.
// kingsShown holds the player whose two kings are visible.
void GameLayer::updateSideView() {
    GameData* data = GameData::getInstance();
    const bool flip = data->getIsFlipColor();
    const int state = board_->getBoardState();
    // The side view names the side to move between its two kings; once the game has ended,
    // the result alone, across the width the kings leave.
    int kingsShown = board_->getCurPlayer();
    if (state == BOARD_STATE_ENDING || state == BOARD_STATE_OVER) {
        const GameOverPanel::Announcement ending =
            GameOverPanel::announcementFor(data->getGameType(), flip, board_->gameResult());
        // No piece has side -1, so all four kings are hidden.
        kingsShown = -1;
        setSideText(textOf(ending.titleKey), ending.titleColor, resultTextRoom_);
    } else if (kingsShown == (flip ? 1 : 0)) {
        // Player 0 has red unless the colours are flipped. With flip on and player 1 to move, the
        // text names red and the kings at index 1 and 3 show, in flipped colours.
        setSideText(textOf("str_side_red"), kRedSideColor, sideTextRoom_);
    } else {
        setSideText(textOf("str_side_black"), kBlack, sideTextRoom_);
    }
    for (std::size_t i = 0; i < sidePieces_.size(); ++i) {
        sidePieces_[i]->setFlipColor(flip);
        const int side = i % 2 == 0 ? 0 : 1;
        sidePieces_[i]->setVisible(side == kingsShown);
    }
    const bool waiting = isComputerPlaying();
    // The panel is touched only when its state has to change, so repeated events during one search
    // leave it alone.
    if (waitingPanel_ != nullptr && waitingPanel_->isShown() != waiting) {
        waitingPanel_->setVisible(waiting);
    }
}

// Must follow every change of the title's text, and needs titleLabel_ to exist, which both callers
// check. At a width of 750 it asks for size 41.25 within 255 units.
void GameLayer::fitTitle() {
    const float W = rt::Director::getInstance()->getWinSize().width;
    TzLabelUtils::fitFontSize(titleLabel_, kTitleFontShare * W,
                              (kTitleBoxWidth - 2 * kTitleMargin) * W);
}

// The room differs by caller: the side names must fit between the kings, while a result may use
// the wider resultTextRoom_.
void GameLayer::setSideText(const std::string& text, const rt::Rgba& colour, float room) {
    if (sideLabel_ == nullptr) return;
    sideLabel_->setString(text);
    sideLabel_->setTextColor(colour);
    TzLabelUtils::fitFontSize(sideLabel_, sideTextSize_, room);
}

// Reached from the back button and, with a null sender, from the Back key.
void GameLayer::onBackHome(rt::Ref*) {
    playButtonSound();
    // Leaving during the ending wait: the game is over although the panel never came.
    if (status_ != GAME_STATUS_OVER && board_->getBoardState() == BOARD_STATE_ENDING) {
        // Set directly, because changeGameStatus would open the result panel and ask for an ad on
        // a screen that is being left. With the status at over, a later report of the end does not
        // record the game again.
        status_ = GAME_STATUS_OVER;
        recordFinishedGame();
    }
    // Has to come before the scene is replaced, while the board is still on the running screen.
    board_->saveCurGame();
    rt::Director::getInstance()->replaceScene(MenuScene::create());
}

// Stores the game without leaving the screen or changing status_, so play can go on when the app
// returns; changeGameStatus removes the stored copy if the game then ends.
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

// Shared by the restart button and the game over panel. The label and lastShownTime_ are reset
// together: updateTime skips second 0, which already reads 00:00, and next writes at second 1.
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
    // The tag is set only on consent and before the ad is requested, since dataChangedHandle
    // relies on it when the reward arrives. The callback captures the tag by value and not the
    // layer, so it does not depend on this screen.
    dialog->setConfirmCallback([rewardTag]() {
        TzAdManager::getInstance()->setRewardTag(rewardTag);
        PlatformHandler::showRewardAd();
    });
    dialog->showPanel();
}

// Checks that a point is there but does not take it: the callback set in init does so once the
// hint shows. Without a point the player is offered an ad, and has to tap again after earning
// some.
void GameLayer::onHints(rt::Ref*) {
    playButtonSound();
    GameData* data = GameData::getInstance();
    if (data->getHintPoint() < 1) {
        offerRewardAd("str_reward_hint", REWARD_TAG_HINT);
        return;
    }
    board_->showHints();
}

// Works like onHints, with the point taken when the board starts the undo.
void GameLayer::onUndo(rt::Ref*) {
    playButtonSound();
    GameData* data = GameData::getInstance();
    if (data->getUndoPoint() < 1) {
        offerRewardAd("str_reward_undo", REWARD_TAG_UNDO);
        return;
    }
    board_->undoMove();
}

void GameLayer::onGiveFirst(rt::Ref*) {
    playButtonSound();
    board_->giveFirst();
}

// An open panel gets the Back key first; the screen is left only if no panel took it.
void GameLayer::onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event*) {
    if (key != rt::EventKeyboard::KeyCode::Back) return;
    if (BasePanel::routeKeyBackToPanel()) return;
    onBackHome(nullptr);
}
