// The command-line protocol: UCI with xiangqi coordinates, plus perft, board display and book.
#include "apps/engine/uci_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/board_check.h"
#include "engine/perft.h"

namespace dedovid {

namespace {

constexpr int MAX_PERFT_DEPTH = 7;
constexpr float NO_TIME_LIMIT = 1.0e9f;
constexpr int DEFAULT_MOVE_TIME_MS = 1000;
constexpr int BENCH_DEPTH = 8;
// The Hash option in megabytes; the engine's own table is the default size.
constexpr long long DEFAULT_HASH_MB = static_cast<long long>(HASH_SIZE) * sizeof(HashEntry) >> 20;
constexpr long long MAX_HASH_MB = 4096;
// Deadlines further off than this (about three years) are no deadline: the nanosecond clock
// could not hold them.
constexpr double LONGEST_DEADLINE_MS = 1.0e11;

// Middlegames and endgames for the bench: open files, cannon screens, crossed pawns.
const char* const BENCH_POSITIONS[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w",
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b",
    "2bakab2/9/2n1c1n2/p1p1p1p1p/9/2P3P2/P3c3P/2N1C1N2/9/2BAKAB2 w",
    "3k5/4a4/4ba3/4N4/9/9/9/9/4C4/5K3 w",
    "4kab2/4a4/4b4/p3p3p/2p3p2/9/P1P3P1P/4B4/4A4/2BAK4 w",
};

bool readInt(std::istringstream& args, long long& value) {
    std::string word;
    if (!(args >> word)) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 10);
    return end != word.c_str() && *end == '\0' && errno == 0;
}

int64_t deadlineAfter(std::chrono::steady_clock::time_point start, double ms) {
    if (ms >= LONGEST_DEADLINE_MS) return SearchControl::NO_DEADLINE;
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        start.time_since_epoch() + std::chrono::duration<double, std::milli>(ms));
    return since.count();
}

// "cp N", or "mate N" in moves (negative when the side to move is mated) for a mate score.
std::string scoreText(int score) {
    if (score > BANNED_SCORE) return "mate " + std::to_string((MATE_SCORE - score + 1) / 2);
    if (score < -BANNED_SCORE) return "mate " + std::to_string(-((MATE_SCORE + score) / 2));
    return "cp " + std::to_string(score);
}

}  // namespace

UciSession::UciSession(std::ostream& out) : out(out), engine(std::make_unique<Engine>()) {
    engine->startup(0, nullptr);
}

UciSession::~UciSession() {
    stopSearch();
}

void UciSession::run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (!handleLine(line)) return;
    }
    endOfInput();
}

void UciSession::endOfInput() {
    bool held;
    {
        std::lock_guard<std::mutex> lock(holdMutex);
        held = holdBestMove;
    }
    if (held) {
        stopSearch();
    } else {
        waitForSearch();
    }
}

void UciSession::waitForSearch() {
    if (searcher.joinable()) searcher.join();
}

void UciSession::say(const std::string& text) {
    std::lock_guard<std::mutex> lock(outputMutex);
    out << text << std::flush;
}

void UciSession::error(const std::string& message) {
    say("info string error: " + message + "\n");
}

bool UciSession::handleLine(const std::string& line) {
    std::istringstream args(line);
    std::string command;
    if (!(args >> command)) return true;
    // What may come while a search runs; everything else ends the search first.
    if (command == "isready") {
        say("readyok\n");
        return true;
    }
    if (command == "ponderhit") {
        onPonderHit();
        return true;
    }
    stopSearch();
    if (command == "quit") return false;
    if (command == "uci") {
        say("id name dedovid-engine\nid author the dedovid team\n"
            "option name UCI_Variant type combo default xiangqi var xiangqi\n"
            "option name Hash type spin default " +
            std::to_string(DEFAULT_HASH_MB) + " min 1 max " + std::to_string(MAX_HASH_MB) +
            "\noption name Ponder type check default false\nuciok\n");
    } else if (command == "ucinewgame") {
        current = Setup();
        std::string ignored;
        apply(current, ignored);
    } else if (command == "position") {
        onPosition(args);
    } else if (command == "go") {
        onGo(args);
    } else if (command == "d") {
        showBoard();
    } else if (command == "book") {
        onBook(args);
    } else if (command == "bench") {
        long long depth = BENCH_DEPTH;
        if (!(args >> std::ws).eof() && (!readInt(args, depth) || depth < 1 || depth > 20)) {
            error("bench depth must be 1..20");
        } else {
            bench(static_cast<int>(depth));
        }
    } else if (command == "setoption") {
        onSetOption(args);
    } else if (command != "stop") {
        error("unknown command '" + command + "'");
    }
    return true;
}

void UciSession::onSetOption(std::istringstream& args) {
    std::string word;
    args >> word;
    if (word != "name") {
        error("setoption needs a name");
        return;
    }
    std::string name;
    while (args >> word && word != "value") name += (name.empty() ? "" : " ") + word;
    std::string value;
    while (args >> word) value += (value.empty() ? "" : " ") + word;
    if (name == "UCI_Variant") {
        if (value != "xiangqi") error("the only variant is xiangqi");
    } else if (name == "Hash") {
        std::istringstream number(value);
        long long megabytes = 0;
        if (!readInt(number, megabytes) || megabytes < 1 || megabytes > MAX_HASH_MB) {
            error("Hash must be 1.." + std::to_string(MAX_HASH_MB) + " MB");
            return;
        }
        // The largest power of two of slots that fits, as the bucket index needs.
        uint64_t slots = 2;
        while (slots * 2 * sizeof(HashEntry) <= static_cast<uint64_t>(megabytes) << 20) slots *= 2;
        if (slots == static_cast<uint64_t>(HASH_SIZE)) {
            engine->useHashTable(nullptr, 0);
            hashTable.reset();
            return;
        }
        std::unique_ptr<HashEntry[]> table(new (std::nothrow) HashEntry[slots]());
        if (table == nullptr) {
            error("no memory for a " + std::to_string(megabytes) + " MB table");
            return;
        }
        engine->useHashTable(table.get(), static_cast<uint32_t>(slots));
        hashTable = std::move(table);
        hashTableSlots = slots;
    } else if (name != "Ponder") {
        say("info string ignoring unknown option '" + name + "'\n");
    }
}

bool UciSession::apply(const Setup& setup, std::string& message) {
    engine->startup(0, setup.standard ? nullptr : setup.fen.cells);
    if (!setup.standard) {
        if (setup.fen.player == 1) engine->changePlayer();
        if (!isPossibleBoard(setup.fen.cells)) {
            message =
                "impossible position: each side needs one king and no more pieces of a kind "
                "than it starts with";
            return false;
        }
        // Then no legal move can ever take a king.
        engine->changeSide();
        const bool opponentInCheck = engine->checked();
        engine->changeSide();
        if (opponentInCheck) {
            message = "impossible position: the side not to move is in check";
            return false;
        }
    }
    for (int move : setup.moves) {
        const int source = moveSource(move);
        const int destination = moveDestination(move);
        const int result = engine->move(engine->columnOf(source), engine->rowOf(source),
                                        engine->columnOf(destination), engine->rowOf(destination));
        if (result != Engine::MOVE_OK) {
            message = "illegal move " + moveName(move);
            return false;
        }
    }
    return true;
}

void UciSession::onPosition(std::istringstream& args) {
    Setup setup;
    std::string word;
    args >> word;
    if (word == "startpos") {
        args >> word;
    } else if (word == "fen") {
        std::string fen;
        while (args >> word && word != "moves") fen += word + " ";
        std::string message;
        if (!parseFen(fen, setup.fen, message)) {
            error(message);
            return;
        }
        setup.standard = false;
    } else {
        error("position needs startpos or fen");
        return;
    }
    if (!args.fail()) {
        if (word != "moves") {
            error("expected moves after the position");
            return;
        }
        while (args >> word) {
            const int move = parseMove(word);
            if (move == 0) {
                error("malformed move '" + word + "'");
                return;
            }
            setup.moves.push_back(move);
        }
    }
    std::string message;
    if (!apply(setup, message)) {
        error(message);
        apply(current, message);
        return;
    }
    current = setup;
}

void UciSession::onGo(std::istringstream& args) {
    const auto start = std::chrono::steady_clock::now();
    SearchLimits limits;
    long long moveTime = -1;
    GameClock clock{-1, 0, 0};
    bool searchLimited = false;  // by depth or nodes
    bool goInfinite = false;
    bool goPonder = false;
    std::vector<int> requested;  // go searchmoves
    std::string word;
    for (bool more = static_cast<bool>(args >> word); more;
         more = static_cast<bool>(args >> word)) {
        if (word == "searchmoves") {
            // Its moves run up to the next word that is no move, which is read as a parameter.
            while ((more = static_cast<bool>(args >> word)) && parseMove(word) != 0) {
                requested.push_back(parseMove(word));
            }
            if (!more) break;
        }
        if (word == "infinite") {
            goInfinite = true;
            continue;
        }
        if (word == "ponder") {
            goPonder = true;
            continue;
        }
        const bool numbered = word == "perft" || word == "movetime" || word == "depth" ||
                              word == "nodes" || word == "mate" || word == "movestogo" ||
                              word == "wtime" || word == "btime" || word == "winc" ||
                              word == "binc";
        // GUIs send parameters of their own; the search must still answer.
        if (!numbered) {
            say("info string ignoring unknown go parameter '" + word + "'\n");
            continue;
        }
        long long value;
        if (!readInt(args, value) || value < 0) {
            error("go " + word + " needs a number");
            return;
        }
        if (word == "perft") {
            if (value < 1 || value > MAX_PERFT_DEPTH) {
                error("perft depth must be 1.." + std::to_string(MAX_PERFT_DEPTH));
                return;
            }
            perft(static_cast<int>(value));
            return;
        } else if (word == "movetime") {
            moveTime = value;
        } else if (word == "depth" || word == "mate") {
            // A mate in N moves lies within 2N - 1 plies.
            const long long depth = word == "depth" ? value : 2 * value - 1;
            if (depth < 1 || depth > MAX_SEARCH_PLY) {
                error(word + " must be 1.." +
                      std::to_string(word == "depth" ? MAX_SEARCH_PLY : (MAX_SEARCH_PLY + 1) / 2));
                return;
            }
            limits.maxDepth = std::min(limits.maxDepth, static_cast<int>(depth));
            searchLimited = true;
        } else if (word == "nodes") {
            limits.maxNodes = static_cast<uint64_t>(value);
            searchLimited = true;
        } else if (word == "movestogo") {
            clock.movesToGo = static_cast<double>(value);
        } else if (word == (engine->player == 0 ? "wtime" : "btime")) {
            clock.time = static_cast<double>(value);
        } else if (word == (engine->player == 0 ? "winc" : "binc")) {
            clock.increment = static_cast<double>(value);
        }
    }
    rootMoves.clear();
    if (!requested.empty()) {
        int moves[MOVE_LIST_CAPACITY];
        const int count = engine->generateMoves(moves, false);
        for (int move : requested) {
            if (std::find(moves, moves + count, move) == moves + count ||
                std::find(rootMoves.begin(), rootMoves.end(), move) != rootMoves.end() ||
                !engine->makeMove(move)) {
                continue;
            }
            engine->unmakeMove();
            rootMoves.push_back(move);
        }
        if (rootMoves.empty()) say("info string no legal move in searchmoves; searching all\n");
    }
    limits.rootMoves = rootMoves.data();
    limits.rootMoveCount = static_cast<int>(rootMoves.size());
    limits.useBook = rootMoves.empty();

    // A depth or node limit alone, infinite and ponder search without a time limit; a pondering
    // search takes its time from ponderhit on.
    bool timed = true;
    MoveTime time{DEFAULT_MOVE_TIME_MS, DEFAULT_MOVE_TIME_MS};
    if (moveTime >= 0) {
        time = MoveTime{static_cast<double>(moveTime), static_cast<double>(moveTime)};
    } else if (clock.time >= 0) {
        time = planMoveTime(clock);
    } else if (searchLimited || goInfinite) {
        timed = false;
    }
    control.stop = false;
    const bool timedNow = timed && !goInfinite && !goPonder;
    control.softDeadline = timedNow ? deadlineAfter(start, time.soft) : SearchControl::NO_DEADLINE;
    control.hardDeadline = timedNow ? deadlineAfter(start, time.hard) : SearchControl::NO_DEADLINE;
    infinite = goInfinite;
    pondering = goPonder;
    ponderTimed = goPonder && timed && !goInfinite;
    ponderTime = time;
    holdBestMove = goInfinite || goPonder;
    searchStart = start;
    iterations = 0;
    limits.control = &control;
    limits.onIteration = &UciSession::onIteration;
    limits.context = this;
    searcher = std::thread(&UciSession::searchAndAnswer, this, limits);
}

void UciSession::onPonderHit() {
    if (!searcher.joinable() || !pondering) return;
    pondering = false;
    if (ponderTimed) {
        const auto now = std::chrono::steady_clock::now();
        control.softDeadline = deadlineAfter(now, ponderTime.soft);
        control.hardDeadline = deadlineAfter(now, ponderTime.hard);
    }
    if (infinite) return;
    {
        std::lock_guard<std::mutex> lock(holdMutex);
        holdBestMove = false;
    }
    holdReleased.notify_all();
}

void UciSession::stopSearch() {
    if (!searcher.joinable()) return;
    control.stop = true;
    {
        std::lock_guard<std::mutex> lock(holdMutex);
        holdBestMove = false;
    }
    holdReleased.notify_all();
    searcher.join();
    pondering = false;
}

void UciSession::onIteration(void* context, const IterationReport& report) {
    UciSession& session = *static_cast<UciSession*>(context);
    Engine& engine = *session.engine;
    ++session.iterations;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - session.searchStart)
            .count();
    std::ostringstream line;
    line << "info depth " << report.depth << " seldepth " << report.selDepth << " score "
         << scoreText(report.score) << " nodes " << report.nodes << " nps "
         << static_cast<long long>(report.nodes / std::max(seconds, 1e-6)) << " hashfull "
         << engine.getHashFull() << " time " << static_cast<long long>(seconds * 1000) << " pv";
    if (report.bestMove != 0) {
        line << ' ' << moveName(report.bestMove);
        if (engine.makeMove(report.bestMove)) {
            int moves[MAX_SEARCH_PLY];
            const int count = engine.getPrincipalVariation(moves, MAX_SEARCH_PLY - 1);
            for (int i = 0; i < count; ++i) line << ' ' << moveName(moves[i]);
            engine.unmakeMove();
        }
    }
    line << '\n';
    session.say(line.str());
}

void UciSession::searchAndAnswer(SearchLimits limits) {
    int move = 0;
    if (!engine->isMate()) {
        BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
        const int count =
            limits.useBook ? engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT) : 0;
        move = engine->searchMain(NO_TIME_LIMIT, limits);
        const bool fromBook = iterations == 0 && std::any_of(candidates, candidates + count,
                                                             [move](const BookCandidate& c) {
                                                                 return c.move == move;
                                                             });
        if (fromBook) say("info string book move " + moveName(move) + "\n");
    }
    // The move the search expects in answer, for a GUI that ponders.
    int reply = 0;
    if (move != 0 && engine->makeMove(move)) {
        engine->getPrincipalVariation(&reply, 1);
        engine->unmakeMove();
    }
    {
        std::unique_lock<std::mutex> lock(holdMutex);
        holdReleased.wait(lock, [this] { return !holdBestMove; });
    }
    say("bestmove " + (move != 0 ? moveName(move) : std::string("(none)")) +
        (reply != 0 ? " ponder " + moveName(reply) : std::string()) + "\n");
}

void UciSession::perft(int depth) {
    std::vector<PerftCount> counts;
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
    const uint64_t total = perftParallel(*engine, depth, threads, &counts);
    for (const PerftCount& count : counts) {
        out << moveName(count.move) << ": " << count.count << '\n';
    }
    out << "\nNodes searched: " << total << std::endl;
}

void UciSession::showBoard() {
    out << "\n";
    for (int rank = 3; rank <= 12; ++rank) {
        const int number = 13 - rank;
        out << (number < 10 ? " " : "") << number << "  ";
        for (int file = 3; file <= 11; ++file) {
            const int piece = engine->board[squareAt(rank, file)];
            out << (piece == 0 ? '.' : pieceLetter(piece)) << (file < 11 ? " " : "\n");
        }
    }
    out << "\n    a b c d e f g h i\n\n";
    out << "Fen: " << writeFen(*engine) << '\n';
    out << "Zobrist: " << engine->posKey.key << ' ' << engine->posKey.lockA << ' '
        << engine->posKey.lockB << std::endl;
}

void UciSession::onBook(std::istringstream& args) {
    std::string word;
    if (args >> word) {
        if (word != "info") {
            error("book takes nothing or info");
            return;
        }
        const uint32_t rows = book_length / sizeof(BookRow);
        std::set<uint32_t> locks;
        for (uint32_t i = 0; i < rows; ++i) locks.insert(book[i].lock);
        out << "book: " << rows << " rows, " << locks.size() << " positions" << std::endl;
        return;
    }
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    const int count = engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
    if (count == 0) out << "no book moves\n";
    for (int i = 0; i < count; ++i) {
        out << moveName(candidates[i].move) << ' ' << candidates[i].weight << '\n';
    }
    out << std::flush;
}

void UciSession::bench(int depth) {
    // The count must not depend on the Hash option.
    engine->useHashTable(nullptr, 0);
    std::srand(1);
    uint64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const char* text : BENCH_POSITIONS) {
        Setup setup;
        std::string message;
        setup.standard = false;
        if (!parseFen(text, setup.fen, message) || !apply(setup, message)) {
            error(message);
            continue;
        }
        SearchLimits limits;
        limits.maxDepth = depth;
        limits.useBook = false;
        engine->searchMain(NO_TIME_LIMIT, limits);
        out << "position " << text << ": " << engine->nodes << " nodes, bestmove "
            << (engine->bestMove != 0 ? moveName(engine->bestMove) : "(none)") << '\n';
        total += engine->nodes;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "\nNodes searched: " << total << "\nTime: " << static_cast<long long>(seconds * 1000)
        << " ms\nNodes/second: " << static_cast<long long>(total / (seconds > 0 ? seconds : 1e-6))
        << std::endl;
    if (hashTable != nullptr) {
        engine->useHashTable(hashTable.get(), static_cast<uint32_t>(hashTableSlots));
    }
    std::string message;
    apply(current, message);
}

}  // namespace dedovid
