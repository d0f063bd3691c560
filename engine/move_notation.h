// Move notation: a move written as players read it, in Chinese characters, in the WXF letter
// form or in ICCS coordinates.
#pragma once

#include <cstdint>
#include <string>

namespace dedovid {

enum class MoveNotation {
    // 炮二平五, 马8进7: red counts files in Chinese numerals, black in digits, each from its own
    // right; 前/中/后 (and 一..五 for four or five pawns) name pieces that share a file.
    Chinese,
    // C2.5, H8+7: the same in letters (K A E H R C P) and digits, "+" forward, "-" back, "."
    // across; two or three pieces on a file are "C+", "C=" (the middle one), "C-".
    Letters,
    // h2e2: files a..i from red's left, ranks 0..9 from red's back rank.
    Coordinates,
};

// The name of `move` in the position `board` (256 engine squares, Position::board) before the
// move is made; the piece on the source names the side. Empty when the source holds no piece.
std::string writeMove(const uint8_t* board, int move, MoveNotation notation);

// The ICCS name of a move ("h2e2").
std::string iccsMove(int move);
// The engine move of "h2e2" or "H2-E2"; 0 when the text is not one.
int parseIccsMove(const std::string& text);

}  // namespace dedovid
