// The command-line protocol: UCI (and UCCI) with xiangqi coordinates, plus perft, board display,
// book and bench.
#include "apps/engine/uci_session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "apps/engine/pgn_file.h"
#include "apps/engine/score_text.h"
#include "engine/perft.h"

namespace dedovid {

namespace {

constexpr int MAX_PERFT_DEPTH = 7;
// Passed to searchMain in place of a time budget, because the deadlines in control do the timing
// and can still be set while the search runs, as onPonderHit does.
constexpr float NO_TIME_LIMIT = 1.0e9f;
// The think time for a go that names no clock, move time, depth, node limit or infinite; it serves
// as soft and hard limit alike.
constexpr int DEFAULT_MOVE_TIME_MS = 1000;
constexpr int BENCH_DEPTH = 8;
// The Hash option in megabytes; the engine's own table is the default size.
constexpr long long DEFAULT_HASH_MB = static_cast<long long>(HASH_SIZE) * sizeof(HashEntry) >> 20;
// 4096 MB is 2^32 bytes, so the slot count of the largest table still fits the 32 bits of
// hashTableSlots.
constexpr long long MAX_HASH_MB = 4096;
// Deadlines further off than this (about three years) are no deadline: the nanosecond clock
// could not hold them.
constexpr double LONGEST_DEADLINE_MS = 1.0e11;
constexpr int MAX_MULTI_PV = 32;
// A single legal move is still searched, for the score a GUI shows, but no deeper than this.
constexpr int SINGLE_MOVE_DEPTH = 6;
// From this far into a search on, each root move is named as it is searched, so that a GUI sees
// the search alive during a long iteration.
constexpr double CURRMOVE_AFTER_SECONDS = 1.0;
const char* const NO_POSITION = "no position: the last position command was refused";

// Middlegames and endgames for the bench: open files, cannon screens, crossed pawns.
const char* const BENCH_POSITIONS[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w",
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b",
    "2bakab2/9/2n1c1n2/p1p1p1p1p/9/2P3P2/P3c3P/2N1C1N2/9/2BAKAB2 w",
    "3k5/4a4/4ba3/4N4/9/9/9/9/4C4/5K3 w",
    "4kab2/4a4/4b4/p3p3p/2p3p2/9/P1P3P1P/4B4/4A4/2BAK4 w",
};

// Takes one whole word as a signed decimal number: "12" reads, while "12x", a missing word or a
// value beyond long long returns false. The range is the caller's to check, and value may have
// been written even on failure. Words after the first are left unread in the stream.
bool readInt(std::istringstream& args, long long& value) {
    std::string word;
    if (!(args >> word)) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 10);
    return end != word.c_str() && *end == '\0' && errno == 0;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives a point on the steady clock in nanoseconds since its epoch, the form the deadlines in
// control take. The start is passed in so that time already spent since the go was read counts
// against the limit.
int64_t deadlineAfter(std::chrono::steady_clock::time_point start, double ms) {
    if (ms >= LONGEST_DEADLINE_MS) return SearchControl::NO_DEADLINE;
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        start.time_since_epoch() + std::chrono::duration<double, std::milli>(ms));
    return since.count();
}

}  // namespace

// The stream is held by reference and must outlive the session, since the search thread may write
// to it until the destructor has joined it.
UciSession::UciSession(std::ostream& out) : out(out), engine(std::make_unique<Engine>()) {
    engine->startup(0, nullptr);
}

// A std::thread destroyed while joinable ends the program, and the searcher works on this object's
// engine, so it is joined before any member goes away.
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

// When input ends, a search that will finish by itself is left to print its answer, so piping in
// "go depth 10" gives a bestmove. An infinite or pondering search waits for a stop or ponderhit
// that can no longer arrive, so it is stopped here.
void UciSession::endOfInput() {
    bool held;
    {
        // The lock covers just the read: stopSearch takes the same mutex, and holding it across
        // that call would deadlock.
        std::lock_guard<std::mutex> lock(holdMutex);
        held = holdBestMove;
    }
    if (held) {
        stopSearch();
    } else {
        waitForSearch();
    }
}

// Joins without setting control.stop, so the search runs to its own limit. After the join the
// thread is no longer joinable, and a second call does nothing.
void UciSession::waitForSearch() {
    if (searcher.joinable()) searcher.join();
}

// The input thread and the search thread both write, so the lock keeps each text whole. An answer
// of several lines must go out in one call, or the other thread's output could land inside it. The
// flush is needed because a GUI reads through a pipe, which would otherwise be buffered.
void UciSession::say(const std::string& text) {
    std::lock_guard<std::mutex> lock(outputMutex);
    out << text << std::flush;
}

void UciSession::error(const std::string& message) {
    say("info string error: " + message + "\n");
}

// Returns false for quit alone; blank lines and unknown commands keep the session going. The
// handlers called after stopSearch run with no search thread alive, so they change the engine, the
// options and the root moves without locks. A new command that is to work during a search has to
// be handled before that call and may not rely on this.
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
    // Joins the search before any handler runs, so the bestmove of the old search is printed
    // before whatever this command prints. It is also all that "stop" needs, which is why that
    // word appears below just to be kept from the unknown commands.
    stopSearch();
    if (command == "quit") {
        if (dialect == Dialect::Ucci) say("bye\n");
        return false;
    }
    if (command == "uci" || command == "ucci") {
        onUci(command == "ucci");
    } else if (command == "ucinewgame") {
        newGame();
    } else if (command == "position") {
        onPosition(args);
    } else if (command == "go") {
        std::vector<std::string> words;
        for (std::string word; args >> word;) words.push_back(word);
        onGo(words);
    } else if (command == "banmoves") {
        // Each banmoves replaces the earlier list, and position and a new game clear it, so it has
        // to come after position and before go. Legality is not checked here; chooseRootMoves
        // compares the bans with the legal moves.
        bannedMoves.clear();
        for (std::string word; args >> word;) {
            const int move = parseMove(word, ranks);
            if (move == 0) {
                error("malformed move '" + word + "'");
                // One bad word drops the whole list, so that go never obeys half of a ban.
                bannedMoves.clear();
                break;
            }
            bannedMoves.push_back(move);
        }
    } else if (command == "d") {
        showBoard();
    } else if (command == "book") {
        onBook(args);
    } else if (command == "savepgn") {
        onSavePgn(args);
    } else if (command == "bench") {
        long long depth = BENCH_DEPTH;
        // The end of the line is tested first because readInt returns false for a missing number
        // as well as for a malformed one: "bench" alone keeps the default depth, "bench x" is an
        // error.
        if (!(args >> std::ws).eof() && (!readInt(args, depth) || depth < 1 || depth > 20)) {
            error("bench depth must be 1..20");
        } else {
            // Runs on the search thread so that the input loop stays free to read a stop.
            startThread([this, depth] { bench(static_cast<int>(depth)); });
        }
    } else if (command == "setoption") {
        onSetOption(args);
    } else if (command != "stop") {
        error("unknown command '" + command + "'");
    }
    return true;
}

// The dialect chosen here stays in force for later commands: it decides the form of setoption, the
// info lines and the answer when there is no move. The UCI branch leaves ranks alone, so an
// earlier Ranks setting survives the handshake.
void UciSession::onUci(bool ucciHandshake) {
    const std::string id = "id name dedovid-engine\nid author the dedovid team\n";
    const std::string hash = std::to_string(DEFAULT_HASH_MB);
    const std::string maxHash = std::to_string(MAX_HASH_MB);
    if (ucciHandshake) {
        // UCCI counts ranks from 0 and has no option for it.
        dialect = Dialect::Ucci;
        ranks = Ranks::ZeroToNine;
        say(id + "option usebook type check default true\noption hashsize type spin min 1 max " +
            maxHash + " default " + hash + "\nucciok\n");
        return;
    }
    dialect = Dialect::Uci;
    say(id + "option name UCI_Variant type combo default xiangqi var xiangqi\n" +
        "option name Hash type spin default " + hash + " min 1 max " + maxHash + "\n" +
        "option name Ponder type check default false\n" +
        "option name OwnBook type check default true\n" +
        "option name MultiPV type spin default 1 min 1 max " + std::to_string(MAX_MULTI_PV) + "\n" +
        "option name UCI_LimitStrength type check default false\n" +
        "option name UCI_Elo type spin default " + std::to_string(FULL_STRENGTH.elo) + " min " +
        std::to_string(LEVELS[0].elo) + " max " + std::to_string(FULL_STRENGTH.elo) + "\n" +
        "option name Ranks type combo default 0-9 var 0-9 var 1-10\nuciok\n");
}

// Puts the game back to the standard start and empties the hash table, but keeps the options. It
// also lifts the refusal left by a bad position command, so a go straight after it is answered.
void UciSession::newGame() {
    current = PositionSetup();
    std::string ignored;
    apply(current, ignored);
    positionRefused = false;
    bannedMoves.clear();
    // A fresh table from the system costs nothing until it is used; clearing 4 GB would take
    // seconds.
    if (hashTable != nullptr) {
        resizeHash(hashTableSlots);
    } else {
        engine->clearHashTable();
    }
}

void UciSession::onSetOption(std::istringstream& args) {
    std::string word;
    std::string name;
    std::string value;
    args >> word;
    // In UCCI the option's name comes first, without the word "name"; a line that does have it is
    // read in the UCI form below even in this dialect.
    if (dialect == Dialect::Ucci && word != "name") {
        // setoption NAME [VALUE]
        name = word;
        args >> value;
        // UCCI announces a new game as an option, where UCI has a command of its own.
        if (name == "newgame") {
            newGame();
            return;
        }
        // The two UCCI names are turned into their UCI counterparts, so one chain of checks below
        // serves both dialects.
        if (name == "usebook") name = "OwnBook";
        if (name == "hashsize") name = "Hash";
    } else {
        if (word != "name") {
            error("setoption needs a name");
            return;
        }
        while (args >> word && word != "value") name += (name.empty() ? "" : " ") + word;
        while (args >> word) value += (value.empty() ? "" : " ") + word;
    }
    // Option names match in any case, but values are compared as written: "ownbook" is found,
    // "True" is refused.
    const std::string option = lowerCase(name);
    if (option == "uci_variant") {
        if (value != "xiangqi") error("the only variant is xiangqi");
    } else if (option == "hash") {
        onHash(value);
    } else if (option == "ownbook") {
        if (value != "true" && value != "false") {
            error("OwnBook is true or false");
            return;
        }
        ownBook = value == "true";
    } else if (option == "multipv") {
        std::istringstream number(value);
        long long lines = 0;
        if (!readInt(number, lines) || lines < 1 || lines > MAX_MULTI_PV) {
            error("MultiPV must be 1.." + std::to_string(MAX_MULTI_PV));
            return;
        }
        multiPv = static_cast<int>(lines);
    } else if (option == "uci_limitstrength") {
        if (value != "true" && value != "false") {
            error("UCI_LimitStrength is true or false");
            return;
        }
        limitStrength = value == "true";
    } else if (option == "uci_elo") {
        std::istringstream number(value);
        long long given = 0;
        if (!readInt(number, given)) {
            error("UCI_Elo needs a number");
            return;
        }
        // The number is clamped while still a long long, so a huge one cannot wrap in the
        // conversion to int. It is stored whether or not UCI_LimitStrength is on, and onGo uses it
        // just when it is.
        elo = static_cast<int>(
            std::min<long long>(std::max<long long>(given, LEVELS[0].elo), FULL_STRENGTH.elo));
        say("info string UCI_Elo " + std::to_string(elo) + " plays the level of " +
            std::to_string(eloLevel().elo) + "\n");
    } else if (option == "ranks") {
        if (value != "0-9" && value != "1-10") {
            error("Ranks is 0-9 or 1-10");
            return;
        }
        // Changes how coordinates are read and written from now on. Moves already held, in the
        // game or among the bans, are stored as engine moves and keep their meaning.
        ranks = value == "0-9" ? Ranks::ZeroToNine : Ranks::OneToTen;
    } else if (option != "ponder") {
        say("info string ignoring unknown option '" + name + "'\n");
    }
}

// Rounds the size down to a power of two. If an entry took 16 bytes, 100 MB would hold 6,553,600
// of them, and the loop would stop at 4,194,304 slots, or 64 MB, since doubling again would need
// 128 MB. A value out of range leaves the present table in place.
void UciSession::onHash(const std::string& value) {
    std::istringstream number(value);
    long long megabytes = 0;
    if (!readInt(number, megabytes) || megabytes < 1 || megabytes > MAX_HASH_MB) {
        error("Hash must be 1.." + std::to_string(MAX_HASH_MB) + " MB");
        return;
    }
    // The largest power of two of slots that fits, as the bucket index needs.
    uint64_t slots = 2;
    while (slots * 2 * sizeof(HashEntry) <= static_cast<uint64_t>(megabytes) << 20) slots *= 2;
    resizeHash(slots);
}

// Replaces the table with an empty one of this many slots; the contents are not carried over. For
// the default size the engine's own table is used and hashTable stays null, which is how newGame
// and bench tell the two cases apart.
void UciSession::resizeHash(uint64_t slots) {
    // The engine has to let go of the old table before reset frees it. Freeing before allocating
    // also means two large tables are never held at once.
    engine->useHashTable(nullptr, 0);
    hashTable.reset();
    if (slots == static_cast<uint64_t>(HASH_SIZE)) {
        engine->clearHashTable();
        return;
    }
    // Zero pages from the system: nothing is written here, so isready is answered at once.
    HashEntry* table = static_cast<HashEntry*>(std::calloc(slots, sizeof(HashEntry)));
    // Without the memory the session goes on with the engine's own table, cleared because it may
    // hold entries from before the option was set.
    if (table == nullptr) {
        error("no memory for a table of " + std::to_string(slots) + " slots");
        engine->clearHashTable();
        return;
    }
    hashTable.reset(table);
    hashTableSlots = static_cast<uint32_t>(slots);
    engine->useHashTable(table, hashTableSlots);
}

// A position becomes current only when it has been both read and applied. After a refusal go
// reports that there is no position instead of answering for the wrong one, while d, book and
// savepgn still work on the last accepted game.
void UciSession::onPosition(std::istringstream& args) {
    bannedMoves.clear();
    // Until a position is accepted, go has no position to answer for.
    positionRefused = true;
    std::string words;
    // Takes the rest of the line in one piece, since it may be a file path containing spaces.
    std::getline(args >> std::ws, words);
    PositionSetup setup;
    std::string message;
    if (!readPositionLine(words, ranks, setup, message)) {
        error(message);
        return;
    }
    if (!apply(setup, message)) {
        error(message);
        // The moves before the faulty one may already have been played, so the engine is set back
        // to match current. positionRefused stays true all the same.
        apply(current, message);
        return;
    }
    current = setup;
    positionRefused = false;
}

// Picks the highest level not above the set Elo: with levels at 1000, 1400 and 1800, an Elo of
// 1500 plays 1400. The first level is the fallback when none is low enough; the others may stand
// in any order.
const Level& UciSession::eloLevel() const {
    const Level* chosen = &LEVELS[0];
    for (const Level& level : LEVELS) {
        if (level.elo <= elo && level.elo > chosen->elo) chosen = &level;
    }
    return *chosen;
}

// Narrows the legal moves to those in named, then takes out the banned ones. An empty result means
// no restriction, or no legal move at all. A lone legal move is still returned as a list of one,
// which onGo recognises by its size to cap the depth.
std::vector<int> UciSession::chooseRootMoves(const std::vector<int>& named) {
    std::vector<int> legal;
    int moves[MOVE_LIST_CAPACITY];
    const int count = engine->generateMoves(moves, false);
    for (int i = 0; i < count; ++i) {
        // The generated list can hold moves that makeMove refuses, so each is tried on the board;
        // unmakeMove is called just for those that were made.
        if (engine->makeMove(moves[i])) {
            engine->unmakeMove();
            legal.push_back(moves[i]);
        }
    }
    std::vector<int> chosen;
    // Duplicates are dropped because the result is later compared with the legal moves by size:
    // with three legal moves, "a a b" would otherwise count as all three and lift the restriction.
    for (int move : named) {
        if (std::find(legal.begin(), legal.end(), move) != legal.end() &&
            std::find(chosen.begin(), chosen.end(), move) == chosen.end()) {
            chosen.push_back(move);
        }
    }
    if (!named.empty() && chosen.empty()) {
        say("info string no legal move in searchmoves; searching all\n");
    }
    if (chosen.empty()) chosen = legal;
    std::vector<int> allowed;
    for (int move : chosen) {
        if (std::find(bannedMoves.begin(), bannedMoves.end(), move) == bannedMoves.end()) {
            allowed.push_back(move);
        }
    }
    if (allowed.empty() && !chosen.empty()) {
        say("info string every move is banned; the bans are ignored\n");
        // Falls back to the moves before the bans, so a searchmoves restriction still holds.
        allowed = chosen;
    }
    // Every legal move: the search's own root, with the book.
    if (allowed.size() == legal.size() && legal.size() > 1) return {};
    return allowed;
}

// Turns a go into limits, deadlines and hold flags, then starts the thread that searches and
// answers. All shared state is written before the thread starts; afterwards only onPonderHit and
// stopSearch change it from the input side.
void UciSession::onGo(const std::vector<std::string>& words) {
    // Taken before anything else, so that parsing and choosing root moves count against the time
    // limit.
    const auto start = std::chrono::steady_clock::now();
    const GoCommand go = parseGo(words, engine->player, dialect, ranks);
    std::string notes;
    for (const std::string& note : go.notes) notes += "info string " + note + "\n";
    if (!notes.empty()) say(notes);
    control.softDeadline = SearchControl::NO_DEADLINE;
    control.hardDeadline = SearchControl::NO_DEADLINE;
    if (go.perftDepth != 0) {
        if (go.perftDepth < 1 || go.perftDepth > MAX_PERFT_DEPTH) {
            error("perft depth must be 1.." + std::to_string(MAX_PERFT_DEPTH));
        } else if (positionRefused) {
            error(NO_POSITION);
        } else {
            const int depth = static_cast<int>(go.perftDepth);
            startThread([this, depth] { perft(depth); });
        }
        return;
    }
    // A limited strength plays a level of the game on the GUI's clock, within the go's limits.
    SearchLimits limits = limitStrength ? levelSearchLimits(eloLevel(), 0, false) : SearchLimits();
    // Limits combine by taking the smaller: a level capped at depth 4 stays at 4 under "go depth
    // 10", and "go depth 2" brings it down to 2.
    if (go.maxDepth > 0) limits.maxDepth = std::min(limits.maxDepth, go.maxDepth);
    limits.maxNodes = std::min(limits.maxNodes, go.maxNodes);
    // With no accepted position no moves are generated, but the thread is started all the same and
    // gives the GUI its answer of no move.
    rootMoves = positionRefused ? std::vector<int>() : chooseRootMoves(go.searchMoves);
    // A move named in searchmoves is searched to the full depth asked for, even if it is the only
    // one.
    if (rootMoves.size() == 1 && go.searchMoves.empty()) {
        limits.maxDepth = std::min(limits.maxDepth, SINGLE_MOVE_DEPTH);
    }
    // The limits carry a pointer into the member, not a copy, so rootMoves must not change while
    // the search runs; stopSearch comes before the next go for this reason.
    limits.rootMoves = rootMoves.data();
    limits.rootMoveCount = static_cast<int>(rootMoves.size());
    // Several lines are for analysis: the book gives none.
    limits.useBook = ownBook && rootMoves.empty() && multiPv == 1;
    limits.multiPv = multiPv;
    limits.keepHash = true;

    // A depth or node limit alone, infinite and ponder search without a time limit; a pondering
    // search takes its time from ponderhit on.
    bool timed = true;
    MoveTime time{DEFAULT_MOVE_TIME_MS, DEFAULT_MOVE_TIME_MS};
    // A negative value means the word was not given. A fixed move time goes before the clock, and
    // the clock before the untimed cases, so a go with both clock and depth is bound by both.
    if (go.moveTimeMs >= 0) {
        time = MoveTime{go.moveTimeMs, go.moveTimeMs};
    } else if (go.clock.time >= 0) {
        // With 60 s left, no increment and no move count, 1200 ms are reserved and 58,800 shared
        // over 30 moves: soft is 1960 ms, and hard is 3/31 of 58,800, about 5690 ms.
        time = planMoveTime(go.clock);
    } else if (go.maxDepth > 0 || go.maxNodes != UINT64_MAX || go.infinite) {
        timed = false;
    }
    const bool timedNow = timed && !go.infinite && !go.ponder;
    control.softDeadline = timedNow ? deadlineAfter(start, time.soft) : SearchControl::NO_DEADLINE;
    control.hardDeadline = timedNow ? deadlineAfter(start, time.hard) : SearchControl::NO_DEADLINE;
    infinite = go.infinite;
    pondering = go.ponder;
    // The time is worked out now but becomes a deadline at ponderhit, when our own clock starts to
    // run.
    ponderTimed = go.ponder && timed && !go.infinite;
    ponderTime = time;
    // A GUI expects no bestmove from an infinite or pondering search until it sends stop or
    // ponderhit, even if the search has finished by itself.
    holdBestMove = go.infinite || go.ponder;
    searchStart = start;
    iterations = 0;
    reportedMove = 0;
    limits.control = &control;
    limits.onIteration = &UciSession::onIteration;
    limits.onRootMove = &UciSession::onRootMove;
    limits.context = this;
    startThread([this, limits] { searchAndAnswer(limits); });
}

// The earlier thread must have been joined, as assigning to a joinable std::thread ends the
// program. stopSearch leaves control.stop set, so it is cleared before the new thread starts, or
// the work would see the old stop and end at once.
template <typename Work>
void UciSession::startThread(Work work) {
    control.stop = false;
    searcher = std::thread(work);
}

// Turns a pondering search into a normal one without restarting it. Its deadlines count from now,
// so the time spent pondering is not charged. If the search is already done, releasing the hold
// lets its bestmove out at once. Without a pondering search the command is ignored.
void UciSession::onPonderHit() {
    if (!searcher.joinable() || !pondering) return;
    pondering = false;
    if (ponderTimed) {
        const auto now = std::chrono::steady_clock::now();
        control.softDeadline = deadlineAfter(now, ponderTime.soft);
        control.hardDeadline = deadlineAfter(now, ponderTime.hard);
    }
    // A go with both ponder and infinite still waits for stop.
    if (infinite) return;
    {
        // Changing the flag under the mutex keeps the wake-up from falling between the waiter's
        // check and its sleep, where it would be lost.
        std::lock_guard<std::mutex> lock(holdMutex);
        holdBestMove = false;
    }
    holdReleased.notify_all();
}

// Returns when the thread has ended, so a stopped search has printed its bestmove by then. Both
// signals are needed: control.stop ends the search, and clearing the hold lets the answer out;
// without the second, the join would wait forever on an infinite search. It must be called from
// the input thread, since the searcher cannot join itself.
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

// Prints one info line in the form of the dialect. A multiPvRank of 0 leaves out the multipv
// field, and scored false leaves out the score. A score of 25 points reads "score 100" in UCCI and
// "score cp 100" in UCI.
void UciSession::sayIteration(int depth, int selDepth, int score, int move, uint64_t nodes,
                              bool scored, int multiPvRank) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStart).count();
    const long long ms = static_cast<long long>(seconds * 1000);
    std::ostringstream line;
    if (dialect == Dialect::Ucci) {
        line << "info depth " << depth;
        if (scored) line << " score " << centipawns(score);
        line << " time " << ms << " nodes " << nodes << " pv";
    } else {
        line << "info depth " << depth << " seldepth " << selDepth;
        if (multiPvRank > 0) line << " multipv " << multiPvRank;
        if (scored) line << " score " << scoreText(score);
        line << " nodes " << nodes << " nps "
             << static_cast<long long>(nodes / std::max(seconds, 1e-6)) << " hashfull "
             << engine->getHashFull() << " time " << ms << " pv";
    }
    if (move != 0) {
        line << ' ' << name(move);
        int moves[MAX_SEARCH_PLY];
        // The variation begins with the move itself, already printed, so the loop starts at 1.
        // When the engine has no line for the move, the move still stands alone as the pv.
        const int count = engine->getPrincipalVariation(move, moves, MAX_SEARCH_PLY);
        for (int i = 1; i < count; ++i) line << ' ' << name(moves[i]);
    }
    line << '\n';
    // Kept for searchAndAnswer, which prints one more line if the move finally played is a
    // different one.
    reportedMove = move;
    say(line.str());
}

// Called on the search thread after an iteration; the session comes back through the context
// pointer because the callback is a plain function. The count it keeps also shows whether any
// iteration finished, which searchAndAnswer uses to recognise a book move.
void UciSession::onIteration(void* context, const IterationReport& report) {
    UciSession& session = *static_cast<UciSession*>(context);
    ++session.iterations;
    if (session.multiPv == 1) {
        session.sayIteration(report.depth, report.selDepth, report.score, report.bestMove,
                             report.nodes);
        return;
    }
    RootLine lines[MOVE_LIST_CAPACITY];
    const int count = session.engine->getRootLines(lines, MOVE_LIST_CAPACITY);
    for (int i = 0; i < count; ++i) {
        session.sayIteration(report.depth, report.selDepth, lines[i].score, lines[i].move,
                             report.nodes, true, i + 1);
    }
    // The move to be played is the first line's.
    session.reportedMove = report.bestMove;
}

void UciSession::onRootMove(void* context, int depth, int move, int moveNumber) {
    UciSession& session = *static_cast<UciSession*>(context);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - session.searchStart)
            .count();
    if (seconds < CURRMOVE_AFTER_SECONDS) return;
    session.say("info depth " + std::to_string(depth) + " currmove " + session.name(move) +
                " currmovenumber " + std::to_string(moveNumber) + "\n");
}

// The body of the search thread. Every path ends in a single bestmove or its no-move form, held
// back while holdBestMove is set; this covers mated and refused positions too, so "go infinite"
// there is answered at stop.
void UciSession::searchAndAnswer(SearchLimits limits) {
    int move = 0;
    if (positionRefused) {
        say(std::string("info string ") + NO_POSITION + "\n");
    } else if (!engine->isMate()) {
        BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
        const int count =
            limits.useBook ? engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT) : 0;
        move = engine->searchMain(NO_TIME_LIMIT, limits);
        // Having no finished iteration does not prove a book move, since a search stopped very
        // early has none either; the move must also be among the book's candidates.
        const bool fromBook = iterations == 0 && std::any_of(candidates, candidates + count,
                                                             [move](const BookCandidate& c) {
                                                                 return c.move == move;
                                                             });
        // The cases below keep the last pv line in step with the bestmove, so a GUI does not show
        // one move and receive another.
        if (fromBook) {
            say("info string book move " + name(move) + "\n");
        } else if (move != reportedMove && limits.rootMargin > 0) {
            // The level picked among the moves close to the best.
            sayIteration(iterations, engine->getSelDepth(), 0, move, engine->getNodes(), false);
        } else if (move != reportedMove) {
            // An iteration cut short had already proved this move better than the last one's.
            sayIteration(iterations + 1, engine->getSelDepth(), engine->getBestScore(), move,
                         engine->getNodes());
        }
    }
    // The move the search expects in answer, for a GUI that ponders.
    int reply = 0;
    int line[2];
    // Two moves are asked for, the one to be played and the answer to it. A shorter line gives no
    // ponder move, and that part of the bestmove line is left out.
    if (move != 0 && engine->getPrincipalVariation(move, line, 2) == 2) reply = line[1];
    {
        std::unique_lock<std::mutex> lock(holdMutex);
        // The condition is checked before sleeping, so a release that came during the search is
        // not missed, and a spurious wake-up does not let the answer out early.
        holdReleased.wait(lock, [this] { return !holdBestMove; });
    }
    if (move == 0) {
        say(dialect == Dialect::Ucci ? "nobestmove\n" : "bestmove (none)\n");
        return;
    }
    say("bestmove " + name(move) + (reply != 0 ? " ponder " + name(reply) : std::string()) + "\n");
}

void UciSession::perft(int depth) {
    std::vector<PerftCount> counts;
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
    const uint64_t total = perftParallel(*engine, depth, threads, &counts, &control.stop);
    // A stopped count is incomplete, so no figures are printed.
    if (control.stop) {
        say("info string perft stopped\n");
        return;
    }
    std::ostringstream text;
    for (const PerftCount& count : counts) text << name(count.move) << ": " << count.count << '\n';
    text << "\nNodes searched: " << total << '\n';
    say(text.str());
}

void UciSession::showBoard() {
    std::ostringstream text;
    text << "\n";
    for (int rank = 3; rank <= 12; ++rank) {
        // The board's rows run from 3 at the top to 12 at the bottom. Counting ranks from 0 labels
        // row 3 as 9 and row 12 as 0; counting from 1 gives 10 down to 1. The padding keeps the
        // two widths aligned.
        const int number = 12 + firstRank(ranks) - rank;
        text << (number < 10 ? " " : "") << number << "  ";
        for (int file = 3; file <= 11; ++file) {
            const int piece = engine->board[squareAt(rank, file)];
            text << (piece == 0 ? '.' : pieceLetter(piece)) << (file < 11 ? " " : "\n");
        }
    }
    text << "\n    a b c d e f g h i\n\n";
    text << "Fen: " << writeFen(*engine) << '\n';
    text << "Zobrist: " << engine->posKey.key << ' ' << engine->posKey.lockA << ' '
         << engine->posKey.lockB << '\n';
    say(text.str());
}

void UciSession::onBook(std::istringstream& args) {
    std::string word;
    if (args >> word) {
        if (word != "info") {
            error("book takes nothing or info");
            return;
        }
        const uint32_t rows = book_length / sizeof(BookRow);
        // Rows of one position share a lock, so the set counts a position with three book moves
        // once.
        std::set<uint32_t> locks;
        for (uint32_t i = 0; i < rows; ++i) locks.insert(book[i].lock);
        say("book: " + std::to_string(rows) + " rows, " + std::to_string(locks.size()) +
            " positions\n");
        return;
    }
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    const int count = engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
    std::string text = count == 0 ? "no book moves\n" : "";
    for (int i = 0; i < count; ++i) {
        text += name(candidates[i].move) + ' ' + std::to_string(candidates[i].weight) + '\n';
    }
    say(text);
}

void UciSession::onSavePgn(std::istringstream& args) {
    std::string path;
    // The whole rest of the line is the path, so it may contain spaces.
    std::getline(args >> std::ws, path);
    if (path.empty()) {
        error("savepgn needs a file name");
        return;
    }
    PgnGame game;
    // "fen FEN" restates a set-up start; the standard one needs no tag.
    if (!current.standard) game.fen = current.start.substr(4);
    // What is saved is the last accepted game, even if a later position command was refused.
    game.moves = current.moves;
    std::string message;
    if (!writePgnFile(path, game, message)) {
        error(message);
        return;
    }
    say("info string wrote " + path + "\n");
}

// Searches fixed positions to a fixed depth with the engine's own table, so that runs can be
// compared by node count. The positions are applied to the engine without touching current, which
// allows the game to be restored at the end.
void UciSession::bench(int depth) {
    // The count must not depend on the Hash option.
    engine->useHashTable(nullptr, 0);
    // A fixed seed makes anything drawn from std::rand repeat from run to run.
    std::srand(1);
    uint64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const char* text : BENCH_POSITIONS) {
        // Keeps a stop from starting the next position; within a position the search sees it
        // through limits.control.
        if (control.stop) break;
        PositionSetup setup;
        std::string message;
        setup.standard = false;
        if (!parseFen(text, setup.fen, message) || !apply(setup, message)) {
            error(message);
            continue;
        }
        SearchLimits limits;
        limits.maxDepth = depth;
        limits.useBook = false;
        limits.control = &control;
        engine->searchMain(NO_TIME_LIMIT, limits);
        say(std::string("position ") + text + ": " + std::to_string(engine->getNodes()) +
            " nodes, bestmove " +
            (engine->getBestMove() != 0 ? name(engine->getBestMove()) : "(none)") + "\n");
        total += engine->getNodes();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // After a stop the total depends on when it came, so it is not shown.
    if (control.stop) {
        say("info string bench stopped\n");
    } else {
        say("\nNodes searched: " + std::to_string(total) + "\nTime: " +
            std::to_string(static_cast<long long>(seconds * 1000)) + " ms\nNodes/second: " +
            std::to_string(static_cast<long long>(total / (seconds > 0 ? seconds : 1e-6))) + "\n");
    }
    // The game's table held the bench's searches: it starts afresh.
    engine->clearHashTable();
    // Attached after the clearing, which therefore falls on the engine's own table and not on the
    // one from the Hash option.
    if (hashTable != nullptr) engine->useHashTable(hashTable.get(), hashTableSlots);
    std::string message;
    apply(current, message);
}

}  // namespace dedovid
