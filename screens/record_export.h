// Export of a game as a PGN file into the data folder, for a program whose player can open
// that folder (the desktop's); the phone's host has no call to hand a file on, so there it is off.
#pragma once

#include <string>

struct GameRecord;

void setRecordExportEnabled(bool enabled);
bool isRecordExportEnabled();

// Writes the game into the writable folder as "game-YYYYMMDD-HHMMSS.pgn" (a number added when
// that file exists), with `title` as its event and `result` ("1-0", "0-1", "1/2-1/2", "*").
// Returns the file's path, or false when it could not be written.
bool exportRecord(const GameRecord& record, const std::string& result, const std::string& title,
                  std::string& path);
