// LevelData: the publication point of the game in progress, its board state and its result.
#pragma once

#include "model/tz_data_change_listener.h"
#include "model/tz_data_change_listener_list.h"
#include "runtime/base/ref.h"

// The board's play state.
enum BOARD_STATE : int {
    BOARD_STATE_INIT = 0,     // a game is set up; the first turn is not yet entered
    BOARD_STATE_TURN = 1,     // waiting for the side to move
    BOARD_STATE_MOVING = 2,   // a move is being animated
    BOARD_STATE_UNDOING = 3,  // moves are being taken back
    BOARD_STATE_ENDING = 4,   // the game has ended; the last announcement shows
    BOARD_STATE_OVER = 5,     // the game is over and its result is published
};

// The board writes it, the game screen and the game-over panel read it; listeners are told with
// DATA_TYPE_LEVEL. Main thread only.
class LevelData : public rt::Ref {
  public:
    // The single instance, created on first use; null (and tried again next time) when it
    // cannot be allocated.
    static LevelData* getInstance();
    static void releaseInstance();

    void addAListener(TzDataChangeListener* listener);
    void removeAListener(TzDataChangeListener* listener);
    virtual void dataChanged();

    // Tells the listeners only when the state changes.
    void setBoardState(int boardState);
    // Back to BOARD_STATE_INIT and no result; always tells the listeners.
    void resetLevelData();
    virtual int getBoardState();
    // The engine state the game ended with (3, 4, 6, 7, 8 or 9), 0 while none has ended.
    virtual int getGameResult();
    // Stores the result without telling anyone; the board sets it before BOARD_STATE_OVER.
    virtual void setGameResult(int gameResult);

  private:
    LevelData() = default;

    int boardState = BOARD_STATE_INIT;
    int gameResult = 0;
    TzDataChangeListenerList listeners{DATA_TYPE_LEVEL};
};
