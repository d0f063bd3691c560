// Tests of the command line: FEN and coordinates, command output formats, malformed input.
#include "apps/engine/uci_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "tests/apps/engine/session_fixture.h"
#include "tests/engine/engine_test_support.h"
#include "tests/unreachable_positions.h"

namespace dedovid {
namespace {

// Drives a whole command session through its text interface: each test feeds lines to run, which
// waits for the search to end, and then picks the printed text apart with the small helpers at the
// top. The session keeps its position, options and hash table from one run to the next within a
// test, so the order of the calls matters. Where a move has to be legal, a separate engine set to
// the same position judges it. Tests that need a real search switch the book off or start with
// a1a2, which the book does not hold. The Notation tests call the FEN and move functions without a
// session.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The search resumes one character after each hit, so overlapping occurrences count too; a text
// without the part gives 0.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Holds for whole numbers with or without a minus sign. A decimal point or a letter fails it, so a
// label in a number's place is caught.
bool isNumber(const std::string& word) {
    return !word.empty() && word.find_first_not_of("-0123456789") == std::string::npos;
}

// The option is set in the constructor, before a test body runs, because a session counts ranks
// from 0 until told otherwise. What it prints does not reach the tests, as run empties the output
// first.
class UciSessionTest : public SessionTest {
  protected:
    // The cases speak the ranks of the FEN tools and the peer engine, 1..10.
    UciSessionTest() { session.handleLine("setoption name Ranks value 1-10"); }
};

TEST(Notation, FenRoundTripsAndMovesReadBothWays) {
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 b - - 0 1",
    };
    for (const char* fen : fens) {
        auto engine = makeEngine(fen);
        EXPECT_EQ(writeFen(*engine), fen);
    }
    // The inner board has a margin: the row is 13 minus the rank and the column is 3 plus the
    // file's index from a. So h3 is row 10, column 10, and e3 is row 10, column 7.
    EXPECT_EQ(parseMove("h3e3"), toMove(squareAt(10, 10), squareAt(10, 7)));
    EXPECT_EQ(parseMove("a10a9"), toMove(squareAt(3, 3), squareAt(4, 3)));
    EXPECT_EQ(moveName(toMove(squareAt(3, 3), squareAt(4, 3))), "a10a9");
    // parseMove answers 0 for text that is no move. The list covers a missing target, a file past
    // i, ranks 0 and 11, a missing digit, a trailing letter, a capital and a space inside.
    for (const char* bad : {"", "h3", "j1a1", "a0a1", "a11a1", "a1a", "a1a1x", "A1a2", "a1 a2"}) {
        EXPECT_EQ(parseMove(bad), 0) << bad;
    }
}

TEST(Notation, MalformedFens) {
    const char* fens[] = {
        "",
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w",              // nine ranks
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w",  // eleven
        "rnbakabnr/8/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",    // short rank
        "rnbakabnrr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",   // long rank
        "rnbakabnr/55/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",   // 5 + 5 > nine
        "rnbakabnx/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",    // unknown letter
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",    // side
    };
    for (const char* fen : fens) {
        FenPosition position;
        // Declared anew for each FEN, so a message left by an earlier case cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(parseFen(fen, position, error)) << fen;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(UciSessionTest, HandshakeAndBoardDisplay) {
    // The length of one handshake is used to cut the last six characters, the length of "uciok"
    // and its newline, from another. This works because both print the same amount of text.
    EXPECT_EQ(run("uci\n").substr(run("uci\n").size() - 6), "uciok\n");
    EXPECT_EQ(run("isready\n"), "readyok\n");
    const std::string board = run("position startpos\nd\n");
    EXPECT_NE(board.find("Fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"),
              std::string::npos);
    // Pins the three key numbers of the start position, so a change in how position keys are
    // computed shows up here.
    EXPECT_NE(board.find("Zobrist: 3873130046 2408160292 86398677\n"), std::string::npos);
    // The reply is not looked at; the position stays in the session, and fenLine reads it back
    // with a separate d command.
    run("position startpos moves h3e3 h10g8\n");
    EXPECT_EQ(fenLine(),
              "Fen: rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1");
    run("ucinewgame\n");
    EXPECT_EQ(fenLine(),
              "Fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");
}

TEST_F(UciSessionTest, PerftPrintsEveryRootMoveAndTheTotal) {
    const std::string text = run("position startpos\ngo perft 2\n");
    std::istringstream lines(text);
    std::string line;
    int moveLines = 0;
    long long sum = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = wordsOf(line);
        // A root move prints as two words, the move with a colon and its count. The total line has
        // three words and is passed over, so it is not added to the sum.
        if (words.size() != 2 || words[0].back() != ':') continue;
        // The colon is cut off before the move is parsed.
        EXPECT_NE(parseMove(words[0].substr(0, words[0].size() - 1)), 0) << line;
        ASSERT_TRUE(isNumber(words[1])) << line;
        ++moveLines;
        sum += std::stoll(words[1]);
    }
    // Red has 44 moves at the start, and the replies to them add up to 1920, so the per-move lines
    // must agree with the printed total.
    EXPECT_EQ(moveLines, 44);
    EXPECT_EQ(sum, 1920);
    EXPECT_NE(text.find("Nodes searched: 1920\n"), std::string::npos);
    // The black cannon on e8 shields its king from the rook on e5, and the red king on d1 bars the
    // d file to the black one. The count comes out right only if pins and facing kings are
    // respected.
    EXPECT_NE(run("position fen 4k4/9/4c4/9/9/4R4/9/9/9/3K5 b - - 0 1\ngo perft 3\n")
                  .find("Nodes searched: 948\n"),
              std::string::npos);
}

TEST_F(UciSessionTest, SearchPrintsIterationsAndALegalBestMove) {
    // Fixes the sequence of std::rand, so that whatever draws from it during the search gets the
    // same numbers in each run.
    std::srand(1);
    const std::string text =
        run("position fen r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b"
            "\ngo depth 3\n");
    std::istringstream lines(text);
    std::string line;
    int iterations = 0;
    std::string best;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = wordsOf(line);
        if (words[0] == "bestmove") {
            // bestmove MOVE [ponder MOVE]
            ASSERT_TRUE(words.size() == 2 || (words.size() == 4 && words[2] == "ponder")) << line;
            best = words[1];
            if (words.size() == 4) {
                EXPECT_NE(parseMove(words[3]), 0) << line;
            }
            // The stream must be exhausted here: a line printed after bestmove would be read and
            // fail the test.
            EXPECT_FALSE(std::getline(lines, line)) << "bestmove comes last";
            break;
        }
        // info depth D seldepth S score cp S nodes N nps R hashfull H time MS pv MOVES
        ASSERT_GE(words.size(), 18u) << line;
        // An empty label marks a place where a number must stand, for example index 2 for the
        // depth and index 7 for the score. Since index 6 must be cp, a mate score would fail here.
        const char* labels[] = {"info", "depth", "", "seldepth", "", "score", "cp", "",  "nodes",
                                "",     "nps",   "", "hashfull", "", "time",  "",   "pv"};
        for (size_t i = 0; i < 17; ++i) {
            if (labels[i][0] != '\0') {
                EXPECT_EQ(words[i], labels[i]) << line;
            } else {
                EXPECT_TRUE(isNumber(words[i])) << line;
            }
        }
        // The counter goes up inside the comparison, so depths must run 1, 2, 3 with one line
        // each; the next check uses the raised value.
        EXPECT_EQ(words[2], std::to_string(++iterations));
        EXPECT_GE(std::stoi(words[4]), iterations);  // the capture search reaches further
        for (size_t i = 17; i < words.size(); ++i) EXPECT_NE(parseMove(words[i]), 0) << line;
    }
    EXPECT_EQ(iterations, 3) << text;
    // A fresh engine on the same position judges the answer, so the session's own idea of legality
    // is not trusted.
    auto engine = makeEngine("r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b");
    EXPECT_TRUE(engine->makeMove(mv(best)));

    // The black king on d10 is not in check, but the soldier on e9 covers both d9 and e10. A side
    // without a legal move gets the answer (none), not silence.
    EXPECT_EQ(run("position fen 3k5/4P4/9/9/9/9/9/9/9/4K4 b\ngo movetime 10\n"),
              "bestmove (none)\n");
    const std::string book = run("position startpos\ngo movetime 10\n");
    EXPECT_EQ(book.find("info depth"), std::string::npos);  // answered from the book
    EXPECT_EQ(book.rfind("info string book move ", 0), 0u) << book;
}

TEST_F(UciSessionTest, BookListingAndInfo) {
    const std::string start = run("position startpos\nbook\n");
    EXPECT_EQ(std::count(start.begin(), start.end(), '\n'), 16);
    // The nine characters are the move, a space, the three digits and the newline.
    EXPECT_EQ(start.substr(0, 9), "c4c5 546\n");
    EXPECT_EQ(run("position startpos moves h3e3\nbook\n"),
              "h10g8 761\nh8e8 97\nb8e8 1\nb10c8 172\n");
    // Other tests rely on this: after a1a2 the book has no answer, so a go command has to search.
    EXPECT_EQ(run("position startpos moves a1a2\nbook\n"), "no book moves\n");
    const uint32_t rows = book_length / sizeof(BookRow);
    std::set<uint32_t> locks;
    // Rows that share a lock belong to one position, so the number of distinct locks is the number
    // of positions.
    for (uint32_t i = 0; i < rows; ++i) locks.insert(book[i].lock);
    EXPECT_EQ(run("book info\n"), "book: " + std::to_string(rows) + " rows, " +
                                      std::to_string(locks.size()) + " positions\n");
}

TEST_F(UciSessionTest, MalformedInputIsReportedAndLeavesThePosition) {
    run("position startpos moves h3e3\n");
    // Taken after h3e3 rather than at the start, so a refused command that reset the board would
    // be noticed as well.
    const std::string before = fenLine();
    // A line counts as a whole: in "position startpos moves h10g8 zz" the first move is fine, yet
    // it must not be played, because the second cannot be read.
    const char* commands[] = {
        "foo", "position", "position startpos h3e3", "position startpos moves h10g8 zz",
        "position startpos moves a1a5",       // through its own pawn
        "position startpos moves e10e9",      // black piece on red's move
        "position startpos moves e1e2 e2e1",  // red's king again on black's move
        "position fen 9/9 w", "position fen", "go perft", "go perft 0", "go perft 99",
        "go perft 2.5", "banmoves a1a2 zz", "book please", "bench 0", "setoption name Hash value 0",
        "setoption name Hash value 5000", "setoption name Hash value lots",
        "setoption name UCI_Variant value chess", "setoption Hash",
        "setoption name OwnBook value maybe", "setoption name Ranks value 2-11",
        // Positions no game can reach.
        "position fen 9/9/9/9/9/9/9/9/9/4K4 w",                  // no black king
        "position fen 3k5/9/9/9/9/9/9/9/9/9 b",                  // no red king
        "position fen 3k5/9/9/9/9/9/9/9/9/3R1K3 w",              // black in check, red to move
        "position fen 4k4/9/9/9/9/9/9/9/9/4K4 w",                // the kings face each other
        "position fen 3k5/9/9/9/9/9/9/9/9/3R1K3 w moves d1d10",  // a king taken
        "position fen RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR w",    // no kings, eighteen rooks
        "position fen 3k5/9/9/9/9/9/9/9/9/RRR1K4 w",             // a third rook
    };
    for (const char* command : commands) {
        const std::string text = run(std::string(command) + "\n");
        EXPECT_EQ(text.rfind("info string error: ", 0), 0u) << command << ": " << text;
        // One newline means one line: a fault is reported once and nothing else is printed with
        // it.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << command;
        // fenLine runs a command of its own and empties the output, which is harmless here because
        // text is already a copy.
        EXPECT_EQ(fenLine(), before) << command;
    }
    // These must be accepted in silence: blank lines, stop and ponderhit while nothing is
    // searching, and an option name in lower case.
    EXPECT_EQ(run("\n   \nstop\nponderhit\nsetoption name UCI_Variant value xiangqi\n"
                  "setoption name Hash value 16\nsetoption name Ponder value true\n"
                  "setoption name ownbook value true\n"),
              "");
    // An unknown option gets a notice without the word error, unlike a known option with a bad
    // value.
    EXPECT_EQ(run("setoption name Clear Hash\n"),
              "info string ignoring unknown option 'Clear Hash'\n");
    // handleLine returns false to tell its caller to stop reading lines.
    EXPECT_FALSE(session.handleLine("quit"));
}

TEST_F(UciSessionTest, ImpossibleBoardsAreNeitherSearchedNorCounted) {
    // Nine cannons a side on full ranks: the capture search alone would run for minutes, and
    // a rank of rooks a side overruns the move list.
    for (const char* fen : {"rnbakabnr/ccccccccc/ccccccccc/ppppppppp/9/9/PPPPPPPPP/CCCCCCCCC/"
                            "CCCCCCCCC/RNBAKABNR w",
                            "RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR w"}) {
        // The first board is written as two adjoining literals, so the loop runs over two boards,
        // not three.
        const std::string text = run(std::string("position fen ") + fen + "\n");
        EXPECT_EQ(text.rfind("info string error: impossible position", 0), 0u) << fen << text;
        // perft has no bestmove to give, so it reports an error, while an ordinary go states the
        // reason and still answers with bestmove (none), which keeps a waiting GUI from hanging.
        EXPECT_EQ(run("go perft 1\n"),
                  "info string error: no position: the last position command was refused\n");
        EXPECT_EQ(run("go depth 1\n"),
                  "info string no position: the last position command was refused\n"
                  "bestmove (none)\n");
        // An accepted position lifts the refusal, so the next board starts from a session in
        // order.
        run("position startpos\n");
    }
}

TEST_F(UciSessionTest, PositionsNoGameReachesAreRefusedWithTheReason) {
    // The session is fresh, so this is the start position, and each refused board below must leave
    // it standing.
    const std::string before = fenLine();
    for (const unreachable_positions::Case& c : unreachable_positions::kUnreachable) {
        const std::string text = run("position fen " + unreachable_positions::fen(c) + "\n");
        EXPECT_EQ(text.rfind("info string error: impossible position: ", 0), 0u) << c.ranks << text;
        // The prefix alone would pass for a wrong reason; the case's own fault text has to be in
        // the message too.
        EXPECT_NE(text.find(c.fault), std::string::npos) << c.ranks << ": " << text;
        EXPECT_EQ(fenLine(), before) << c.ranks;
    }
    // Only the general error prefix is asked for here, as these boards fail in the reading, before
    // the question of whether a game could reach them.
    for (const char* ranks : unreachable_positions::kMalformed) {
        const std::string text = run(std::string("position fen ") + ranks + " w\n");
        EXPECT_EQ(text.rfind("info string error: ", 0), 0u) << ranks << ": " << text;
        EXPECT_EQ(fenLine(), before) << ranks;
    }
}

TEST_F(UciSessionTest, AfterARefusedPositionGoAnswersNoMoveUntilOneIsAccepted) {
    // The third move is red's cannon past its screen: searching the position before it would
    // answer for the wrong side.
    const std::string refused = "position startpos moves h3e3 h10g8 b3b9\n";
    // The two good moves before b3b9 do not count: the refusal covers the whole line.
    EXPECT_EQ(run(refused).rfind("info string error: illegal move b3b9", 0), 0u);
    for (const char* go : {"go depth 3\n", "go wtime 1000 btime 1000\n", "go nodes 100\n"}) {
        const std::string text = run(go);
        // Comparing from the first bestmove to the end of the text shows both that no move is
        // given and that nothing follows it.
        EXPECT_EQ(text.substr(text.find("bestmove")), "bestmove (none)\n") << go;
    }
    // The board still shows the start position. h10g8 would have changed its first rank, so none
    // of the refused line's moves was kept.
    EXPECT_NE(run("d\n").find("Fen: rnbakabnr/9/1c5c1/"), std::string::npos);
    // Accepted positions, and a new game, have moves again.
    for (const char* accepted : {"position startpos moves h3e3 h10g8\n", "ucinewgame\n"}) {
        // Refused again on each pass, so that each accepted command is shown to lift the refusal
        // by itself.
        run(refused);
        run(accepted);
        const std::string text = run("go depth 2\n");
        // Any move will do here, whether it comes from the book or from a search.
        EXPECT_EQ(text.find("bestmove (none)"), std::string::npos) << accepted << text;
        EXPECT_NE(text.find("bestmove "), std::string::npos) << accepted << text;
    }
}

// Every go that is not a perft gets exactly one bestmove, legal in the position, whatever its
// numbers; what had to be clamped or ignored is said in an info string first.
TEST_F(UciSessionTest, EveryGoIsAnsweredOnceWithALegalMove) {
    struct Case {
        const char* go;
        const char* note;  // an info string line that must come, or empty
    };
    // The notes quote the number as it was typed. A case whose clamped value would still allow a
    // very long search, such as depth 200 clamped to 64, carries a node limit that ends it. An
    // empty note asks for no particular line, but does not forbid one.
    const Case cases[] = {
        {"wtime -50 btime 3000", "go wtime -50 is clamped to 0"},
        {"wtime 3000 btime -50", "go btime -50 is clamped to 0"},
        {"wtime 3000.5 btime 3000", ""},
        {"wtime 1e3 btime 1e4", ""},
        {"wtime 1 btime 99999999999999999999",
         "go btime 99999999999999999999 is clamped to 10000000000"},
        {"wtime 100 btime 100 movestogo -3", "go movestogo -3 is clamped to 0"},
        {"wtime 100 winc -20 btime 100 binc 5", "go winc -20 is clamped to 0"},
        {"wtime 0 btime inf movestogo 1", "go btime inf is clamped to 10000000000"},
        {"movetime -1", "go movetime -1 is clamped to 0"},
        {"movetime 0.5", ""},
        {"movetime abc depth 1", "go movetime needs a number; ignored"},
        {"movetime nan depth 1", "go movetime needs a number; ignored"},
        {"depth 0", "go depth 0 is clamped to 1"},
        {"depth -1", "go depth -1 is clamped to 1"},
        {"depth 2.5", "go depth 2.5 is clamped to 2"},
        {"depth 200 nodes 20000", "go depth 200 is clamped to 64"},
        {"nodes 5000 depth", "go depth needs a number; ignored"},
        {"mate 0", "go mate 0 is clamped to 1"},
        {"mate 99 nodes 20000", "go mate 99 is clamped to 32"},
        {"mate 9223372036854775807 nodes 20000", "go mate 9223372036854775807 is clamped to 32"},
        {"mate -9223372036854775808", "go mate -9223372036854775808 is clamped to 1"},
        {"nodes -5", "go nodes -5 is clamped to 0"},
        {"nodes 1e3", ""},
        {"nodes 1e30 depth 2", ""},
        {"searchmoves depth 2", ""},
    };
    // Each case is about the limits of a search, so a book answer must not stand in for one.
    run("setoption name OwnBook value false\n");
    const char* const fen = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w";
    auto engine = makeEngine(fen);
    for (const Case& c : cases) {
        const std::string text = run(std::string("position fen ") + fen + "\ngo " + c.go + "\n");
        EXPECT_EQ(countOf(text, "bestmove "), 1) << c.go << "\n" << text;
        const size_t at = text.rfind("bestmove ");
        ASSERT_NE(at, std::string::npos) << c.go;
        EXPECT_EQ(text.find('\n', at), text.size() - 1) << "bestmove comes last: " << c.go;
        // Moves differ in length, a1a2 against a10b10, and a ponder move may follow, so the move
        // ends at the first space or newline after the nine characters of "bestmove ".
        const std::string move = text.substr(at + 9, text.find_first_of(" \n", at + 9) - at - 9);
        EXPECT_TRUE(engine->makeMove(mv(move))) << c.go << ": " << move;
        // The one engine serves all cases, so the move is taken back to restore the position the
        // next answer is judged in.
        engine->unmakeMove();
        if (*c.note != '\0') {
            EXPECT_NE(text.find(std::string("info string ") + c.note + "\n"), std::string::npos)
                << c.go << "\n"
                << text;
        }
        // Odd limits are corrected or ignored with a notice; none of them may be treated as an
        // error that stops the go.
        EXPECT_EQ(text.find("error"), std::string::npos) << c.go << "\n" << text;
    }
}

TEST_F(UciSessionTest, ScoresAreInCentipawns) {
    // At depth 4 from a position a piece or a soldier up: a rook is about eleven soldiers, a
    // soldier across the river about 100.
    struct Case {
        const char* fen;
        int low;
        int high;
    };
    // Scores are given from the side to move. The last two cases share a board with a red soldier
    // across the river on i6: with red to move the score lies in 60 to 140, with black to move it
    // turns negative.
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", -60, 60},
        {"rnbakabn1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 1000, 1300},
        {"rnbakab1r/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 300, 500},
        {"rnbakabnr/9/1c5c1/p1p1p1p2/8P/9/P1P1P1P2/1C5C1/9/RNBAKABNR w", 60, 140},
        {"rnbakabnr/9/1c5c1/p1p1p1p2/8P/9/P1P1P1P2/1C5C1/9/RNBAKABNR b", -140, -30},
    };
    run("setoption name OwnBook value false\n");
    for (const Case& c : cases) {
        // Seeded inside the loop, so a case's result does not depend on how many numbers the
        // earlier cases drew.
        std::srand(1);
        const std::string text = run(std::string("position fen ") + c.fen + "\ngo depth 4\n");
        const size_t at = text.find("info depth 4 ");
        ASSERT_NE(at, std::string::npos) << c.fen << text;
        // The search starts at the depth 4 line, so the score of a shallower iteration cannot be
        // taken by mistake.
        const size_t score = text.find(" score cp ", at);
        ASSERT_NE(score, std::string::npos) << text;
        // The label with its spaces is ten characters long, and stoi stops at the space after the
        // number.
        const int centipawns = std::stoi(text.substr(score + 10));
        EXPECT_GE(centipawns, c.low) << c.fen;
        EXPECT_LE(centipawns, c.high) << c.fen;
    }
}

TEST_F(UciSessionTest, TheMovePlayedIsTheLastInfoLinesFirst) {
    // A node limit cuts iterations at exact places; wherever a cut iteration changed the move,
    // an info line must say so before bestmove.
    const char* const fen = "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b";
    // Thirty limits, 2000 nodes apart, let the cut fall at many different points of an iteration.
    for (int nodes = 2000; nodes <= 60000; nodes += 2000) {
        std::srand(3);
        const std::string text =
            run(std::string("position fen ") + fen + "\ngo nodes " + std::to_string(nodes) + "\n");
        const size_t best = text.rfind("bestmove ");
        // Searching backwards from bestmove finds the variation of the last info line before it,
        // which is the one a GUI would be showing.
        const size_t info = text.rfind(" pv ", best);
        ASSERT_NE(info, std::string::npos) << text;
        EXPECT_EQ(text.substr(info + 4, 4), text.substr(best + 9, 4)) << nodes << "\n" << text;
    }
}

TEST_F(UciSessionTest, ASingleLegalMoveIsScored) {
    // The black king's one way out of the rook's check.
    const std::string text = run("position fen 3k5/9/9/9/9/9/9/9/9/3R1K3 b\ngo depth 5\n");
    EXPECT_NE(text.find(" score "), std::string::npos) << text;
    // Fifteen characters hold "bestmove d10e10". The rook on d1 attacks the whole d file, so d9 is
    // no escape and e10 is the only one.
    EXPECT_EQ(text.substr(text.rfind("bestmove "), 15), "bestmove d10e10");
    EXPECT_EQ(text.find("info depth 7"), std::string::npos) << text;
}

TEST_F(UciSessionTest, NodeLimitsHoldToTheNode) {
    for (int nodes : {1000, 5000, 30000}) {
        const std::string text =
            run("position startpos moves a1a2\ngo nodes " + std::to_string(nodes) + "\n");
        size_t at = 0;
        // The condition finds the next count and the step moves past it, so each nodes field in
        // the text is checked, not just the last.
        for (size_t next; (next = text.find(" nodes ", at)) != std::string::npos; at = next + 1) {
            // The limit is a hard one: a count even one above it fails.
            EXPECT_LE(std::stoll(text.substr(next + 7)), nodes) << text;
        }
    }
}

TEST_F(UciSessionTest, OwnBookSwitchesTheBookOff) {
    // Shows first that the book answers by default, so that its absence below is the work of the
    // option.
    EXPECT_EQ(run("position startpos\ngo movetime 10\n").rfind("info string book move ", 0), 0u);
    run("setoption name OwnBook value false\n");
    const std::string text = run("position startpos\ngo depth 2\n");
    EXPECT_EQ(text.find("book move"), std::string::npos) << text;
    EXPECT_NE(text.find("info depth 2 "), std::string::npos) << text;
}

TEST_F(UciSessionTest, HashIsKeptBetweenMovesAndClearedForANewGame) {
    // Returns the table's fill from the first info line, before deeper iterations could add to it.
    auto firstHashFull = [&](const std::string& lines) {
        const std::string text = run(lines);
        const size_t at = text.find(" hashfull ");
        EXPECT_NE(at, std::string::npos) << text;
        return std::stoi(text.substr(at + 10));
    };
    for (const char* megabytes : {"16", "1"}) {
        run(std::string("setoption name Hash value ") + megabytes + "\n");
        // This search fills the table; the next one, a move later in the same game, looks for what
        // it left.
        run("position startpos moves a1a2\ngo depth 6\n");
        // A search of depth 1 is too small to register by itself, as the 0 after ucinewgame shows,
        // so a figure above 0 here comes from the entries that were kept.
        EXPECT_GT(firstHashFull("position startpos moves a1a2 a10a9\ngo depth 1\n"), 0)
            << megabytes;
        run("ucinewgame\n");
        EXPECT_EQ(firstHashFull("position startpos moves a1a2 a10a9\ngo depth 1\n"), 0)
            << megabytes;
    }
}

TEST_F(UciSessionTest, LimitedStrengthPlaysTheGamesLevelsByElo) {
    // The deepest iteration each Elo lets a search of depth 6 reach: the game's levels' depths.
    struct Case {
        const char* elo;
        const char* said;
        int deepest;
    };
    // An Elo outside the range is pulled to its ends, 100 to 1200 and 99999 to 2360. One inside
    // plays a level that exists, so 1700 plays that of 1630, and the reply says which.
    const Case cases[] = {
        {"100", "info string UCI_Elo 1200 plays the level of 1200\n", LEVELS[0].maxDepth},
        // Its node budget ends the third ply here.
        {"1700", "info string UCI_Elo 1700 plays the level of 1630\n", 2},
        {"2000", "info string UCI_Elo 2000 plays the level of 1960\n", LEVELS[2].maxDepth},
        {"99999", "info string UCI_Elo 2360 plays the level of 2360\n", 6},
    };
    run("setoption name UCI_LimitStrength value true\n");
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("setoption name UCI_Elo value ") + c.elo + "\n"), c.said);
        const std::string text = run("position startpos moves a1a2\ngo depth 6\n");
        EXPECT_NE(text.find("info depth " + std::to_string(c.deepest) + " "), std::string::npos)
            << c.elo << text;
        // Together with the check before it this pins the deepest iteration exactly: one line at
        // that depth and none at the next.
        EXPECT_EQ(text.find("info depth " + std::to_string(c.deepest + 1) + " "), std::string::npos)
            << c.elo << text;
        EXPECT_NE(text.find("bestmove "), std::string::npos) << text;
    }
    // Off, the Elo plays no part.
    run("setoption name UCI_Elo value 1200\nsetoption name UCI_LimitStrength value false\n");
    // With the limit off, depth 4 is reached although the Elo still stands at 1200.
    EXPECT_NE(run("position startpos moves a1a2\ngo depth 4\n").find("info depth 4 "),
              std::string::npos);
}

TEST_F(UciSessionTest, MultiPvRanksSeveralMovesEachIteration) {
    run("setoption name MultiPV value 3\n");
    struct Case {
        const char* position;
        int lines;  // the legal moves, when fewer than three
    };
    for (const Case& c : {Case{"startpos", 3}, Case{"fen 3k5/9/9/9/9/9/9/9/9/3R1K3 b", 1},
                          Case{"fen 4k4/9/9/9/9/9/9/9/4A4/3K5 w", 3}}) {
        std::srand(5);
        const std::string text = run(std::string("position ") + c.position + "\ngo depth 4\n");
        // The leading s tells startpos from a FEN, whose four characters "fen " are skipped
        // because makeEngine takes the bare position.
        auto engine = c.position[0] == 's' ? makeEngine() : makeEngine(c.position + 4);
        // Even the start position is searched here, since a book move would leave nothing to rank.
        EXPECT_EQ(text.find("book move"), std::string::npos) << text;
        std::istringstream lines(text);
        std::string line;
        int depth = 0;
        int rank = 0;
        // Higher than any score the conversion below can give for a mate, so the first line of a
        // depth passes the order check.
        int lastScore = 1000000;
        std::set<std::string> moves;
        std::string first;
        while (std::getline(lines, line)) {
            const std::vector<std::string> words = wordsOf(line);
            if (words[0] == "bestmove") {
                EXPECT_EQ(words[1], first) << text;
                break;
            }
            ASSERT_EQ(words[5], "multipv") << line;
            if (std::stoi(words[2]) != depth) {
                // A new depth closes the one before, which must have given its full number of
                // lines. Depth 0 means that none has been read yet.
                if (depth > 0) {
                    EXPECT_EQ(rank, c.lines) << c.position << " depth " << depth;
                }
                depth = std::stoi(words[2]);
                rank = 0;
                lastScore = 1000000;
                moves.clear();
            }
            EXPECT_EQ(std::stoi(words[6]), ++rank) << line;
            ASSERT_EQ(words[7], "score") << line;
            ASSERT_TRUE(words[8] == "cp" || words[8] == "mate") << line;
            // A mate ranks above every centipawn score, the sooner the better.
            const int given = std::stoi(words[9]);
            // Mate 2 becomes 99998 and mate 5 becomes 99995, so the quicker mate ranks higher.
            // Mate -2 becomes -99998 and mate -5 becomes -99995, so being mated later ranks
            // higher.
            const int score = words[8] == "cp" ? given : (given > 0 ? 1 : -1) * 100000 - given;
            EXPECT_LE(score, lastScore) << line;  // best first
            lastScore = score;
            const size_t pv = line.find(" pv ");
            ASSERT_NE(pv, std::string::npos) << line;
            // A variation of one move has no space after it. The length then comes out huge and
            // substr takes the rest of the line, which is the move.
            const std::string move = line.substr(pv + 4, line.find(' ', pv + 4) - pv - 4);
            // insert reports false for a move already in the set, so the same move twice within
            // one depth fails.
            EXPECT_TRUE(moves.insert(move).second) << "one line a move: " << line;
            EXPECT_TRUE(engine->makeMove(mv(move))) << line;
            engine->unmakeMove();
            // Overwritten at each depth, so at the end it holds the best move of the last
            // iteration, the one bestmove has to repeat.
            if (rank == 1) first = move;
        }
        // The last depth has no successor to trigger the check inside the loop, so its line count
        // is checked here.
        EXPECT_EQ(rank, c.lines) << c.position << " depth " << depth;
        // The one legal move there leads into a mate, which ends the deepening at depth 3.
        EXPECT_GE(depth, 3) << text;
    }
    EXPECT_EQ(run("setoption name MultiPV value 0\n"),
              "info string error: MultiPV must be 1..32\n");
}

using UciSessionRanks = SessionTest;

// Uses the plain fixture, without the Ranks option, because the default is what is being tested.
TEST_F(UciSessionRanks, GuisCountRanksFromZeroUnlessTheOptionSaysOtherwise) {
    const std::string board = run("position startpos moves h2e2 h9g7\nd\n");
    EXPECT_NE(board.find("Fen: rnbakab1r/9/1c4nc1/"), std::string::npos) << board;
    // The board display follows the same counting: red's home rank is labelled 0.
    EXPECT_NE(board.find("\n 0  R N B A K A B N R\n"), std::string::npos);
    // Counted from 0, h3 is the empty square in front of the cannon. The move can be read but not
    // played, so it is illegal rather than malformed.
    const std::string illegal = run("position startpos moves h3e3\n");
    EXPECT_EQ(illegal.rfind("info string error: illegal move", 0), 0u) << illegal;
    EXPECT_EQ(run("position startpos moves a0a10\n"),
              "info string error: malformed move 'a0a10'\n");
    EXPECT_EQ(run("position startpos moves a0a1\nbook\n"),
              "no book moves\n");  // out of the book, but read
    // The option takes effect within the same session: h3e3 was refused above and is now the
    // cannon's move.
    run("setoption name Ranks value 1-10\n");
    EXPECT_EQ(run("position startpos moves h3e3\nbook\n"),
              "h10g8 761\nh8e8 97\nb8e8 1\nb10c8 172\n");
}

using UciSessionUcci = SessionTest;

TEST_F(UciSessionUcci, HandshakeBansAndAnswers) {
    const std::string handshake = run("setoption name Ranks value 1-10\nucci\n");
    EXPECT_EQ(handshake.substr(handshake.size() - 7), "ucciok\n") << handshake;
    // UCCI spells its options in its own way, with usebook where the UCI side of the session has
    // OwnBook.
    EXPECT_NE(handshake.find("option usebook type check default true\n"), std::string::npos);
    // UCCI counts ranks from 0 whatever the option said; banned moves are not played.
    run("setoption usebook false\n"
        "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1 moves "
        "h2e2\n");
    std::string banned;
    for (int round = 0; round < 3; ++round) {
        // The list is sent in full each round, with no moves in the first, and grows by the move
        // just answered.
        const std::string text = run("banmoves" + banned + "\ngo depth 2\n");
        // The score follows the depth directly: the UCCI info line has no seldepth between them.
        EXPECT_NE(text.find("info depth 2 score "), std::string::npos) << text;
        const size_t at = text.rfind("bestmove ");
        ASSERT_NE(at, std::string::npos) << text;
        // With ranks 0 to 9 each square takes two characters, so a move is always four long.
        const std::string move = text.substr(at + 9, 4);
        EXPECT_NE(parseMove(move, Ranks::ZeroToNine), 0) << text;
        EXPECT_EQ(banned.find(move), std::string::npos) << banned << " " << text;
        banned += " " + move;
    }
    // Seconds on the clock; a mated side has no move.
    const std::string timed = run("go time 2 increment 0 opptime 2 oppincrement 0 draw\n");
    EXPECT_NE(timed.find("bestmove "), std::string::npos) << timed;
    // The same position that gives bestmove (none) under UCI gives nobestmove here.
    EXPECT_EQ(run("position fen 3k5/4P4/9/9/9/9/9/9/9/4K4 b\ngo depth 3\n"), "nobestmove\n");
    // quit goes to handleLine directly, without run, so the earlier output has to be emptied by
    // hand.
    output.str("");
    EXPECT_FALSE(session.handleLine("quit"));
    EXPECT_EQ(output.str(), "bye\n");
}

TEST_F(UciSessionTest, LimitsWithOddNumbersStillAnswer) {
    for (const char* go : {"go nodes 0", "go nodes 1", "go depth 2 nodes 9223372036854775807",
                           "go btime 9223372036854775807 binc 9223372036854775807 depth 2",
                           "go wtime 0 btime 0", "go btime 1 binc 0 movestogo 1"}) {
        // Black to move: the b fields are its clock.
        const std::string text = run(std::string("position startpos moves a1a2\n") + go + "\n");
        // No nodes, no time or the largest signed 64-bit number: whatever the limit, a move must
        // come.
        EXPECT_NE(text.find("bestmove "), std::string::npos) << go << ": " << text;
        EXPECT_EQ(text.find("bestmove (none)"), std::string::npos) << go;
    }
    // A node limit ends the search inside an iteration.
    const std::string text = run("position startpos moves a1a2\ngo nodes 20000\n");
    // 20000 nodes are not enough for a ninth iteration, so a line for it would mean the limit was
    // passed over.
    EXPECT_EQ(text.find("info depth 9"), std::string::npos) << text;
}

TEST_F(UciSessionTest, GoParametersThatGuisSend) {
    struct Case {
        const char* lines;
        const char* bestMove;  // the whole last line
        const char* printed;   // somewhere before it, or empty
    };
    // A null bestMove accepts any move. Where one is named, the searchmoves list leaves it as the
    // only legal choice, as with e1e3 a10a9 a1a2 a1a2, of which only a1a2 can be played.
    const Case cases[] = {
        // Restricted to moves the book does not hold; the first word after them is read.
        {"position startpos\ngo searchmoves a1a2 i1i2 depth 2\n", nullptr, "info depth 2 "},
        // A move asked for alone is still searched, for its score.
        {"position startpos\ngo depth 1 searchmoves a1a2\n", "bestmove a1a2", "info depth 1 "},
        // Illegal and malformed entries: the legal one is searched alone.
        {"position startpos\ngo searchmoves e1e3 a10a9 a1a2 a1a2 depth 1\n", "bestmove a1a2", ""},
        {"position startpos moves a1a2\ngo searchmoves e1e3 depth 1\n", nullptr,
         "info string no legal move in searchmoves; searching all\n"},
        // Mate in two needs three plies; the search ends once it has it.
        {"position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 w\ngo mate 2\n", nullptr, " score mate 2 "},
        {"position startpos moves a1a2\ngo nodes 1000 sideways 3\n", nullptr,
         "info string ignoring unknown go parameter 'sideways'\n"},
    };
    for (const Case& c : cases) {
        const std::string text = run(c.lines);
        const size_t last = text.rfind("bestmove ");
        ASSERT_NE(last, std::string::npos) << c.lines << text;
        if (c.bestMove != nullptr) {
            // Cut after the move, so a ponder move behind it would not disturb the comparison.
            EXPECT_EQ(text.substr(last, text.find_first_of(" \n", last + 9) - last), c.bestMove)
                << c.lines << text;
        }
        // An empty text is found at position 0, so cases that ask for no line pass.
        EXPECT_NE(text.find(c.printed), std::string::npos) << c.lines << text;
        EXPECT_EQ(text.find("book move"), std::string::npos) << c.lines << text;
    }
    const std::string first = run("position startpos\ngo searchmoves a1a2 i1i2 depth 3\n");
    const std::string best = first.substr(first.rfind("bestmove ") + 9, 4);
    EXPECT_TRUE(best == "a1a2" || best == "i1i2") << first;
    const std::string mate = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 w\ngo mate 2\n");
    // A mate in two takes three plies, so the search has to stop before a fourth iteration.
    EXPECT_EQ(mate.find("info depth 4"), std::string::npos) << mate;
}

TEST_F(UciSessionTest, MateScoresAreGivenInMoves) {
    // Two rooks mate in two moves, seen at depth 2 through the check extension; the other side
    // to move is mated in two.
    std::string text = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 w\ngo depth 3\n");
    EXPECT_NE(text.find("info depth 2 seldepth 4 score mate 2 "), std::string::npos) << text;
    // One rook closes the e file from e2, then the other checks from d1. Black to move cannot
    // prevent this, and the minus sign says that the side to move is the one being mated.
    text = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 b\ngo depth 4\n");
    EXPECT_NE(text.find(" score mate -2 "), std::string::npos) << text;
}

TEST_F(UciSessionTest, HashSizeIsTheCommandLinesOwn) {
    // The last hashfull of a search at depth 7: a 1 MB table fills far sooner than 16 MB.
    auto hashFull = [&](const char* megabytes) {
        run(std::string("setoption name Hash value ") + megabytes + "\n");
        // The same seed for both sizes leaves the table as the difference between the two
        // searches.
        std::srand(2);
        const std::string text =
            run("position fen r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b\n"
                "go depth 7\n");
        const size_t at = text.rfind(" hashfull ");
        EXPECT_NE(at, std::string::npos) << text;
        return std::stoi(text.substr(at + 10));
    };
    const int small = hashFull("1");
    const int standard = hashFull("16");
    // The margin of two keeps the check clear of small shifts in the counts and still fails if the
    // option had no effect.
    EXPECT_GT(small, 2 * standard);
    // The bench counts with the engine's own table whatever the option says.
    auto nodes = [](const std::string& text) {
        const size_t start = text.find("Nodes searched: ");
        // Cut before the Time line, since times differ from run to run while the node counts must
        // not.
        return text.substr(start, text.find("\nTime") - start);
    };
    run("setoption name Hash value 1\n");
    const std::string withSmall = run("bench 3\n");
    run("setoption name Hash value 16\n");
    EXPECT_EQ(nodes(withSmall), nodes(run("bench 3\n")));
}

TEST_F(UciSessionTest, GarbageNeverCrashes) {
    // A fixed seed makes the garbage the same in each run, so a crash can be repeated.
    std::srand(11);
    const char* words[] = {"position",
                           "fen",
                           "startpos",
                           "moves",
                           "go",
                           "perft",
                           "depth",
                           "movetime",
                           "nodes",
                           "1",
                           "2",
                           "-5",
                           "a1a2",
                           "e4e5",
                           "h3e3",
                           "/",
                           "9/9/9",
                           "book",
                           "info",
                           "d",
                           "w",
                           "b",
                           "99999999999999999999"};
    for (int i = 0; i < 300; ++i) {
        std::string line;
        // Zero to five words, so empty lines are among the input.
        const int length = std::rand() % 6;
        for (int j = 0; j < length; ++j) {
            line +=
                std::string(j ? " " : "") + words[std::rand() % (sizeof(words) / sizeof(*words))];
        }
        if (line.find("go") != std::string::npos) continue;  // searches are tested elsewhere
        session.handleLine(line);
    }
    // run empties what the garbage printed, so this shows that the session still reads and answers
    // as usual.
    EXPECT_EQ(run("isready\n"), "readyok\n");
}

TEST_F(UciSessionTest, BenchCountsTheSameNodesEveryRun) {
    auto nodes = [&](const std::string& text) {
        return text.substr(text.find("Nodes searched: "),
                           text.find("\nTime") - text.find("Nodes searched: "));
    };
    // A position other than the start, so that a bench which left the board on the start position
    // would be noticed.
    run("position startpos moves h3e3\n");
    const std::string before = fenLine();
    const std::string first = nodes(run("bench 3\n"));
    // The second bench must count as the first did, so nothing the first one left behind, such as
    // hash entries, may change the search.
    EXPECT_EQ(first, nodes(run("bench 3\n")));
    EXPECT_EQ(fenLine(), before);
}

}  // namespace
}  // namespace dedovid
