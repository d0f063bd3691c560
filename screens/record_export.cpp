// Export of a game as a PGN file.
#include "screens/record_export.h"

#include <ctime>
#include <fstream>

#include "engine/pgn.h"
#include "model/game_record.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

namespace {

// Writes a game record as a PGN file into the writable folder, under a name made from the local
// time. The flag is separate: exportRecord does not check it, so callers ask isRecordExportEnabled
// themselves.
bool exportEnabled = false;

}  // namespace

void setRecordExportEnabled(bool enabled) {
    exportEnabled = enabled;
}

bool isRecordExportEnabled() {
    return exportEnabled;
}

bool exportRecord(const GameRecord& record, const std::string& result, const std::string& title,
                  std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    char stamp[32];
    std::strftime(date, sizeof date, "%Y.%m.%d", &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    dedovid::PgnGame game = record.toPgn();
    // Replaces whatever tags toPgn supplied.
    game.tags = {{"Event", title}, {"Site", "dedovid"}, {"Date", date},
                 {"Round", "-"},   {"Red", "?"},        {"Black", "?"}};
    game.result = result;
    const std::string folder = rt::FileUtils::getInstance().getWritablePath();
    std::string candidate = folder + "game-" + stamp + ".pgn";
    // Two exports within one second share a stamp, so the second file gets "-2" and the next "-3".
    for (int number = 2; rt::FileUtils::getInstance().isFileExist(candidate); ++number) {
        candidate = folder + "game-" + stamp + "-" + std::to_string(number) + ".pgn";
    }
    std::ofstream file(candidate, std::ios::binary);
    file << dedovid::writePgn(game);
    file.close();
    // Tested after close, so a failed open, write or final flush all end here, and path keeps its
    // old value.
    if (!file) {
        rt::log("---> the game could not be written to %s", candidate.c_str());
        return false;
    }
    path = candidate;
    return true;
}
