// The command-line protocol: UCI with xiangqi coordinates, plus perft, board display and book.
#include "apps/engine/uci_session.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/board_check.h"
#include "engine/perft.h"

namespace dedovid {

namespace {

constexpr int MAX_PERFT_DEPTH = 7;
constexpr float NO_TIME_LIMIT = 1.0e9f;
constexpr int DEFAULT_MOVE_TIME_MS = 1000;
constexpr int BENCH_DEPTH = 8;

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

}  // namespace

UciSession::UciSession(std::ostream& out) : out(out), engine(std::make_unique<Engine>()) {
    engine->startup(0, nullptr);
}

void UciSession::run(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        if (!handleLine(line)) return;
    }
}

void UciSession::error(const std::string& message) {
    out << "info string error: " << message << std::endl;
}

bool UciSession::handleLine(const std::string& line) {
    std::istringstream args(line);
    std::string command;
    if (!(args >> command)) return true;
    if (command == "quit") return false;
    if (command == "uci") {
        out << "id name dedovid-engine\nid author the dedovid team\n"
               "option name UCI_Variant type combo default xiangqi var xiangqi\nuciok"
            << std::endl;
    } else if (command == "isready") {
        out << "readyok" << std::endl;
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
        std::string name;
        std::string variant;
        std::string value;
        std::string xiangqi;
        args >> name >> variant >> value >> xiangqi;
        if (name != "name" || variant != "UCI_Variant" || value != "value" ||
            xiangqi != "xiangqi") {
            error("unknown option");
        }
    } else if (command == "stop" || command == "ponderhit") {
        // Searches run to completion before the next command is read; nothing to stop.
    } else {
        error("unknown command '" + command + "'");
    }
    return true;
}

bool UciSession::apply(const Setup& setup, std::string& message) {
    engine->startup(0, setup.standard ? nullptr : setup.fen.cells);
    if (!setup.standard && setup.fen.player == 1) engine->changePlayer();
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
    SearchLimits limits;
    long long moveTime = -1;
    long long ownTime = -1;
    long long increment = 0;
    bool searchLimited = false;  // by depth or nodes
    std::string word;
    while (args >> word) {
        long long value;
        if (word == "infinite") {
            error("go infinite is not supported; use movetime or depth");
            return;
        }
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
        } else if (word == "depth") {
            if (value < 1 || value > MAX_SEARCH_PLY) {
                error("depth must be 1.." + std::to_string(MAX_SEARCH_PLY));
                return;
            }
            limits.maxDepth = static_cast<int>(value);
            searchLimited = true;
        } else if (word == "nodes") {
            limits.maxNodes = static_cast<uint64_t>(value);
            searchLimited = true;
        } else if (word == (engine->player == 0 ? "wtime" : "btime")) {
            ownTime = value;
        } else if (word == (engine->player == 0 ? "winc" : "binc")) {
            increment = value;
        } else if (word != "wtime" && word != "btime" && word != "winc" && word != "binc" &&
                   word != "movestogo") {
            error("unknown go parameter '" + word + "'");
            return;
        }
    }
    // A depth or node limit alone searches without a time limit.
    float seconds = DEFAULT_MOVE_TIME_MS / 1000.0f;
    if (moveTime >= 0) {
        seconds = static_cast<float>(moveTime) / 1000.0f;
    } else if (ownTime >= 0) {
        seconds = static_cast<float>(ownTime / 30 + increment) / 1000.0f;
    } else if (searchLimited) {
        seconds = NO_TIME_LIMIT;
    }
    search(seconds, limits);
}

void UciSession::onIteration(void* context, const IterationReport& report) {
    UciSession& session = *static_cast<UciSession*>(context);
    Engine& engine = *session.engine;
    const long long ms = static_cast<long long>(report.seconds * 1000.0);
    const double seconds = report.seconds > 0 ? report.seconds : 1e-6;
    session.out << "info depth " << report.depth << " score cp " << report.score << " nodes "
                << report.nodes << " nps " << static_cast<long long>(report.nodes / seconds)
                << " time " << ms << " pv";
    if (report.bestMove != 0) {
        session.out << ' ' << moveName(report.bestMove);
        if (engine.makeMove(report.bestMove)) {
            int line[MAX_SEARCH_PLY];
            const int count = engine.getPrincipalVariation(line, MAX_SEARCH_PLY - 1);
            for (int i = 0; i < count; ++i) session.out << ' ' << moveName(line[i]);
            engine.unmakeMove();
        }
    }
    session.out << std::endl;
}

void UciSession::search(float seconds, const SearchLimits& baseLimits) {
    // Boards beyond the starting set are fine for perft, but their capture searches grow past
    // any time budget (eighteen cannons, say); without both kings a search means nothing.
    unsigned char cells[90];
    engine->getBoardData(cells);
    if (!isPossibleBoard(cells)) {
        error(
            "cannot search a board without one king a side or with more pieces of a kind than "
            "a side starts with");
        return;
    }
    SearchLimits limits = baseLimits;
    limits.onIteration = &UciSession::onIteration;
    limits.context = this;
    const int move = engine->isMate() ? 0 : engine->searchMain(seconds, limits);
    out << "bestmove " << (move != 0 ? moveName(move) : "(none)") << std::endl;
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
    std::string message;
    apply(current, message);
}

}  // namespace dedovid
