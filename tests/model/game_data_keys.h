// Every key the game data writes to the store, for tests and harnesses that look into it.
#pragma once

#include "model/game_data.h"

namespace game_data_keys {

// Integer and boolean keys, the first-start marker first.
inline const char* const kNumbers[] = {
    "isHavaSaveFileXml_chchess",
    data_winCount,
    data_gameCount,
    data_difficulty,
    data_undoPoint,
    data_hintPoint,
    data_puzzleLevel,
    data_flipColor,
    data_showTips,
    data_timePVC,
    data_timePVP,
    data_timePuzzle,
};
// The saved positions.
inline const char* const kTexts[] = {data_ChessDataPVC, data_ChessDataPVP, data_ChessDataPuzzle};
// The records kept beside them, in the same order of game types.
inline const char* const kRecords[] = {data_ChessRecordPVC, data_ChessRecordPVP,
                                       data_ChessRecordPuzzle};

}  // namespace game_data_keys
