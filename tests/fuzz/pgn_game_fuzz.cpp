// Fuzzes the PGN reader on the games and kept records a player may hand the game or the command
// line: any text reads or is refused with a reason, and a game read is written and read back as
// the same game.
#include <cstdint>
#include <string>

#include "engine/pgn.h"
#include "fuzz_folder.h"
#include "model/finished_games.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (int games = 0; games < 4 && at < text.size(); ++games) {
        const std::size_t before = at;
        dedovid::PgnGame game;
        std::string error;
        if (!dedovid::readPgn(text, at, game, error)) {
            fuzz::require(!error.empty());
            break;
        }
        fuzz::require(at >= before && at <= text.size());
        dedovid::PgnGame again;
        fuzz::require(dedovid::readPgn(dedovid::writePgn(game), again, error));
        fuzz::require(again.moves == game.moves && again.fen == game.fen &&
                      again.result == game.result);
        if (at == before) break;
    }
    // The same text as a kept game of the store: read or refused, never more.
    FinishedGame kept;
    if (kept.read(text)) {
        FinishedGame again;
        fuzz::require(again.read(kept.write()) && again.record.moves == kept.record.moves);
    }
    return 0;
}
