// Tests of the command line: FEN and coordinates, command output formats, malformed input.
#include "apps/engine/uci_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "engine_test_support.h"

namespace dedovid {
namespace {

// Splits at whitespace of any length, so a blank line gives an empty vector; a caller that indexes
// the first word relies on the line having one.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Looks at the characters alone: the word must be non-empty and built from digits and minus signs.
// Where a minus sign stands is not examined, and the conversion to a value is left to the caller.
bool isNumber(const std::string& word) {
    return !word.empty() && word.find_first_not_of("-0123456789") == std::string::npos;
}

// Drives one session through its text interface. GoogleTest builds a new fixture for each test, so
// tests share no position or options, while within a test the position and options carry over from
// one run call to the next.
class UciSessionTest : public ::testing::Test {
  protected:
    // Runs the lines and returns what they printed.
    std::string run(const std::string& lines) {
        // Clears what earlier calls printed, so the returned text belongs to these lines alone and
        // tests can compare it whole.
        output.str("");
        std::istringstream in(lines);
        std::string line;
        while (std::getline(in, line)) session.handleLine(line);
        // A search may still be printing after its go line has been handled; reading the stream
        // before this wait could miss the bestmove line.
        session.waitForSearch();
        return output.str();
    }

    // Asks the session for its position through the d command and returns the line from "Fen: " up
    // to, but without, the newline. If the label is missing, substr throws and the test fails.
    std::string fenLine() {
        const std::string board = run("d\n");
        const size_t start = board.find("Fen: ");
        return board.substr(start, board.find('\n', start) - start);
    }

    // Declared before the session, which is constructed with a reference to it: members are built
    // in declaration order and destroyed in reverse, so the stream outlives the session.
    std::ostringstream output;
    UciSession session{output};
};

TEST(Notation, FenRoundTripsAndMovesReadBothWays) {
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 b - - 0 1",
    };
    // Comparing the whole string also covers the side to move and the trailing fields, which is
    // why the list has one position for each side.
    for (const char* fen : fens) {
        auto engine = makeEngine(fen);
        EXPECT_EQ(writeFen(*engine), fen);
    }
    // squareAt takes the row first. The row is 13 minus the rank and the column is 3 plus the file
    // counted from a = 0: h3 gives row 10, column 10, and e3 gives row 10, column 7. The two-digit
    // rank of a10 gives row 3.
    EXPECT_EQ(parseMove("h3e3"), toMove(squareAt(10, 10), squareAt(10, 7)));
    EXPECT_EQ(parseMove("a10a9"), toMove(squareAt(3, 3), squareAt(4, 3)));
    EXPECT_EQ(moveName(toMove(squareAt(3, 3), squareAt(4, 3))), "a10a9");
    // Zero is the answer for text that is not a move. The entries cover missing parts, a file past
    // i, ranks 0 and 11, trailing text, a capital letter and an inner space.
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
    // Position and message are created afresh for each FEN, so a message left by an earlier
    // failure cannot satisfy the second check.
    for (const char* fen : fens) {
        FenPosition position;
        std::string error;
        EXPECT_FALSE(parseFen(fen, position, error)) << fen;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(UciSessionTest, HandshakeAndBoardDisplay) {
    // The command runs twice, once for the text and once for its length, so this relies on both
    // answers being equally long. "uciok\n" is six characters, which makes it the last line
    // printed.
    EXPECT_EQ(run("uci\n").substr(run("uci\n").size() - 6), "uciok\n");
    EXPECT_EQ(run("isready\n"), "readyok\n");
    const std::string board = run("position startpos\nd\n");
    EXPECT_NE(board.find("Fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"),
              std::string::npos);
    // The three numbers are pinned exactly, so a change to the way the start position is hashed
    // fails here even when the board itself is still right.
    EXPECT_NE(board.find("Zobrist: 3873130046 2408160292 86398677\n"), std::string::npos);
    run("position startpos moves h3e3 h10g8\n");
    // The trailing "0 1" is the same after two moves as at the start: the written FEN does not
    // advance its counters with the moves played.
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
        // Keeps the lines of the form "a1a2: 44". The total, "Nodes searched: 1920", has three
        // words and is skipped; the size test comes first, so a blank line is not indexed.
        if (words.size() != 2 || words[0].back() != ':') continue;
        EXPECT_NE(parseMove(words[0].substr(0, words[0].size() - 1)), 0) << line;
        ASSERT_TRUE(isNumber(words[1])) << line;
        ++moveLines;
        sum += std::stoll(words[1]);
    }
    EXPECT_EQ(moveLines, 44);
    // The counts of the root moves must add up to the printed total, so a root move left out of
    // the listing would show here.
    EXPECT_EQ(sum, 1920);
    EXPECT_NE(text.find("Nodes searched: 1920\n"), std::string::npos);
    // Black's cannon on e8 stands between its king on e10 and the red rook on e5. Moving it off
    // the file exposes the king, so this count depends on such moves being rejected.
    EXPECT_NE(run("position fen 4k4/9/4c4/9/9/4R4/9/9/9/3K5 b - - 0 1\ngo perft 3\n")
                  .find("Nodes searched: 948\n"),
              std::string::npos);
}

TEST_F(UciSessionTest, SearchPrintsIterationsAndALegalBestMove) {
    // Undecided root scores are perturbed through the random generator, so a fixed seed keeps the
    // run repeatable.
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
            // The read doubles as the check: it has to fail because nothing may follow bestmove.
            EXPECT_FALSE(std::getline(lines, line)) << "bestmove comes last";
            break;
        }
        // info depth D seldepth S score cp S nodes N nps R hashfull H time MS pv MOVES
        ASSERT_GE(words.size(), 18u) << line;
        // An empty label marks a place where a number is expected. With "cp" fixed at index 6, the
        // position must be one whose score is not given as a mate.
        const char* labels[] = {"info", "depth", "", "seldepth", "", "score", "cp", "",  "nodes",
                                "",     "nps",   "", "hashfull", "", "time",  "",   "pv"};
        for (size_t i = 0; i < 17; ++i) {
            if (labels[i][0] != '\0') {
                EXPECT_EQ(words[i], labels[i]) << line;
            } else {
                EXPECT_TRUE(isNumber(words[i])) << line;
            }
        }
        // The increment happens inside the comparison, so the depths have to run 1, 2, 3 with no
        // gap or repeat.
        EXPECT_EQ(words[2], std::to_string(++iterations));
        EXPECT_GE(std::stoi(words[4]), iterations);  // the capture search reaches further
        // The moves of the line start at index 17, and the size check above guarantees at least
        // one. parseMove sees no board, so this tests their form, not their legality.
        for (size_t i = 17; i < words.size(); ++i) EXPECT_NE(parseMove(words[i]), 0) << line;
    }
    EXPECT_EQ(iterations, 3) << text;
    // Legality of the chosen move is tested on a separate engine set to the same position.
    auto engine = makeEngine("r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b");
    EXPECT_TRUE(engine->makeMove(mv(best)));

    // Black is not in check but has no move: the red pawn on e9 covers both d9 and e10, the
    // squares the king on d10 could step to.
    EXPECT_EQ(run("position fen 3k5/4P4/9/9/9/9/9/9/9/4K4 b\ngo movetime 10\n"),
              "bestmove (none)\n");
    const std::string book = run("position startpos\ngo movetime 10\n");
    EXPECT_EQ(book.find("info depth"), std::string::npos);  // answered from the book
    // Searching backwards from index 0 can match at the very start alone, so this is a test for a
    // prefix.
    EXPECT_EQ(book.rfind("info string book move ", 0), 0u) << book;
}

TEST_F(UciSessionTest, BookListingAndInfo) {
    const std::string start = run("position startpos\nbook\n");
    // One line is printed for each move, so sixteen newlines mean sixteen book moves.
    EXPECT_EQ(std::count(start.begin(), start.end(), '\n'), 16);
    EXPECT_EQ(start.substr(0, 9), "c4c5 546\n");
    // The whole text is compared, so the order of the moves counts too; they are not sorted by the
    // number beside them.
    EXPECT_EQ(run("position startpos moves h3e3\nbook\n"),
              "h10g8 761\nh8e8 97\nb8e8 1\nb10c8 172\n");
    EXPECT_EQ(run("position startpos moves a1a2\nbook\n"), "no book moves\n");
    // book_length is in bytes, hence the division. Rows with the same lock count as one position,
    // which the set collapses.
    const uint32_t rows = book_length / sizeof(BookRow);
    std::set<uint32_t> locks;
    for (uint32_t i = 0; i < rows; ++i) locks.insert(book[i].lock);
    EXPECT_EQ(run("book info\n"), "book: " + std::to_string(rows) + " rows, " +
                                      std::to_string(locks.size()) + " positions\n");
}

TEST_F(UciSessionTest, MalformedInputIsReportedAndLeavesThePosition) {
    // One move away from the start, so a rejected command that had already reset the board to the
    // start position would be noticed.
    run("position startpos moves h3e3\n");
    const std::string before = fenLine();
    const char* commands[] = {
        "foo", "position", "position startpos h3e3", "position startpos moves h10g8 zz",
        "position startpos moves a1a5",       // through its own pawn
        "position startpos moves e10e9",      // black piece on red's move
        "position startpos moves e1e2 e2e1",  // red's king again on black's move
        "position fen 9/9 w", "position fen", "go perft", "go perft 0", "go perft 99",
        "go depth -1", "go depth 1000", "go movetime abc", "go movetime 99999999999999999999",
        "go mate 0", "go mate 99", "book please", "bench 0", "setoption name Hash value 0",
        "setoption name Hash value 5000", "setoption name Hash value lots",
        "setoption name UCI_Variant value chess", "setoption Hash",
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
        // One error line for each bad command: neither silence nor a second message passes.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << command;
        EXPECT_EQ(fenLine(), before) << command;
    }
    // These are accepted without a word, including stop and ponderhit while no search is running.
    EXPECT_EQ(run("\n   \nstop\nponderhit\nsetoption name UCI_Variant value xiangqi\n"
                  "setoption name Hash value 16\nsetoption name Ponder value true\n"),
              "");
    // An unknown option is ignored with a notice, unlike a bad value for a known option, which is
    // reported as an error above.
    EXPECT_EQ(run("setoption name Clear Hash\n"),
              "info string ignoring unknown option 'Clear Hash'\n");
    // Called directly because run drops the return value; false is the answer to quit.
    EXPECT_FALSE(session.handleLine("quit"));
}

TEST_F(UciSessionTest, ImpossibleBoardsAreNeitherSearchedNorCounted) {
    // Nine cannons a side on full ranks: the capture search alone would run for minutes, and
    // a rank of rooks a side overruns the move list.
    for (const char* fen : {"rnbakabnr/ccccccccc/ccccccccc/ppppppppp/9/9/PPPPPPPPP/CCCCCCCCC/"
                            "CCCCCCCCC/RNBAKABNR w",
                            "RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR w"}) {
        const std::string text = run(std::string("position fen ") + fen + "\n");
        // The wording matters: both boards are well-formed FEN text, so the refusal has to come
        // from the check on the position and not from the parser.
        EXPECT_EQ(text.rfind("info string error: impossible position", 0), 0u) << fen << text;
        // The position stays the last possible one.
        EXPECT_NE(run("go perft 1\n").find("Nodes searched: 44\n"), std::string::npos);
        EXPECT_NE(run("go depth 1\n").find("bestmove "), std::string::npos);
    }
}

TEST_F(UciSessionTest, LimitsWithOddNumbersStillAnswer) {
    // 9223372036854775807 is the largest signed 64-bit value, so adding an increment to such a
    // clock would overflow. Those entries also carry a depth, which ends the search early. At the
    // other end, zero nodes or an empty clock must still yield a move.
    for (const char* go : {"go nodes 0", "go nodes 1", "go depth 2 nodes 9223372036854775807",
                           "go btime 9223372036854775807 binc 9223372036854775807 depth 2",
                           "go wtime 0 btime 0", "go btime 1 binc 0 movestogo 1"}) {
        // Black to move: the b fields are its clock.
        const std::string text = run(std::string("position startpos moves a1a2\n") + go + "\n");
        EXPECT_NE(text.find("bestmove "), std::string::npos) << go << ": " << text;
        // Black has legal moves here, so "(none)" would mean that the limit ended the search
        // before it had chosen one.
        EXPECT_EQ(text.find("bestmove (none)"), std::string::npos) << go;
    }
    // A node limit ends the search inside an iteration.
    const std::string text = run("position startpos moves a1a2\ngo nodes 20000\n");
    // The limit has to take effect before a ninth iteration is reported.
    EXPECT_EQ(text.find("info depth 9"), std::string::npos) << text;
}

TEST_F(UciSessionTest, GoParametersThatGuisSend) {
    // Each case is one run of commands. A null bestMove leaves the choice of move unchecked, for
    // cases where more than one answer is acceptable.
    struct Case {
        const char* lines;
        const char* bestMove;  // the whole last line
        const char* printed;   // somewhere before it, or empty
    };
    const Case cases[] = {
        // Restricted to moves the book does not hold; the first word after them is read.
        {"position startpos\ngo searchmoves a1a2 i1i2 depth 2\n", nullptr, "info depth 2 "},
        // A move asked for alone is still searched, for its score.
        {"position startpos\ngo depth 1 searchmoves a1a2\n", "bestmove a1a2", "info depth 1 "},
        // Illegal and malformed entries: the legal one is searched alone.
        {"position startpos\ngo searchmoves e1e3 a10a9 a1a2 a1a2 depth 1\n", "bestmove a1a2",
         ""},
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
            // Nine is the length of "bestmove ", so the scan starts at the move and stops at the
            // space before a ponder move or at the newline.
            EXPECT_EQ(text.substr(last, text.find_first_of(" \n", last + 9) - last), c.bestMove)
                << c.lines << text;
        }
        // An empty text is found at index 0, so a case that expects nothing in particular passes
        // here.
        EXPECT_NE(text.find(c.printed), std::string::npos) << c.lines << text;
        EXPECT_EQ(text.find("book move"), std::string::npos) << c.lines << text;
    }
    const std::string first = run("position startpos\ngo searchmoves a1a2 i1i2 depth 3\n");
    // Four characters are enough because both allowed moves have that length.
    const std::string best = first.substr(first.rfind("bestmove ") + 9, 4);
    EXPECT_TRUE(best == "a1a2" || best == "i1i2") << first;
    const std::string mate = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 w\ngo mate 2\n");
    // The mate is three plies long, so a search that stops once it has found it reports no depth
    // 4.
    EXPECT_EQ(mate.find("info depth 4"), std::string::npos) << mate;
}

TEST_F(UciSessionTest, MateScoresAreGivenInMoves) {
    // Two rooks mate in two moves, seen at depth 2 through the check extension; the other side
    // to move is mated in two.
    std::string text = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 w\ngo depth 3\n");
    // A mate three plies away scores MATE_SCORE - 3 and is given as two moves: red, black, red.
    // With black to move below, the mate takes four plies and is given as -2, the minus sign
    // marking the side to move as the loser.
    EXPECT_NE(text.find("info depth 2 seldepth 4 score mate 2 "), std::string::npos) << text;
    text = run("position fen 3k5/9/9/9/9/9/9/9/R8/R4K3 b\ngo depth 4\n");
    EXPECT_NE(text.find(" score mate -2 "), std::string::npos) << text;
}

TEST_F(UciSessionTest, HashSizeIsTheCommandLinesOwn) {
    // The last hashfull of a search at depth 7: a 1 MB table fills far sooner than 16 MB.
    auto hashFull = [&](const char* megabytes) {
        run(std::string("setoption name Hash value ") + megabytes + "\n");
        // Both table sizes are searched from the same seed, so the perturbation does not favour
        // one of them.
        std::srand(2);
        const std::string text =
            run("position fen r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b\n"
                "go depth 7\n");
        const size_t at = text.rfind(" hashfull ");
        EXPECT_NE(at, std::string::npos) << text;
        // Ten is the length of " hashfull " with both spaces; stoi stops at the space after the
        // number.
        return std::stoi(text.substr(at + 10));
    };
    const int small = hashFull("1");
    const int standard = hashFull("16");
    // The factor of two leaves room for changes in the search, while a size option that had no
    // effect would give about equal fills.
    EXPECT_GT(small, 2 * standard);
    // The bench counts with the engine's own table whatever the option says.
    auto nodes = [](const std::string& text) {
        // Takes the count and stops before the time, which differs from run to run.
        const size_t start = text.find("Nodes searched: ");
        return text.substr(start, text.find("\nTime") - start);
    };
    run("setoption name Hash value 1\n");
    const std::string withSmall = run("bench 3\n");
    run("setoption name Hash value 16\n");
    EXPECT_EQ(nodes(withSmall), nodes(run("bench 3\n")));
}

TEST_F(UciSessionTest, GarbageNeverCrashes) {
    // The fixed seed makes the same 300 lines come up on every run with the same library, so a
    // crash can be repeated.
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
        // Zero to five words; zero gives an empty line, which the session must also accept.
        const int length = std::rand() % 6;
        for (int j = 0; j < length; ++j) {
            line +=
                std::string(j ? " " : "") + words[std::rand() % (sizeof(words) / sizeof(*words))];
        }
        // Skips the line after its words were drawn, so the filter does not shift the random
        // sequence for later lines.
        if (line.find("go") != std::string::npos) continue;  // searches are tested elsewhere
        // Goes past run, so nothing is checked line by line and positions that happen to be valid
        // carry over. The pile of output is cleared by the run call below.
        session.handleLine(line);
    }
    EXPECT_EQ(run("isready\n"), "readyok\n");
}

TEST_F(UciSessionTest, BenchCountsTheSameNodesEveryRun) {
    auto nodes = [&](const std::string& text) {
        return text.substr(text.find("Nodes searched: "),
                           text.find("\nTime") - text.find("Nodes searched: "));
    };
    run("position startpos moves h3e3\n");
    const std::string before = fenLine();
    const std::string first = nodes(run("bench 3\n"));
    // The second bench starts with whatever the first one left behind, so equal counts show that
    // the result does not depend on it.
    EXPECT_EQ(first, nodes(run("bench 3\n")));
    // The bench searches positions of its own and has to leave the session's position as it was.
    EXPECT_EQ(fenLine(), before);
}

}  // namespace
}  // namespace dedovid
