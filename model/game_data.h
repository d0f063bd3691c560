// GameData: settings, points, counters, the chosen puzzle and one unfinished game per game type.
#pragma once

#include <string>

#include "model/tz_data_change_listener.h"
#include "model/tz_data_change_listener_list.h"
#include "runtime/base/ref.h"

namespace dedovid {
struct Level;
}  // namespace dedovid

enum GAME_TYPE : int {
    GAME_TYPE_NONE = 0,    // no type chosen yet
    GAME_TYPE_PVC = 1,     // the player against the computer
    GAME_TYPE_PVP = 2,     // two players on one device
    GAME_TYPE_PUZZLE = 3,  // a catalogue puzzle against the computer
};

// Keys of the key-value store. They are the stored-data format: never change them.
extern const char* const data_winCount;
extern const char* const data_gameCount;
extern const char* const data_difficulty;
extern const char* const data_undoPoint;
extern const char* const data_hintPoint;
extern const char* const data_puzzleLevel;
extern const char* const data_flipColor;
extern const char* const data_showTips;
extern const char* const data_timePVC;
extern const char* const data_timePVP;
extern const char* const data_timePuzzle;
extern const char* const data_ChessDataPVC;
extern const char* const data_ChessDataPVP;
extern const char* const data_ChessDataPuzzle;
// The record (GameRecord text: start and moves) kept beside each type's unfinished game, so a
// resumed game can mark its last move and take moves back.
extern const char* const data_ChessRecordPVC;
extern const char* const data_ChessRecordPVP;
extern const char* const data_ChessRecordPuzzle;

// The standard start position, red to move.
extern const char* const INIT_CHESS_DATA;

// The computer's think time in seconds, by difficulty 0..5.
constexpr int AI_THINK_TIMES_COUNT = 6;
extern const float AI_THINK_TIMES[AI_THINK_TIMES_COUNT];

// The most the screens can show: the clock shows 99:59:59 at most, a point badge two digits.
// Stored values above are read as these, and points and played seconds stop there.
constexpr int MAX_GAME_SECONDS = 99 * 3600 + 59 * 60 + 59;
constexpr int MAX_POINTS = 99;

// Read from the key-value store on first use; every change of a stored value is written back at
// once (saveData). Listeners are told with DATA_TYPE_GAME. Main thread only.
class GameData : public rt::Ref {
  public:
    // The single instance, created and read from the store on first use; null (and tried again
    // next time) when it cannot be allocated.
    static GameData* getInstance();
    static void releaseInstance();

    // Writes the marker and every stored field, then flushes the store.
    virtual void saveData();
    // Reads every stored field. A store holding none of the keys gets the initial values; else
    // only absent keys are written, with their first values, and every present readable value
    // is kept. Values of another kind or below their range read as their defaults, times and
    // points above theirs as the most the screens show, each with a log line. A saved game no
    // game can reach is dropped with a log line, and the player is told (takeDroppedGameNotice).
    virtual void readData();
    virtual void dataChanged();
    virtual int getGameCount();
    virtual int getWinCount();
    virtual int getDifficulty();
    virtual int getUndoPoint();
    virtual int getHintPoint();
    virtual int getCostTimePVC();
    virtual int getCostTimePVP();
    virtual int getCostTimePuzzle();
    virtual std::string getChessDataPVC();
    virtual std::string getChessDataPVP();
    virtual std::string getChessDataPuzzle();
    virtual int getPuzzleLevel();
    // Plain setter: neither saves nor notifies.
    virtual void setPuzzleLevel(int puzzleLevel);
    virtual GAME_TYPE getGameType();
    // Plain setter: neither saves nor notifies.
    virtual void setGameType(GAME_TYPE gameType);
    virtual bool getIsFlipColor();
    virtual bool getIsShowGameTips();

    void addAListener(TzDataChangeListener* listener);
    void removeAListener(TzDataChangeListener* listener);

    // Setting changers: store, save and notify when the value changes (and, for the
    // difficulty, is within 0..5).
    void enableGameTips(bool enable);
    void flipColor(bool flip);
    void setDifficulty(int difficulty);

    // The position a new board of the current game type starts from: the unfinished game when
    // there is one, else the start position (or the chosen puzzle, the first when none).
    std::string getChessData();
    // Seconds already played in the current type's unfinished game, 0 when there is none.
    int getUnfinishedGameTime();
    // Stores the current type's unfinished game (an empty position drops it) and saves; tells
    // nobody. Without a record, one kept for an earlier position is dropped.
    void saveChessData(std::string position, int seconds, std::string record = "");
    // The record (GameRecord text) kept with the current type's unfinished game; empty when
    // there is no such game or none was kept. It is unchecked: it may not lead to the position.
    std::string getChessRecord();
    bool isExistUnfinishedGame(GAME_TYPE gameType);
    void cleanUnfinishedGame(GAME_TYPE gameType);
    // Counts a finished game and saves; tells nobody.
    void recordGameData(bool playerWon);
    // The search budget in seconds for the current game type.
    float getAIThinkTime();
    // The strength the computer plays its moves at: the difficulty's level against the
    // computer, full strength in a puzzle.
    const dedovid::Level& getAILevel();

    // Points never go below 0 nor past MAX_POINTS; spending at 0 still saves and notifies.
    // Negative additions are ignored.
    void spendHintPoint();
    void spendUndoPoint();
    void addHintPoint(int points);
    void addUndoPoint(int points);

    // Drops an unfinished game that cannot be played (as cleanUnfinishedGame), and remembers
    // to tell the player.
    void dropUnfinishedGame(GAME_TYPE gameType);
    // Whether a saved game was dropped since the last call, for telling the player once.
    bool takeDroppedGameNotice();

  private:
    struct StoredInteger;
    struct StoredSwitch;
    static const StoredInteger kStoredIntegers[];
    static const StoredSwitch kStoredSwitches[];

    GameData() = default;

    // The fields of the unfinished game of a type; null for other types.
    std::string* chessDataOf(int type);
    int* costTimeOf(int type);
    std::string* chessRecordOf(int type);
    static const char* chessDataKeyOf(int type);
    static const char* chessRecordKeyOf(int type);

    int gameCount = 0;
    int winCount = 0;
    int difficulty = 1;
    int undoPoint = 3;
    int hintPoint = 3;
    int costTimePVC = 0;
    int costTimePVP = 0;
    int costTimePuzzle = 0;
    std::string chessDataPVC;
    std::string chessDataPVP;
    std::string chessDataPuzzle;
    std::string chessRecordPVC;
    std::string chessRecordPVP;
    std::string chessRecordPuzzle;
    int puzzleLevel = -1;
    GAME_TYPE gameType = GAME_TYPE_NONE;
    bool isFlipColor = false;
    bool isShowGameTips = true;
    bool droppedSavedGame = false;
    TzDataChangeListenerList listeners{DATA_TYPE_GAME};
};
