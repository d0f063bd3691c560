// The notation of the device language, move numbers and the record strip's text.
#include "screens/record_text.h"

#include "model/finished_games.h"
#include "model/game_data.h"
#include "model/game_record.h"
#include "model/puzzle_catalogue.h"
#include "runtime/base/device_language.h"
#include "screens/screen_helpers.h"

// Puts moves, results and kinds of game into words for the screens and the PGN export. placeOfMove
// turns a move's index into its number and side, moveNumberText writes that, and lastMovesText
// joins both with names the caller has made in the notation chosen here. A positive outcome is
// red's win in PGN and between two players, and the player's win in the other modes.
dedovid::MoveNotation notationOfLanguage() {
    const std::string language = rt::getDeviceLanguageCode();
    const bool chinese = language == "zh" || language == "ja" || language == "ko";
    return chinese ? dedovid::MoveNotation::Chinese : dedovid::MoveNotation::Letters;
}

// A start position ending in '=' has black to move, which shifts the count by one. Index 3 is
// normally black's move 2; in such a game it counts as 4 and is red's move 3.
MovePlace placeOfMove(const GameRecord& record, int moveIndex) {
    const bool blackFirst = !record.start.empty() && record.start.back() == '=';
    const int counted = moveIndex + (blackFirst ? 1 : 0);
    return MovePlace{counted / 2 + 1, counted % 2 == 0};
}

std::string moveNumberText(const MovePlace& place) {
    return std::to_string(place.number) + (place.red ? "." : "…");
}

std::string lastMovesText(const GameRecord& record, const std::vector<std::string>& names) {
    const int count = static_cast<int>(names.size());
    std::string text;
    // A single move starts the loop at 0, and an empty list never enters it.
    for (int index = count >= 2 ? count - 2 : 0; index < count; ++index) {
        const MovePlace place = placeOfMove(record, index);
        if (!text.empty()) text += "  ";
        // Black's answer under red's move needs no number of its own.
        if (place.red || text.empty()) text += moveNumberText(place) + " ";
        text += names[index];
    }
    return text;
}

std::string pgnResultOf(int engineState) {
    const int outcome = outcomeOf(engineState);
    return outcome > 0 ? "1-0" : outcome < 0 ? "0-1" : "1/2-1/2";
}

std::string kindOfGame(const FinishedGame& game) {
    switch (game.gameType) {
        case GAME_TYPE_PVC:
            return textOf(difficultyKey(game.level));
        case GAME_TYPE_PUZZLE:
            // A level past the catalogue's end gives an empty name and no lookup.
            return game.level < PuzzleCatalogue::COUNT ? PuzzleCatalogue::getName(game.level)
                                                       : std::string();
        default:
            return textOf("str_double_mode");
    }
}

std::string resultTextOf(const FinishedGame& game) {
    const int outcome = game.outcome();
    // A draw between two players falls through to the common text.
    if (game.gameType == GAME_TYPE_PVP && outcome != 0) {
        return textOf(outcome > 0 ? "str_red_win" : "str_black_win");
    }
    return textOf(outcome > 0 ? "str_win" : outcome < 0 ? "str_lost" : "str_draw");
}
