// ChessBoard: the board node; pieces, touch and selection, turn flow, the computer's search on a
// worker thread, undo, hints, give-first, restart, saving and the announcements of a move.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/search_share.h"
#include "runtime/base/geometry.h"
#include "runtime/scene/node.h"

class BoardManager;
class Piece;

namespace rt {
class Event;
class Sprite;
class Touch;
}  // namespace rt

// Grid index i (row i / 9 from the top, column i % 9) is drawn on the board picture, whose origin
// is its lower-left corner, at the centre of an 83 x 74 cell. Everything on the picture is
// placed through getGridPosByIndex; the picture's local orders are: last-move marks and cursor 0,
// pieces 100..109 by row, move tips 192, a moving piece 200, hint mark 300, banner 999.
//
// The game screen calls boardLoop every 0.1 s; every change of boardState is published through
// LevelData. The computer's search (and a hint's) runs on a detached worker that shares only a
// SearchShare with the board. While it runs, nothing on the main thread reaches the engine:
// touches are refused with the waiting toast, and undo, restart and give-first are carried out
// by the first loop step after the search has ended. Saving uses the board's own copy of the
// position, so it never waits.
class ChessBoard : public rt::Node {
  public:
    // Cell size and the centre of cell (0, 9), bottom left, on the board picture.
    static constexpr float kCellWidth = 83;
    static constexpr float kCellHeight = 74;
    static constexpr float kFirstCentreX = 39.5f;
    static constexpr float kBottomCentreY = 67;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kEndingSeconds = 2.0f;
    static constexpr float kHintThinkSeconds = 0.2f;

    static ChessBoard* create();
    bool init() override;
    ~ChessBoard() override;
    void onEnter() override;
    void onExit() override;

    // --- Set-up, geometry, touch and selection ---

    // Sets up a game of the current game type from the game data store; also used by restart.
    void initGame();
    rt::Vec2 getGridPosByIndex(int index) const;
    // The cell of a point of the board picture. Points outside the picture give -1.
    int getGridIndexByPos(float x, float y) const;
    Piece* getPieceByGridIndex(int index) const;
    void addAPiece(int code, int index);
    // The computer's turn: a game against the computer or a puzzle with side 1 to move.
    bool isAITurn();
    void selectPiece(Piece* piece, bool withTips);
    void deselect();
    void playerMovePiece(int index);
    void enableMoveTips(bool enable);
    void showMoveTips(Piece* piece);
    void removeMoveTips();
    void flipPieceColor(bool flip);

    virtual bool onTouchBeganHandle(rt::Touch* touch, rt::Event* event);
    virtual void onTouchMovedHandle(rt::Touch* touch, rt::Event* event);
    virtual void onTouchCancelledHandle(rt::Touch* touch, rt::Event* event);
    virtual void onTouchEndedHandle(rt::Touch* touch, rt::Event* event);
    virtual int getBoardState() const { return boardState; }
    virtual int getCurPlayer() const { return curPlayer; }
    virtual float getGameTime() const { return gameTime; }

    // --- Turn flow and the computer's moves ---

    void boardLoop(float dt);
    void setBoardState(int state, bool force = false);
    // Makes a move of the side to move and starts its slide.
    void movePiece(Piece* piece, int to);
    void movePieceAction(Piece* piece, int to, float delay);
    void movePieceEndHandle();
    void aiThink();
    // Ends the director's background job of a search once the board has taken its outcome (or
    // no longer wants it), so scripted runs go on only when the board is ready for the next step.
    void closeSearchJob();
    void aiMovePiece();
    void changeSide();
    // Whether the player won the ended game; always false between two players.
    bool isPlayerWin();
    // The search on the worker thread: it touches only the shared block, never the board.
    static void findSolution(const SearchShareRef& share, float seconds);

    // --- Undo, hints, give-first, restart and saving ---

    // Takes back the last move (the last two against the computer and in puzzles). Returns
    // false, doing nothing, when no move can be taken back now: none stands, or the board is
    // not waiting for a person's move. During a hint search the undo is carried out when the
    // search ends, and true is returned.
    bool undoMove();
    // Takes back one move with its slide; false when no move stands or its piece is missing.
    bool undoAMove();
    bool isCanUndo();
    void syncPieces();
    void syncPlayer();
    // Asks for a hint. Returns true only when a new hint search was asked for: on a person's
    // turn with no hint pending or already found this turn. A hint already found this turn is
    // shown again and false returned, so the caller charges for one hint per turn.
    bool showHints();
    bool isCanHint();
    void showHintsMark();
    void giveFirst();
    bool isCanGiveFirst();
    void restartGame();
    void saveCurGame();

    // --- Announcements and last-move marks ---

    void showBoardToast();
    void showTrack(int side, int from, int to);

    // Read access for the game screen, the gallery and tests.
    BoardManager* getBoardManager() const { return share->boardManager; }
    int getAIState() const { return share->aiState.load(std::memory_order_acquire); }
    bool isSearchRunning() const { return share->aiThinking.load(); }
    // Worker threads not yet ended, boards destroyed or not: what a clean shutdown waits for.
    static int getRunningSearchWorkers();
    // Tests hold its search lock to keep a search from ending.
    const SearchShareRef& getSearchShare() const { return share; }
    bool getIsHintRequested() const { return hintRequested; }
    bool getIsGameBegun() const { return gameBegun; }
    rt::Sprite* getBoardSprite() const { return boardSprite; }
    rt::Sprite* getHintMarkSprite() const { return hintMarkSprite; }
    rt::Sprite* getCursorSprite() const { return cursorSprite; }
    const std::vector<rt::Sprite*>& getTrackSprites() const { return trackSprites; }
    const std::vector<rt::Sprite*>& getMoveTipSprites() const { return moveTipSprites; }
    Piece* getSelectedPiece() const { return selectedPiece; }
    const std::map<int, Piece*>& getPieces() const { return pieces; }

    ChessBoard();

  protected:
    // Every sound of the board goes through here.
    virtual void playEffect(const std::string& file);

  private:
    // A request that needs the board manager while a search runs waits for its end.
    enum class Deferred { None, Undo, Restart, GiveFirst };

    void placePiece(int code, int index);
    // Takes every piece off the picture, a sliding one included, and clears the selection.
    void clearPieces();
    void clearMoveTipSprites();
    void hideTracks();
    void hideCursor();
    void showCursorAt(const rt::Vec2& point);
    // The touch in board-picture coordinates; whether it lies on the picture.
    rt::Vec2 touchOnPicture(const rt::Touch* touch) const;
    bool isOnPicture(const rt::Vec2& point) const;
    // Touches select and move only on a person's turn, with no search running.
    bool isTakingTouches();
    void endMoveSlide(Piece* piece, int to);
    void undoStep();
    void resetHint();
    void showHintMarkAt(int index);
    // Takes over the board manager's side to move; true when it changed.
    bool takeOverSide();
    void enterTurn();
    // Runs a request that waited for the search; true when one ran.
    bool runDeferred();
    void restartNow();
    void giveFirstNow();
    void startUndo();
    // The computer could not move although the game goes on: it gives the game up.
    void aiResigns();
    // The result the game ended with: the board manager's state, or the resignation's.
    int gameResult() const;
    void rememberPosition();

    int boardState = 0;
    int curPlayer = 0;
    float gameTime = 0;
    SearchShareRef share;
    bool gameBegun = false;
    int undoStepsLeft = 0;
    float stateElapsed = 0;
    float stateDuration = 1.0f;
    bool hintRequested = false;
    bool searchJobOpen = false;
    bool moveTipsEnabled = true;
    bool isFlipColor = false;
    rt::Sprite* boardSprite = nullptr;
    std::vector<rt::Sprite*> trackSprites;
    Piece* selectedPiece = nullptr;
    std::map<int, Piece*> pieces;
    rt::Sprite* cursorSprite = nullptr;
    rt::Sprite* hintMarkSprite = nullptr;
    std::vector<rt::Sprite*> moveTipSprites;

    // The position as the board last saw it accepted, for saving during a search.
    std::string positionText;
    // The hint found this turn, shown again on a second request: -1 when none.
    int hintFrom = -1;
    int hintTo = -1;
    Deferred deferred = Deferred::None;
    int resignedResult = 0;
    // The game moves standing in the board manager, as of the last remembered position.
    int standingMoves = 0;
};
