// ChessBoard: set-up, geometry, touch handling, selection and move tips.
#include "board/chess_board.h"

#include <cstdlib>

#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/log.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "runtime/scene/sprite.h"
#include "services/tz_sound_engine.h"
#include "ui/tz_toast_manager.h"

namespace {

constexpr int kColumns = dedovid::BOARD_COLUMNS;
constexpr int kRows = dedovid::BOARD_ROWS;
constexpr int kCells = dedovid::BOARD_CELLS;

// Local orders on the board picture.
constexpr int kMoveTipZOrder = 192;
constexpr int kHintMarkZOrder = 300;

const rt::Rgb kCursorTint(191, 236, 151);
const rt::Rgb kHintMarkTint(125, 236, 98);
constexpr float kHintJumpSeconds = 0.5f;
constexpr float kHintPauseSeconds = 0.5f;
constexpr float kHintJumpHeight = 0.3f;  // of the mark's own height
constexpr float kWaitToastSeconds = 1.0f;
constexpr float kLostGameToastSeconds = 4.0f;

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
    if (!Node::init() || !search.init()) return false;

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

ChessBoard::~ChessBoard() = default;

void ChessBoard::onEnter() {
    Node::onEnter();
    // A saved game dropped while the board was set up (or when the store was read) is told
    // now, on the screen the player sees, once.
    if (GameData::getInstance()->takeDroppedGameNotice()) {
        TzToastManager::showToastWithPlist("str_saved_game_lost", kLostGameToastSeconds);
    }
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
    BoardManager* manager = getBoardManager();
    std::string position = data->getChessData();
    std::string reason;
    resumedGame = data->isExistUnfinishedGame(data->getGameType());
    if (resumedGame && !BoardManager::isReachablePosition(position, reason)) {
        // A saved game no game could have reached (edited or damaged): a new one instead.
        rt::log("---> impossible saved game dropped (%s): %s", reason.c_str(),
                rt::excerpt(position).c_str());
        data->dropUnfinishedGame(data->getGameType());
        resumedGame = false;
        position = data->getChessData();
    }
    manager->startGame(0, position);
    if (!manager->isLoadedPositionReachable(reason)) {
        rt::log("---> impossible position (%s), the start position instead: %s", reason.c_str(),
                rt::excerpt(position).c_str());
        manager->startGame(0, INIT_CHESS_DATA);
    }
    // With its moves the resumed game marks its last move and can take moves back; a new game
    // (none kept, or the kept one dropped above) has no record.
    const std::string recordText = data->getChessRecord();
    GameRecord saved;
    if (!recordText.empty() && !(saved.read(recordText) && manager->replayRecord(saved))) {
        rt::log(
            "---> the saved moves do not lead to the saved game, which goes on without them: %s",
            rt::excerpt(recordText).c_str());
    }
    gameTime = static_cast<float>(data->getUnfinishedGameTime());
    moveTipsEnabled = data->getIsShowGameTips();
    isFlipColor = data->getIsFlipColor();
    resignedResult = 0;

    placePieces(manager->getBoardData(), true);
    showLastMove();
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

bool ChessBoard::findNamedPoint(const std::string& name, rt::Vec2& worldPoint) const {
    static const std::string kPrefix = "cell ";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    const char* digits = name.c_str() + kPrefix.size();
    char* end = nullptr;
    const long index = std::strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || index < 0 || index >= kCells) return false;
    worldPoint = boardSprite->convertToWorldSpace(getGridPosByIndex(static_cast<int>(index)));
    return true;
}

Piece* ChessBoard::getPieceByGridIndex(int index) const {
    auto found = pieces.find(index);
    return found != pieces.end() ? found->second.get() : nullptr;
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
    // An older piece under the index stays on the picture; only the map forgets it.
    pieces[index] = piece;
}

void ChessBoard::placePieces(const unsigned char* cells, bool logEach) {
    clearPieces();
    for (int index = 0; index < kCells; ++index) {
        if (cells[index] == 0) continue;
        if (logEach) {
            rt::log("piece->grid:(%d, %d); code:%d", index / kColumns, index % kColumns,
                    cells[index]);
        }
        placePiece(cells[index], index);
    }
}

void ChessBoard::clearPieces() {
    for (auto& entry : pieces) entry.second->removeFromParent();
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

bool ChessBoard::isPersonsTurn() const {
    return boardState == BOARD_STATE_TURN && turn != TurnState::ComputerToMove;
}

bool ChessBoard::isTakingTouches() {
    return isPersonsTurn() && !isSearchRunning() && !search.hasDeferred() && !reviewing;
}

rt::Vec2 ChessBoard::touchOnPicture(const rt::Touch* touch) const {
    return boardSprite->convertToNodeSpace(touch->getLocation());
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
    // Slides and undos run without touches, so no selection or tips outlive the turn.
    if (!isPersonsTurn()) return false;
    const rt::Vec2 point = touchOnPicture(touch);
    if (!isOnPicture(point)) return false;
    if (isSearchRunning() || search.hasDeferred()) {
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
        if (getBoardManager()->isPlayerPiece(curPlayer, piece->getPieceCode())) {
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

void ChessBoard::clearSelection() {
    for (auto& entry : pieces) entry.second->setIsSelected(false);
    selectedPiece = nullptr;
    removeMoveTips();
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
    const int count = getBoardManager()->getAllLegalMoves(dedovid::columnOfCell(index),
                                                          dedovid::rowOfCell(index), destinations);
    for (int i = 0; i < count; ++i) {
        rt::Sprite* tip = rt::Sprite::createWithSpriteFrameName("pos_mark.png");
        if (tip == nullptr) continue;
        tip->setPosition(getGridPosByIndex(destinations[i]));
        boardSprite->addChild(tip, kMoveTipZOrder);
        moveTipSprites.emplace_back(tip);
    }
}

void ChessBoard::removeMoveTips() {
    for (const rt::RefPtr<rt::Sprite>& tip : moveTipSprites) tip->removeFromParent();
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
    // The marks take the colour the moving side is drawn in.
    if (trackSide >= 0) showTrack(trackSide, trackFrom, trackTo);
}

void ChessBoard::hideTracks() {
    for (rt::Sprite* mark : trackSprites) mark->setVisible(false);
    trackSide = -1;
}

void ChessBoard::rememberPosition() {
    positionText = getBoardManager()->getBoardDataStr();
    standingMoves = getBoardManager()->getMoveCount();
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
