// GameRecord: the board manager keeps it move by move; replay, names, writing and reading.
#include "model/game_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/board_manager.h"
#include "model/game_data.h"

namespace {

// Grid index of an ICCS square name: column = file, row 0 = rank 9.
int cellOf(const char* square) {
    // Only the first two characters are read, unchecked, so a whole move such as "h2e2" can be
    // passed for its starting square: "h2" gives (9 - 2) * 9 + 7 = 70.
    return (9 - (square[1] - '0')) * 9 + (square[0] - 'a');
}

// Each move is four characters, so move + 2 points at the target square. A failed ASSERT_EQ leaves
// only this helper: the remaining moves are skipped, but the calling test goes on.
void play(BoardManager& manager, const std::vector<const char*>& moves) {
    for (const char* move : moves) {
        ASSERT_EQ(manager.movePiece(cellOf(move), cellOf(move + 2)), 0) << move;
    }
}

// A space follows every move, the last one too, so the expected texts end in a space and an empty
// record gives an empty text.
std::string movesOf(const GameRecord& record) {
    std::string text;
    for (int move : record.moves) text += dedovid::iccsMove(move) + " ";
    return text;
}

class GameRecordTest : public ::testing::Test {
  protected:
    void SetUp() override { manager = new BoardManager(); }
    void TearDown() override { manager->release(); }
    BoardManager* manager = nullptr;
};

TEST_F(GameRecordTest, TheManagerKeepsTheMovesStandingAndTheStart) {
    manager->startGame(0, INIT_CHESS_DATA);
    play(*manager, {"h2e2", "h9g7", "h0g2"});
    EXPECT_EQ(movesOf(manager->getGameRecord()), "h2e2 h9g7 h0g2 ");
    int from = 0;
    int to = 0;
    // Undoing must also take the move off the record, so h0g2 is gone afterwards.
    manager->undoMove(from, to);
    EXPECT_EQ(movesOf(manager->getGameRecord()), "h2e2 h9g7 ");
    // The start is the loaded text plus a mark for the side to move, '-' for red and '=' for
    // black. It describes the position before the first move, so playing and undoing leave it
    // alone.
    EXPECT_EQ(manager->getGameRecord().start, std::string(INIT_CHESS_DATA) + "-");
    // A rejected move is not recorded.
    EXPECT_NE(manager->movePiece(cellOf("a0"), cellOf("a5")), 0);
    EXPECT_EQ(manager->getGameRecord().moves.size(), 2u);

    // Giving the first move before any is made changes the start's side; a new game empties it.
    manager->startGame(0, INIT_CHESS_DATA);
    EXPECT_TRUE(manager->getGameRecord().moves.empty());
    manager->changeSide();
    EXPECT_EQ(manager->getGameRecord().start, std::string(INIT_CHESS_DATA) + "=");
    // h7e7 moves a black cannon, so it is accepted only because the side was changed before it.
    play(*manager, {"h7e7"});
    // Once a move stands, changing the side must no longer touch the start, or replay would begin
    // with the wrong player.
    manager->changeSide();
    EXPECT_EQ(manager->getGameRecord().start.back(), '=');
}

TEST_F(GameRecordTest, ReplayGivesEachPositionWithItsLastMove) {
    manager->startGame(0, INIT_CHESS_DATA);
    play(*manager, {"h2e2", "h9g7", "e2e6"});  // the cannon takes the central pawn
    // Declared by value, so the replays below work on a copy of the manager's record.
    const GameRecord record = manager->getGameRecord();
    unsigned char cells[dedovid::BOARD_CELLS];
    // Replay never has a reason to give -1, so these starting values show up in the checks if it
    // leaves an output unset.
    int player = -1;
    int lastFrom = -1;
    int lastTo = -1;
    // The return value is the number of moves applied. After three of them red, black and red have
    // moved, so player is 1, black.
    EXPECT_EQ(record.replay(3, cells, player, lastFrom, lastTo), 3);
    EXPECT_EQ(std::vector<unsigned char>(cells, cells + dedovid::BOARD_CELLS),
              std::vector<unsigned char>(manager->getBoardData(),
                                         manager->getBoardData() + dedovid::BOARD_CELLS));
    EXPECT_EQ(player, 1);
    EXPECT_EQ(lastFrom, cellOf("e2"));
    EXPECT_EQ(lastTo, cellOf("e6"));

    // cells still holds the position after three moves. Asking for one must therefore build the
    // board afresh from the start and not go on from what the buffer contains.
    EXPECT_EQ(record.replay(1, cells, player, lastFrom, lastTo), 1);
    EXPECT_EQ(cells[cellOf("e2")], 13);  // the red cannon
    EXPECT_EQ(cells[cellOf("e3")], 14);  // the central pawn still there
    EXPECT_EQ(player, 1);
    EXPECT_EQ(record.replay(0, cells, player, lastFrom, lastTo), 0);
    EXPECT_EQ(cells[cellOf("h2")], 13);
    EXPECT_EQ(player, 0);
    // Asking beyond the end stops at the end.
    EXPECT_EQ(record.replay(99, cells, player, lastFrom, lastTo), 3);
}

TEST_F(GameRecordTest, ReplayStopsAtAMoveThatDoesNotFit) {
    GameRecord record;
    // read accepts a0a5 because it is well formed; whether a move fits the position only comes out
    // when it is replayed.
    ASSERT_TRUE(record.read("|h2e2 h9g7 a0a5 b0c2"));
    unsigned char cells[dedovid::BOARD_CELLS];
    int player = 0;
    int lastFrom = 0;
    int lastTo = 0;
    // Four moves are asked for, but a0a5 is the third and does not fit, so two are applied and
    // b0c2 after it is not tried.
    EXPECT_EQ(record.replay(4, cells, player, lastFrom, lastTo), 2);
    // Names end at the same move as replay, giving two names for four recorded moves. Red counts
    // files from i, so h2e2 goes from 2 to 5; black counts from a, so h9g7 goes from 8 to 7.
    EXPECT_EQ(record.moveNames(dedovid::MoveNotation::Letters),
              (std::vector<std::string>{"C2.5", "H8+7"}));
}

TEST_F(GameRecordTest, NamesFollowTheStartsSideToMove) {
    // Black moves first after giving the first move.
    GameRecord record;
    ASSERT_TRUE(record.read(std::string(INIT_CHESS_DATA) + "=|h7e7 h2e2"));
    // The '=' makes h7e7 black's move, named with black's file numbers 8 and 5 in digits. The
    // reply h2e2 is red's, with files 2 and 5 in Chinese numerals.
    EXPECT_EQ(record.moveNames(dedovid::MoveNotation::Chinese),
              (std::vector<std::string>{"炮8平5", "炮二平五"}));
}

TEST_F(GameRecordTest, WritesAndReadsBack) {
    manager->startGame(0, "4k4/9/9/9/9/9/9/9/4R4/3K5=");
    play(*manager, {"e9f9", "e1e8"});
    const GameRecord& record = manager->getGameRecord();
    const std::string text = record.write();
    // The written form is the start, a bar, and the moves with single spaces between them and none
    // at the end, unlike the text movesOf builds.
    EXPECT_EQ(text, "4k4/9/9/9/9/9/9/9/4R4/3K5=|e9f9 e1e8");
    GameRecord read;
    ASSERT_TRUE(read.read(text));
    EXPECT_EQ(read.start, record.start);
    EXPECT_EQ(read.moves, record.moves);
    GameRecord empty;
    // A bar with nothing after it is a valid record without moves, whereas a text lacking the bar
    // is refused below.
    ASSERT_TRUE(empty.read("|"));
    EXPECT_TRUE(empty.moves.empty());
    for (const char* broken : {"", "no bar", "|h2e2  h9g7", "|h2e2 ", "|h2e2 zz"}) {
        // The copy already holds two moves, so a read that cleared or partly filled the record
        // before failing would be noticed.
        GameRecord untouched = read;
        EXPECT_FALSE(untouched.read(broken)) << broken;
        EXPECT_EQ(untouched.moves, read.moves) << broken;
    }
}

TEST_F(GameRecordTest, ExportedAsPgnAndReadBackGivesTheSameGame) {
    struct Case {
        const char* start;
        std::vector<const char*> moves;
        const char* fen;  // what the PGN's FEN tag holds, empty for none
    };
    // The standard start needs no FEN tag. The other two differ in the side to move: '=' must come
    // out as "b", and a text without a mark as "w".
    const Case cases[] = {
        {INIT_CHESS_DATA, {"h2e2", "h9g7", "h0g2", "i9h9", "e2e6"}, ""},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5=", {"e9f9", "e1e5"}, "4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1"},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5", {"e1f1"}, "4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1"},
    };
    for (const Case& c : cases) {
        manager->startGame(0, c.start);
        play(*manager, c.moves);
        const GameRecord& record = manager->getGameRecord();
        dedovid::PgnGame game = record.toPgn();
        EXPECT_EQ(game.fen, c.fen) << c.start;
        // The result is set on the PGN game by hand; the comparison after reading back covers the
        // start and the moves only.
        game.result = "1/2-1/2";
        dedovid::PgnGame parsed;
        std::string error;
        // Going through the written text, and not handing game straight to fromPgn, puts the PGN
        // writer and reader under test as well.
        ASSERT_TRUE(dedovid::readPgn(dedovid::writePgn(game), parsed, error)) << error;
        GameRecord read;
        ASSERT_TRUE(read.fromPgn(parsed));
        EXPECT_EQ(read.start, record.start) << c.start;
        EXPECT_EQ(read.moves, record.moves) << c.start;
    }
}

}  // namespace
