// Fuzzes the board manager's reading of position strings: any text loads, gives a board that is
// written back in the same form, and can be played on and taken back.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "model/board_manager.h"

namespace {

constexpr int kCells = dedovid::BOARD_CELLS;
constexpr int kMostDestinations = 17;

// Every piece of the side to move lists only destinations on the board; the first one is played
// and taken back, which must restore the position.
void playEachPiece(BoardManager& board) {
    const std::string before = board.getBoardDataStr();
    const int player = board.getCurrentPlayer();
    for (int cell = 0; cell < kCells; ++cell) {
        const int code = board.getBoardData()[cell];
        if (code == 0 || !board.isPlayerPiece(player, code)) continue;
        int destinations[kCells];
        const int count = board.getAllLegalMoves(dedovid::columnOfCell(cell),
                                                 dedovid::rowOfCell(cell), destinations);
        fuzz::require(count >= 0 && count <= kMostDestinations);
        for (int i = 0; i < count; ++i) {
            fuzz::require(destinations[i] >= 0 && destinations[i] < kCells);
        }
        if (count == 0 || board.isGameOver()) continue;
        if (board.movePiece(cell, destinations[0]) != 0) continue;
        int from = -1;
        int to = -1;
        fuzz::require(board.getLastMove(from, to) && from == cell && to == destinations[0]);
        board.undoMove(from, to);
        fuzz::require(board.getBoardDataStr() == before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BoardManager* board = new BoardManager();
    const std::string position(reinterpret_cast<const char*>(data), size);
    for (int flipped = 0; flipped < 2; ++flipped) {
        board->startGame(flipped, position);
        const std::string written = board->getBoardDataStr();
        // What it writes reads back as the same board. A board without a red king is turned
        // upside down as it is read, and of two red kings the engine keeps one, so only boards
        // with one red king come back as they went.
        if (std::count(written.begin(), written.end(), 'K') == 1) {
            board->startGame(flipped, written);
            fuzz::require(board->getBoardDataStr() == written);
        }
        board->isChecked();
        playEachPiece(*board);
    }
    return 0;
}
