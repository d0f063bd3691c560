// GameRecord: the moves of one game from the position it started in, replayed for review and
// named in the players' notations.
#pragma once

#include <string>
#include <vector>

#include "engine/move_notation.h"
#include "engine/pgn.h"

struct GameRecord {
    // The start as a position string (BoardManager), its last character naming the side to
    // move; empty means the standard start with red to move.
    std::string start;
    // Engine moves (source + 256 x destination), oldest first.
    std::vector<int> moves;

    // The 90 cells (grid indexes) and the side to move after the first `ply` moves; with
    // ply > 0 also the last of them as grid indexes. Moves that do not fit the position stop
    // the replay there; returns how many were replayed.
    int replay(int ply, unsigned char* cells, int& player, int& lastFrom, int& lastTo) const;
    // The last move as grid indexes; false when there is none.
    bool lastMove(int& from, int& to) const;
    // The name of every move in the notation, from the position it was played in.
    std::vector<std::string> moveNames(dedovid::MoveNotation notation) const;

    // The record as a PGN game (its start as FEN when it is not the standard one) and back;
    // fromPgn leaves the record untouched when the game's FEN is not a position.
    dedovid::PgnGame toPgn() const;
    bool fromPgn(const dedovid::PgnGame& game);

    // "START|h2e2 h9g7 ..." and back; reading refuses (false, record untouched) any move that
    // is not an ICCS move.
    std::string write() const;
    bool read(const std::string& text);
};
