// Piece: the node that shows one xiangqi piece, its disc, its character and its selection ring.
#pragma once

#include <string>

#include "runtime/scene/node.h"

namespace rt {
class Sprite;
}

// Piece codes are the engine's: side tag 8 (red) or 16 (black) plus the type 0..6. The piece's
// position is the centre of its disc. Its local order on the board picture follows its row
// (pieces lower on the board are drawn over those above); a moving piece is drawn over all.
class Piece : public rt::Node {
  public:
    // Null when the node cannot be built (a picture missing from the sprite-frame cache).
    static Piece* createWithCode(int code, bool flip);
    // Whether a piece code (not 0) is black's: its red tag bit is clear.
    static bool isBlackCode(int code) { return (code & 8) == 0; }
    virtual bool initPiece(int code, bool flip);

    virtual int getPieceCode() const { return pieceCode; }
    virtual std::string getPieceName() const { return pieceName; }
    virtual int getBoardGridIndex() const { return boardGridIndex; }
    virtual bool getIsSelected() const { return isSelected; }
    virtual bool getIsMoving() const { return isMoving; }
    bool getIsFlipColor() const { return isFlipColor; }

    // Puts the pictures of the piece's look (colour rule, type word) in place.
    void updateView();
    // Each does nothing when the value is unchanged.
    void setIsSelected(bool selected);
    void setPieceCode(int code);
    void setBoardGridIndex(int index);
    void setFlipColor(bool flip);
    // Mark the start and the end of a move animation: raised and drawn over every piece, then
    // back in the order of its row.
    void moveBegin();
    void moveEnd();

    // The local order of a piece resting on that grid index.
    static int zOrderOfGridIndex(int index) { return index / 9 + 100; }
    // The character of a code ("X" for codes that are no piece).
    static const char* nameOfCode(int code);

    Piece() = default;

  private:
    int pieceCode = -1;
    std::string pieceName = "无";
    int boardGridIndex = -1;
    bool isSelected = false;
    bool isMoving = false;
    bool isFlipColor = false;
    rt::Sprite* selectedSprite = nullptr;
    rt::Sprite* backgroundSprite = nullptr;
    rt::Sprite* characterSprite = nullptr;
};
