// The game screen: top bar, clock, side view, the board, the bottom buttons and the waiting strip.
#pragma once

#include <string>
#include <vector>

#include "model/tz_data_change_listener.h"
#include "runtime/base/color.h"
#include "runtime/input/event.h"
#include "runtime/scene/layer.h"
#include "screens/record_panel.h"

class ChessBoard;
class Piece;
class RecordStrip;
class WaitingPanel;
namespace rt {
class Label;
class MenuItem;
class Ref;
class Sprite;
}  // namespace rt

enum GAME_STATUS : int {
    GAME_STATUS_READY = 0,    // no game running yet: just built or restarted
    GAME_STATUS_PLAYING = 1,  // a game is running; the clock label follows the game time
    GAME_STATUS_OVER = 2,     // the game has ended and the game-over panel was shown
};

// Drives the board ten times a second, keeps the screen in step with the game data, the level
// data and the ad state, and carries out the buttons. Hints and undos cost a point each; with
// none left, a rewarded ad earns three.
class GameLayer : public rt::Layer, public TzDataChangeListener {
  public:
    static constexpr float kLoopInterval = 0.1f;
    static const rt::Rgba kRedSideColor;
    static const rt::Rgb kBadgeColor;
    static const rt::Rgb kEmptyBadgeColor;
    static const rt::Rgb kTitleBoxTint;

    static GameLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Places the screen's nodes for the new window as a build would, keeping the game, the
    // selection and whatever the screen shows.
    void onWindowResized(const rt::Size& window) override;
    ~GameLayer() override;

    float initTopBar();
    void initMidView(float boardTop, float topBarBottom);
    void initBottomButtons(float y);
    // The record strip in the free band between the board and the bottom row (below the row
    // when that band is too narrow).
    void initRecordStrip(float boardBottom, float rowY);

    void gameLoop(float dt);
    void updateTime();
    void changeGameStatus(GAME_STATUS status);
    void dataChangedHandle(int eventCode) override;
    void updateSideView();

    void onBackHome(rt::Ref* sender);
    void onSettings(rt::Ref* sender);
    void onRestart(rt::Ref* sender);
    void restartGame();
    void onHints(rt::Ref* sender);
    void onUndo(rt::Ref* sender);
    void onGiveFirst(rt::Ref* sender);
    // Opens the record panel when the board is at rest: no search, no slide, a person to move
    // or the game over.
    void onRecord();
    void onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event* event);

    // The app is going to the background, where a phone may end it: the unfinished game is
    // stored as leaving the screen would store it.
    void saveForBackground();

    GAME_STATUS getStatus() const { return status_; }
    ChessBoard* getBoard() const { return board_; }
    WaitingPanel* getWaitingPanel() const { return waitingPanel_; }
    rt::Label* getTitleLabel() const { return titleLabel_; }
    rt::Label* getTimeLabel() const { return timeLabel_; }
    rt::Label* getHintBadgeLabel() const { return hintBadgeLabel_; }
    rt::Label* getUndoBadgeLabel() const { return undoBadgeLabel_; }
    rt::Label* getSideLabel() const { return sideLabel_; }
    rt::MenuItem* getGiveFirstButton() const { return giveFirstButton_; }
    rt::MenuItem* getSettingsButton() const { return settingsButton_; }
    rt::MenuItem* getHintsButton() const { return hintsButton_; }
    rt::MenuItem* getUndoButton() const { return undoButton_; }
    RecordStrip* getRecordStrip() const { return recordStrip_; }

    GameLayer() = default;

  private:
    // The window heights the screen's rows are placed at, from the window and the top bar.
    struct Rows {
        float boardTop, boardBottom, topBarBottom, buttonRowY, waitingY;
    };
    Rows rowsFor(const rt::Size& window, float topBarHeight) const;
    // Each places what its init function built; the top bar returns its height.
    float placeTopBar(const rt::Size& window);
    void placeMidView(float boardTop, float topBarBottom);
    void placeRecordStrip(float boardBottom, float rowY);
    // Where the record panel's frames go in a window of that size.
    RecordPanelLayout recordPanelLayout(const rt::Size& window) const;

    bool isBoardAtRest() const;
    // The computer is to move or thinking in a game that has not ended; after its mating move
    // the board still names it the side to move, but nothing waits for it any more.
    bool isComputerPlaying() const;
    // Counts the ended game and keeps its record with the finished games.
    void recordFinishedGame();
    void updateButtons();
    void updateBadge(rt::Sprite* badge, rt::Label* label, int points);
    void offerRewardAd(const char* messageKey, int rewardTag);
    // The side view's text, shrunk to its room where a language's words run long.
    void setSideText(const std::string& text, const rt::Rgba& colour, float room);
    // The title, shrunk to its box where a language's words run long.
    void fitTitle();

    int lastShownTime_ = 0;
    GAME_STATUS status_ = GAME_STATUS_READY;
    std::vector<Piece*> sidePieces_;
    ChessBoard* board_ = nullptr;
    rt::Sprite* background_ = nullptr;
    rt::Node* titleBox_ = nullptr;
    rt::Node* bottomMenu_ = nullptr;
    float pieceHeight_ = 0;
    rt::Label* titleLabel_ = nullptr;
    rt::Label* timeLabel_ = nullptr;
    rt::Label* sideLabel_ = nullptr;
    rt::MenuItem* backButton_ = nullptr;
    rt::MenuItem* settingsButton_ = nullptr;
    rt::MenuItem* restartButton_ = nullptr;
    rt::MenuItem* hintsButton_ = nullptr;
    rt::MenuItem* undoButton_ = nullptr;
    rt::MenuItem* giveFirstButton_ = nullptr;
    rt::Sprite* hintBadge_ = nullptr;
    rt::Sprite* undoBadge_ = nullptr;
    rt::Label* hintBadgeLabel_ = nullptr;
    rt::Label* undoBadgeLabel_ = nullptr;
    WaitingPanel* waitingPanel_ = nullptr;
    float sideTextSize_ = 0;
    float sideTextRoom_ = 0;
    RecordStrip* recordStrip_ = nullptr;
    float resultTextRoom_ = 0;
};
