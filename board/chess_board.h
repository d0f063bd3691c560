// ChessBoard: the board node; pieces, touch and selection, turn flow, the computer's moves (its
// searches run through BoardSearch), undo, hints, give-first, restart, saving and the
// announcements of a move.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board_search.h"
#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"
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
// LevelData. The computer's search (and a hint's) runs on a worker of the board's BoardSearch.
// While it runs, nothing on the main thread reaches the engine: touches are refused with the
// waiting toast, and undo, restart and give-first wait in the BoardSearch until the first loop
// step after the search has ended. Saving uses the board's own copy of the position, so it
// never waits.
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
    // Scripts tap a cell by name: "cell N" is the centre of grid index N.
    bool findNamedPoint(const std::string& name, rt::Vec2& worldPoint) const override;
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
    void aiMovePiece();
    void changeSide();
    // Whether the player won the ended game; always false between two players.
    bool isPlayerWin();
    // The result the game ended with: the board manager's state, or the resignation's.
    int gameResult() const;

    // --- Undo, hints, give-first, restart and saving ---

    // Takes back the last move (the last two against the computer and in puzzles). Returns
    // false, doing nothing, when no move can be taken back now (see isCanUndo), or the board is
    // not waiting for a person's move. During a hint search the undo is carried out when the
    // search ends, and true is returned.
    bool undoMove();
    // Takes back one move with its slide; false when no move stands or its piece is missing.
    bool undoAMove();
    // A move of the person to move stands: between two players any move; against the computer
    // a move of the player's, as taking back the computer's first move alone would only let it
    // play again.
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
    // What the game screen charges a point for: a hint asked for by showHints once it is shown
    // (never one that a restart or an undo overtook), an undo asked for by undoMove once it is
    // carried out.
    void setHintShownCallback(const std::function<void()>& callback) { hintShown = callback; }
    void setUndoStartedCallback(const std::function<void()>& callback) { undoStarted = callback; }

    // --- Announcements and last-move marks ---

    void showBoardToast();
    void showTrack(int side, int from, int to);

    // --- Review ---

    // Shows a position of the game's record in place of the live one, with the last-move marks
    // of its last move (lastFrom < 0: none). The board takes no touch until endReview.
    void showReviewPosition(const unsigned char* cells, int lastFrom, int lastTo);
    // Back to the live position and its last move.
    void endReview();
    bool getIsReviewing() const { return reviewing; }

    // Read access for the game screen, the gallery and tests.
    BoardManager* getBoardManager() const { return search.getBoardManager(); }
    int getAIState() const { return search.getState(); }
    bool isSearchRunning() const { return search.isRunning(); }
    // Worker threads not yet ended, boards destroyed or not: what a clean shutdown waits for.
    static int getRunningSearchWorkers() { return BoardSearch::getRunningWorkers(); }
    // Tests hold its search lock to keep a search from ending.
    const SearchShareRef& getSearchShare() const { return search.getShare(); }
    bool getIsHintRequested() const { return turn == TurnState::HintAsked; }
    bool getIsGameBegun() const { return gameBegun; }
    rt::Sprite* getBoardSprite() const { return boardSprite; }
    rt::Sprite* getHintMarkSprite() const { return hintMarkSprite; }
    rt::Sprite* getCursorSprite() const { return cursorSprite; }
    const std::vector<rt::Sprite*>& getTrackSprites() const { return trackSprites; }
    const std::vector<rt::RefPtr<rt::Sprite>>& getMoveTipSprites() const { return moveTipSprites; }
    Piece* getSelectedPiece() const { return selectedPiece; }
    const std::map<int, rt::RefPtr<Piece>>& getPieces() const { return pieces; }

    ChessBoard();

  protected:
    // Every sound of the board goes through here.
    virtual void playEffect(const std::string& file);

  private:
    // Whose move it is and how far its turn has got: set when a side takes the move over (or
    // the game starts anew) and kept until the next side does, through the slide of the move
    // that ends the turn.
    enum class TurnState {
        PersonToMove,    // a person's move, no hint asked for yet
        HintAsked,       // a person's move; a hint was asked for and is not yet shown
        HintSearched,    // a person's move; this turn's hint search has ended, and the move it
                         // found, if any, is shown again on request
        ComputerToMove,  // the computer's move: its search runs, or its outcome waits
    };

    void placePiece(int code, int index);
    // Takes every piece off the picture, then places one on each occupied cell of `cells` (90
    // codes by grid index); a game's set-up logs each piece it places.
    void placePieces(const unsigned char* cells, bool logEach);
    // Takes every piece off the picture, a sliding one included, and clears the selection.
    void clearPieces();
    void hideTracks();
    // Marks the move from -> to of the position `cells` (90 codes by grid index) it led to, in
    // its side's colour; with no move (from or to < 0) hides the marks.
    void markMoveOrHide(const unsigned char* cells, int from, int to);
    void hideCursor();
    void showCursorAt(const rt::Vec2& point);
    // The touch in board-picture coordinates; whether it lies on the picture.
    rt::Vec2 touchOnPicture(const rt::Touch* touch) const;
    bool isOnPicture(const rt::Vec2& point) const;
    // The board waits in a turn for a person's move, whatever the hint is doing.
    bool isPersonsTurn() const;
    // Touches select and move only on a person's turn, with no search running.
    bool isTakingTouches();
    void endMoveSlide(Piece* piece, int to);
    void undoStep();
    // The turn starts afresh for the side to move: no hint, no search outcome, no hint mark.
    void resetTurn();
    void showHintMarkAt(int index);
    // Takes over the board manager's side to move; true when it changed.
    bool takeOverSide();
    void enterTurn();
    // Carries out the request that waited for the search, if any.
    void runDeferred();
    void restartNow();
    void giveFirstNow();
    void startUndo();
    // The computer could not move although the game goes on: it gives the game up.
    void aiResigns();
    void rememberPosition();
    void clearSelection();
    // Marks the last move standing in the colour of the side that made it, or hides the marks.
    void showLastMove();
    // An undo back to where a new game began leaves no game to continue or to save.
    void forgetUntouchedGame();

    int boardState = 0;
    int curPlayer = 0;
    float gameTime = 0;
    BoardSearch search;
    bool gameBegun = false;
    int undoStepsLeft = 0;
    float stateElapsed = 0;
    float stateDuration = 1.0f;
    TurnState turn = TurnState::PersonToMove;
    bool moveTipsEnabled = true;
    bool isFlipColor = false;
    bool reviewing = false;
    rt::Sprite* boardSprite = nullptr;
    std::vector<rt::Sprite*> trackSprites;
    Piece* selectedPiece = nullptr;
    std::map<int, rt::RefPtr<Piece>> pieces;
    rt::Sprite* cursorSprite = nullptr;
    rt::Sprite* hintMarkSprite = nullptr;
    std::vector<rt::RefPtr<rt::Sprite>> moveTipSprites;

    // The position as the board last saw it accepted, for saving during a search.
    std::string positionText;
    // The hint found this turn, shown again on a second request: -1 when none.
    int hintFrom = -1;
    int hintTo = -1;
    int resignedResult = 0;
    // The game moves standing in the board manager, as of the last remembered position.
    int standingMoves = 0;
    // The last move as the marks show it (side, from, to), so a change of colours redraws it;
    // side -1 when no mark shows.
    int trackSide = -1;
    int trackFrom = -1;
    int trackTo = -1;
    // The game was set up from a saved game, not from its beginning.
    bool resumedGame = false;
    std::function<void()> hintShown;
    std::function<void()> undoStarted;
};
