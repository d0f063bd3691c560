// Piece: pictures by colour rule and type, selection, and the drawing order of rows and moves.
#include "board/piece.h"

#include <cstdio>

#include "runtime/base/create.h"
#include "runtime/scene/sprite.h"

namespace {

// By piece code 0..23; codes that are no piece give "X".
const char* const PIECE_NAMES[24] = {
    "X",  "X",  "X",  "X", "X",  "X",  "X",  "X",  "帅", "仕", "相", "马",
    "车", "炮", "兵", "X", "将", "士", "象", "馬", "車", "砲", "卒", "X",
};

// By piece code modulo 8: the word in the character frame's name.
const char* const PIECE_TYPE_WORDS[8] = {"king", "advisor", "bishop", "knight",
                                         "rook", "cannon",  "pawn",   "king"};

// The two looks: disc, selection ring and character frame pattern.
struct Look {
    const char* disc;
    const char* ring;
    // A printf pattern whose one %s takes a word of PIECE_TYPE_WORDS: a black piece of type 1
    // gives "piece_black_advisor.png".
    const char* character;
};
const Look kRedLook = {"bg_piece_red.png", "piece_selected_red.png", "piece_red_%s.png"};
const Look kBlackLook = {"bg_piece_black.png", "piece_selected_black.png", "piece_black_%s.png"};

constexpr float kRestScale = 1.0f;
constexpr float kRaisedScale = 1.1f;
// Above every resting order: grid indexes 0..89 give 100..109 in zOrderOfGridIndex.
constexpr int kMovingZOrder = 200;
constexpr int kRingZOrder = 2;

}  // namespace

const char* Piece::nameOfCode(int code) {
    // The lower bound matters as well: the code is -1 until initPiece sets it.
    return code >= 0 && code < 24 ? PIECE_NAMES[code] : "X";
}

Piece* Piece::createWithCode(int code, bool flip) {
    return rt::createWith<Piece>(&Piece::initPiece, code, flip);
}

bool Piece::initPiece(int code, bool flip) {
    if (!Node::init()) return false;
    pieceCode = code;
    pieceName = nameOfCode(code);
    isFlipColor = flip;

    backgroundSprite = rt::Sprite::createWithSpriteFrameName(kRedLook.disc);
    selectedSprite = rt::Sprite::createWithSpriteFrameName(kRedLook.ring);
    // Any character frame serves here, since updateView below picks the real one before the piece
    // is handed out.
    characterSprite = rt::Sprite::createWithSpriteFrameName("piece_red_king.png");
    if (backgroundSprite == nullptr || selectedSprite == nullptr || characterSprite == nullptr) {
        return false;
    }
    backgroundSprite->setPosition(0, 0);
    addChild(backgroundSprite);
    selectedSprite->setPosition(0, 0);
    addChild(selectedSprite, kRingZOrder);
    const rt::Size disc = backgroundSprite->getContentSize();
    // The character is a child of the disc, so its place counts from the disc's corner, and half
    // the size centres it.
    characterSprite->setPosition(disc.width * 0.5f, disc.height * 0.5f);
    backgroundSprite->addChild(characterSprite);

    // Set directly, because setIsSelected(false) would return early on a flag that is already
    // false.
    isSelected = false;
    setScale(kRestScale);
    selectedSprite->setVisible(false);
    updateView();
    return true;
}

// Needs the three sprites, so initPiece calls it only after its null check. Code 18 is black:
// unflipped it takes the black look, flipped the red one. Code 10, a red piece of the same type,
// does the reverse.
void Piece::updateView() {
    // Black look for a black piece or a flipped red one, not both.
    const Look& look = isBlackCode(pieceCode) != isFlipColor ? kBlackLook : kRedLook;
    backgroundSprite->setSpriteFrame(look.disc);
    selectedSprite->setSpriteFrame(look.ring);
    char frame[64];
    // The low three bits are the type on both sides: 10 & 7 and 18 & 7 are both 2, "bishop". The
    // mask keeps the index within the eight words whatever the code.
    std::snprintf(frame, sizeof frame, look.character, PIECE_TYPE_WORDS[pieceCode & 7]);
    characterSprite->setSpriteFrame(frame);
}

void Piece::setIsSelected(bool selected) {
    if (selected == isSelected) return;
    isSelected = selected;
    setScale(selected ? kRaisedScale : kRestScale);
    selectedSprite->setVisible(selected);
}

void Piece::setPieceCode(int code) {
    if (code == pieceCode) return;
    pieceCode = code;
    pieceName = nameOfCode(code);
    updateView();
}

void Piece::setBoardGridIndex(int index) {
    if (index == boardGridIndex) return;
    boardGridIndex = index;
    // Index 49 is in row 5, so the order becomes 105. This also replaces the raised order of a
    // piece in motion, so a slide should end before the index changes.
    setLocalZOrder(zOrderOfGridIndex(index));
}

void Piece::setFlipColor(bool flip) {
    if (flip == isFlipColor) return;
    isFlipColor = flip;
    updateView();
}

void Piece::moveBegin() {
    setScale(kRaisedScale);
    setLocalZOrder(kMovingZOrder);
    isMoving = true;
}

void Piece::moveEnd() {
    setScale(kRestScale);
    // The index is still that of the cell the piece left when ChessBoard::endMoveSlide calls this;
    // its setBoardGridIndex call right after gives the order of the new row.
    setLocalZOrder(zOrderOfGridIndex(boardGridIndex));
    isMoving = false;
}
