// ChessBoard: set-up, geometry, touch handling, selection and move tips.
#include "board/chess_board.h"

#include <new>

#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/log.h"
#include "runtime/base/touch.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/scene/sprite.h"
#include "services/tz_sound_engine.h"
#include "ui/tz_toast_manager.h"

namespace {

constexpr int kColumns = 9;
constexpr int kRows = 10;
constexpr int kCells = kColumns * kRows;

// Local orders on the board picture.
constexpr int kMoveTipZOrder = 192;
constexpr int kHintMarkZOrder = 300;

const rt::Rgb kCursorTint(191, 236, 151);
const rt::Rgb kHintMarkTint(125, 236, 98);
constexpr float kHintJumpSeconds = 0.5f;
constexpr float kHintPauseSeconds = 0.5f;
constexpr float kHintJumpHeight = 0.3f;  // of the mark's own height
constexpr float kWaitToastSeconds = 1.0f;

// The bouncing of the hint mark: one jump back to where it began, then a pause, forever.
rt::Action* hintBounce(float markHeight) {
    return rt::RepeatForever::create(rt::Sequence::create(
        rt::JumpBy::create(kHintJumpSeconds, rt::Vec2(0, 0), markHeight * kHintJumpHeight, 1),
        rt::DelayTime::create(kHintPauseSeconds)));
}

}  // namespace

ChessBoard::ChessBoard() = default;

ChessBoard* ChessBoard::create() {
    return rt::createObject<ChessBoard>();
}

bool ChessBoard::init() {
    if (!Node::init()) return false;
    SearchShare* block = new (std::nothrow) SearchShare();
    if (block == nullptr) return false;
    share.reset(block);
    share->boardManager = new (std::nothrow) BoardManager();
    if (share->boardManager == nullptr) return false;

    boardSprite = rt::Sprite::create("res/chessboard.png");
    if (boardSprite == nullptr) return false;
    boardSprite->setPosition(0, 0);
    addChild(boardSprite);
    setContentSize(boardSprite->getContentSize());

    // Red source, red destination, black source, black destination.
    trackSprites.clear();
    const char* const trackFrames[4] = {"piece_selected_red.png", "piece_selected_red.png",
                                        "piece_selected_black.png", "piece_selected_black.png"};
    for (const char* frame : trackFrames) {
        rt::Sprite* mark = rt::Sprite::createWithSpriteFrameName(frame);
        if (mark == nullptr) return false;
        mark->setVisible(false);
        boardSprite->addChild(mark);
        trackSprites.push_back(mark);
    }

    cursorSprite = rt::Sprite::createWithSpriteFrameName("icon_circle.png");
    hintMarkSprite = rt::Sprite::createWithSpriteFrameName("icon_pos.png");
    if (cursorSprite == nullptr || hintMarkSprite == nullptr) return false;
    cursorSprite->setColor(kCursorTint);
    cursorSprite->setPosition(0, 0);
    cursorSprite->setVisible(false);
    boardSprite->addChild(cursorSprite);
    hintMarkSprite->setColor(kHintMarkTint);
    hintMarkSprite->setAnchorPoint(rt::Vec2(0.5f, 0));
    hintMarkSprite->setPosition(0, 0);
    boardSprite->addChild(hintMarkSprite, kHintMarkZOrder);
    hintMarkSprite->runAction(hintBounce(hintMarkSprite->getContentSize().height));
    hintMarkSprite->setVisible(false);

    if (LevelData* level = LevelData::getInstance()) level->resetLevelData();
    initGame();
    return true;
}

ChessBoard::~ChessBoard() {
    for (auto& entry : pieces) entry.second->release();
    pieces.clear();
    clearMoveTipSprites();
    closeSearchJob();
    if (share && share->letGoOfManager(true) && share->boardManager != nullptr) {
        share->boardManager->release();
        share->boardManager = nullptr;
    }
}

void ChessBoard::onEnter() {
    Node::onEnter();
    rt::EventListenerTouchOneByOne* listener = rt::createTouchListener(
        this, &ChessBoard::onTouchBeganHandle, &ChessBoard::onTouchMovedHandle,
        &ChessBoard::onTouchEndedHandle, &ChessBoard::onTouchCancelledHandle);
    if (listener != nullptr)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ChessBoard::onExit() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    Node::onExit();
}

void ChessBoard::initGame() {
    GameData* data = GameData::getInstance();
    BoardManager* manager = share->boardManager;
    std::string position = data->getChessData();
    manager->startGame(0, position);
    if (!manager->isPossiblePosition() && data->isExistUnfinishedGame(data->getGameType())) {
        // A saved game no game could have reached (edited or damaged): a new one instead.
        rt::log("---> impossible saved game dropped: %s", position.c_str());
        data->cleanUnfinishedGame(data->getGameType());
        position = data->getChessData();
        manager->startGame(0, position);
    }
    if (!manager->isPossiblePosition()) {
        rt::log("---> impossible position, the start position instead: %s", position.c_str());
        manager->startGame(0, INIT_CHESS_DATA);
    }
    gameTime = static_cast<float>(data->getUnfinishedGameTime());
    moveTipsEnabled = data->getIsShowGameTips();
    isFlipColor = data->getIsFlipColor();
    resignedResult = 0;

    clearPieces();
    const unsigned char* cells = manager->getBoardData();
    for (int index = 0; index < kCells; ++index) {
        if (cells[index] == 0) continue;
        rt::log("piece->grid:(%d, %d); code:%d", index / kColumns, index % kColumns, cells[index]);
        placePiece(cells[index], index);
    }
    hideTracks();
    if (gameTime > 0) gameBegun = true;
    rememberPosition();
}

rt::Vec2 ChessBoard::getGridPosByIndex(int index) const {
    return rt::Vec2(
        static_cast<float>(index % kColumns) * kCellWidth + kFirstCentreX,
        static_cast<float>(kRows - 1 - index / kColumns) * kCellHeight + kBottomCentreY);
}

int ChessBoard::getGridIndexByPos(float x, float y) const {
    if (!isOnPicture(rt::Vec2(x, y))) return -1;
    // The picture's margins truncate into the outer cells; beyond the last column or the top
    // row there is no cell (a column 9 would be the next row's first).
    const int column = static_cast<int>((x + 2) / kCellWidth);
    const int rowFromBottom = static_cast<int>((y - 30) / kCellHeight);
    if (column >= kColumns || rowFromBottom >= kRows) return -1;
    return (kRows - 1 - rowFromBottom) * kColumns + column;
}

Piece* ChessBoard::getPieceByGridIndex(int index) const {
    auto found = pieces.find(index);
    return found != pieces.end() ? found->second : nullptr;
}

void ChessBoard::addAPiece(int code, int index) {
    placePiece(code, index);
}

void ChessBoard::placePiece(int code, int index) {
    Piece* piece = Piece::createWithCode(code, isFlipColor);
    if (piece == nullptr) return;
    piece->setPosition(getGridPosByIndex(index));
    piece->setBoardGridIndex(index);
    boardSprite->addChild(piece, piece->getLocalZOrder());
    piece->retain();
    Piece*& slot = pieces[index];
    // An older piece under the index stays on the picture; only the map forgets it.
    if (slot != nullptr) slot->release();
    slot = piece;
}

void ChessBoard::clearPieces() {
    for (auto& entry : pieces) {
        entry.second->removeFromParent();
        entry.second->release();
    }
    pieces.clear();
    // A sliding piece is on the picture but not in the map; removing it also stops its slide,
    // so its end-of-move step never runs on the new position.
    std::vector<rt::Node*> strays;
    for (rt::Node* child : boardSprite->getChildren()) {
        if (dynamic_cast<Piece*>(child) != nullptr) strays.push_back(child);
    }
    for (rt::Node* stray : strays) stray->removeFromParent();
    selectedPiece = nullptr;
    removeMoveTips();
}

bool ChessBoard::isAITurn() {
    return GameData::getInstance()->getGameType() != GAME_TYPE_PVP && curPlayer != 0;
}

bool ChessBoard::isTakingTouches() {
    return boardState == BOARD_STATE_TURN && !isAITurn() && !isSearchRunning() &&
           deferred == Deferred::None;
}

rt::Vec2 ChessBoard::touchOnPicture(const rt::Touch* touch) const {
    return boardSprite->convertTouchToNodeSpace(touch);
}

bool ChessBoard::isOnPicture(const rt::Vec2& point) const {
    const rt::Size size = boardSprite->getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

void ChessBoard::hideCursor() {
    cursorSprite->setVisible(false);
}

void ChessBoard::showCursorAt(const rt::Vec2& point) {
    const int index = getGridIndexByPos(point.x, point.y);
    if (index < 0) {
        hideCursor();
        return;
    }
    cursorSprite->setPosition(getGridPosByIndex(index));
    cursorSprite->setVisible(true);
}

bool ChessBoard::onTouchBeganHandle(rt::Touch* touch, rt::Event*) {
    if (isAITurn() || boardState == BOARD_STATE_ENDING || boardState == BOARD_STATE_OVER) {
        return false;
    }
    // Slides and undos run without touches, so no selection or tips outlive the turn.
    if (boardState != BOARD_STATE_TURN) return false;
    const rt::Vec2 point = touchOnPicture(touch);
    if (!isOnPicture(point)) return false;
    if (isSearchRunning() || deferred != Deferred::None) {
        // A hint search holds the engine for a moment: say so instead of ignoring the finger.
        TzToastManager::showToastWithPlist("str_waiting", kWaitToastSeconds);
        return false;
    }
    showCursorAt(point);
    return true;
}

void ChessBoard::onTouchMovedHandle(rt::Touch* touch, rt::Event*) {
    const rt::Vec2 point = touchOnPicture(touch);
    if (isOnPicture(point)) {
        showCursorAt(point);
    } else {
        hideCursor();
    }
}

void ChessBoard::onTouchCancelledHandle(rt::Touch*, rt::Event*) {
    hideCursor();
}

void ChessBoard::onTouchEndedHandle(rt::Touch* touch, rt::Event*) {
    const rt::Vec2 point = touchOnPicture(touch);
    hideCursor();
    if (!isTakingTouches()) return;
    const int index = getGridIndexByPos(point.x, point.y);
    Piece* piece = index >= 0 ? getPieceByGridIndex(index) : nullptr;
    if (piece != nullptr) {
        if (share->boardManager->isPlayerPiece(curPlayer, piece->getPieceCode())) {
            if (piece == selectedPiece) {
                deselect();
            } else {
                selectPiece(piece, true);
            }
        } else {
            playerMovePiece(index);
        }
    } else if (selectedPiece != nullptr) {
        playerMovePiece(index);
    }
    hintMarkSprite->setVisible(false);
}

void ChessBoard::selectPiece(Piece* piece, bool withTips) {
    if (piece == nullptr || piece == selectedPiece) return;
    if (selectedPiece != nullptr) selectedPiece->setIsSelected(false);
    // The tips of the piece selected before describe moves it no longer offers.
    removeMoveTips();
    piece->setIsSelected(true);
    selectedPiece = piece;
    if (withTips) showMoveTips(piece);
    playEffect("sound/select.wav");
}

void ChessBoard::deselect() {
    if (selectedPiece == nullptr) return;
    selectedPiece->setIsSelected(false);
    selectedPiece = nullptr;
    removeMoveTips();
    playEffect("sound/select.wav");
}

void ChessBoard::playerMovePiece(int index) {
    if (selectedPiece != nullptr) {
        movePiece(selectedPiece, index);
    } else {
        playEffect("sound/illegal.mp3");
    }
}

void ChessBoard::showMoveTips(Piece* piece) {
    if (piece == nullptr || !moveTipsEnabled) return;
    removeMoveTips();
    // Listing moves reaches the engine, which a running search owns.
    if (isSearchRunning()) return;
    const int index = piece->getBoardGridIndex();
    int destinations[kCells];
    const int count =
        share->boardManager->getAllLegalMoves(index % kColumns, index / kColumns, destinations);
    for (int i = 0; i < count; ++i) {
        rt::Sprite* tip = rt::Sprite::createWithSpriteFrameName("pos_mark.png");
        if (tip == nullptr) continue;
        tip->setPosition(getGridPosByIndex(destinations[i]));
        boardSprite->addChild(tip, kMoveTipZOrder);
        tip->retain();
        moveTipSprites.push_back(tip);
    }
}

void ChessBoard::removeMoveTips() {
    for (rt::Sprite* tip : moveTipSprites) tip->removeFromParent();
    clearMoveTipSprites();
}

void ChessBoard::clearMoveTipSprites() {
    for (rt::Sprite* tip : moveTipSprites) tip->release();
    moveTipSprites.clear();
}

void ChessBoard::enableMoveTips(bool enable) {
    if (enable == moveTipsEnabled) return;
    moveTipsEnabled = enable;
    if (enable) {
        showMoveTips(selectedPiece);
    } else {
        removeMoveTips();
    }
}

void ChessBoard::flipPieceColor(bool flip) {
    if (flip == isFlipColor) return;
    isFlipColor = flip;
    // Every piece on the picture, a sliding one too.
    for (rt::Node* child : boardSprite->getChildren()) {
        if (Piece* piece = dynamic_cast<Piece*>(child)) piece->setFlipColor(flip);
    }
}

void ChessBoard::hideTracks() {
    for (rt::Sprite* mark : trackSprites) mark->setVisible(false);
}

void ChessBoard::rememberPosition() {
    positionText = share->boardManager->getBoardDataStr();
    standingMoves = share->boardManager->getMoveCount();
}

void ChessBoard::playEffect(const std::string& file) {
    TzSoundEngine::getInstance()->playEffect(file);
}

void ChessBoard::showHintMarkAt(int index) {
    // The bounce jumps from where it began, so it starts again from the new cell.
    hintMarkSprite->stopAllActions();
    hintMarkSprite->setPosition(getGridPosByIndex(index));
    hintMarkSprite->runAction(hintBounce(hintMarkSprite->getContentSize().height));
    hintMarkSprite->setVisible(true);
}
