// How the screens write a game: the notation of the device language, move numbers, and what a
// kept game was and how it ended.
#pragma once

#include <string>
#include <vector>

#include "engine/move_notation.h"

struct FinishedGame;
struct GameRecord;

// Chinese characters in Chinese, Japanese and Korean, the WXF letters in the other languages.
dedovid::MoveNotation notationOfLanguage();

// Where a move of the record stands as players count: red's move and black's answer share a
// number; a game that black begins has no red move under number 1.
struct MovePlace {
    int number;  // 1..
    bool red;
};
MovePlace placeOfMove(const GameRecord& record, int moveIndex);
// The number written before a move: "12." before red's, "12…" before black's.
std::string moveNumberText(const MovePlace& place);

// The record's last two moves, numbered ("1. 炮二平五 马8进7", "1… 马8进7 2. 马二进三"); empty
// when no move stands.
std::string lastMovesText(const GameRecord& record, const std::vector<std::string>& names);

// An ended game's engine state as PGN writes the result: "1-0" red won, "0-1", "1/2-1/2".
std::string pgnResultOf(int engineState);
// What a kept game was: the difficulty's name, the puzzle's, or two players.
std::string kindOfGame(const FinishedGame& game);
// How it ended as the player reads it: won, lost or drawn; between two players, which side won.
std::string resultTextOf(const FinishedGame& game);
