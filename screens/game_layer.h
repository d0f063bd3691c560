// The game screen: top bar, clock, side view, the board, the bottom buttons and the waiting strip.
#pragma once

#include <vector>

#include "model/tz_data_change_listener.h"
#include "runtime/base/color.h"
#include "runtime/input/event.h"
#include "runtime/scene/layer.h"

class ChessBoard;
class Piece;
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
    ~GameLayer() override;

    float initTopBar();
    void initMidView(float boardTop, float topBarBottom);
    void initBottomButtons(float y);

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
    void onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event* event);

    // The app is going to the background, where a phone may end it: the unfinished game is
    // stored as leaving the screen would store it.
    void saveForBackground();

    GAME_STATUS getStatus() const { return status_; }
    ChessBoard* getBoard() const { return board_; }
    WaitingPanel* getWaitingPanel() const { return waitingPanel_; }
    rt::Label* getTitleLabel() const { return titleLabel_; }
    rt::Label* getTimeLabel() const { return timeLabel_; }
    rt::Label* getSideLabel() const { return sideLabel_; }
    rt::MenuItem* getGiveFirstButton() const { return giveFirstButton_; }

    GameLayer() = default;

  private:
    // The computer is to move or thinking in a game that has not ended; after its mating move
    // the board still names it the side to move, but nothing waits for it any more.
    bool isComputerPlaying() const;
    void updateButtons();
    void updateBadge(rt::Sprite* badge, rt::Label* label, int points);
    void offerRewardAd(const char* messageKey, int rewardTag);

    int lastShownTime_ = 0;
    GAME_STATUS status_ = GAME_STATUS_READY;
    std::vector<Piece*> sidePieces_;
    ChessBoard* board_ = nullptr;
    rt::Label* titleLabel_ = nullptr;
    rt::Label* timeLabel_ = nullptr;
    rt::Label* sideLabel_ = nullptr;
    rt::MenuItem* backButton_ = nullptr;
    rt::MenuItem* restartButton_ = nullptr;
    rt::MenuItem* hintsButton_ = nullptr;
    rt::MenuItem* undoButton_ = nullptr;
    rt::MenuItem* giveFirstButton_ = nullptr;
    rt::Sprite* hintBadge_ = nullptr;
    rt::Sprite* undoBadge_ = nullptr;
    rt::Label* hintBadgeLabel_ = nullptr;
    rt::Label* undoBadgeLabel_ = nullptr;
    WaitingPanel* waitingPanel_ = nullptr;
};
