// dedovid-book-check: follows the book along random walks by weight, to pick match openings or
// to have another engine judge the book's moves.
//   dedovid-book-check openings COUNT PLIES [SEED]
//     prints COUNT distinct book lines of PLIES plies, as "startpos moves ...".
//   dedovid-book-check judge "PEER COMMAND" WALKS FROM_PLY DEPTH [SEED [PART/PARTS]]
//     scores every book move of WALKS walks from FROM_PLY on with the peer at DEPTH: its
//     best move's score against the book move's own (searchmoves), in the peer's centipawns.
//     With PART/PARTS (from 0), only the walks whose number leaves PART when divided by
//     PARTS, so that several runs share the work.
//   dedovid-book-check floor "PEER COMMAND" WALKS FROM_PLY DEPTH [SEED [PART/PARTS]]
//     judges the peer's own best move in the same positions the same way: what a move the
//     peer itself chose loses by this measure, the floor under the book's figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/match/book_walk.h"
#include "tools/match/uci_engine.h"

namespace {

using dedovid::Engine;

constexpr int MATE_CENTIPAWNS = 100000;
constexpr int PEER_ANSWER_MS = 600000;

const char* const USAGE =
    "usage: dedovid-book-check openings COUNT PLIES [SEED]\n"
    "       dedovid-book-check judge \"PEER COMMAND\" WALKS FROM_PLY DEPTH [SEED [PART/PARTS]]\n"
    "       dedovid-book-check floor \"PEER COMMAND\" WALKS FROM_PLY DEPTH [SEED [PART/PARTS]]\n";

std::string line(const std::vector<std::string>& moves, size_t count) {
    std::string text = "startpos";
    if (count > 0) text += " moves";
    for (size_t i = 0; i < count; ++i) text += " " + moves[i];
    return text;
}

// The score of the last "info ... score" line the peer wrote before bestmove.
bool peerScore(dedovid::UciEngine& peer, const std::string& go, int& score,
               std::string* bestMove = nullptr) {
    std::vector<std::string> seen;
    std::string answer;
    peer.send(go);
    if (!peer.waitFor("bestmove", PEER_ANSWER_MS, answer, &seen)) return false;
    if (bestMove != nullptr) {
        std::istringstream words(answer);
        words >> *bestMove >> *bestMove;
    }
    bool found = false;
    for (const std::string& info : seen) {
        std::istringstream words(info);
        std::string word;
        while (words >> word) {
            if (word != "score") continue;
            std::string kind;
            int value = 0;
            words >> kind >> value;
            if (kind == "cp") {
                score = value;
            } else if (kind == "mate") {
                score = value > 0 ? MATE_CENTIPAWNS - value : -MATE_CENTIPAWNS - value;
            }
            found = true;
            break;
        }
    }
    return found;
}

int openings(int count, int plies, uint32_t seed) {
    std::unique_ptr<Engine> engine(new Engine());
    std::mt19937 random(seed);
    std::set<std::vector<std::string>> seen;
    for (int attempt = 0; static_cast<int>(seen.size()) < count && attempt < count * 100;
         ++attempt) {
        const std::vector<std::string> moves = dedovid::walkBook(*engine, random, plies);
        if (static_cast<int>(moves.size()) < plies || !seen.insert(moves).second) continue;
        std::printf("%s\n", line(moves, moves.size()).c_str());
    }
    return static_cast<int>(seen.size()) == count ? 0 : 1;
}

int judge(const std::string& command, bool peersOwnMoves, int walks, int fromPly, int depth,
          uint32_t seed, int part, int parts) {
    dedovid::UciEngine peer;
    std::string error;
    std::string answer;
    if (!peer.start(dedovid::splitWords(command), error)) {
        std::fprintf(stderr, "dedovid-book-check: %s\n", error.c_str());
        return 1;
    }
    peer.send("uci");
    peer.send("setoption name UCI_Variant value xiangqi");
    peer.send("isready");
    if (!peer.waitFor("readyok", PEER_ANSWER_MS, answer)) {
        std::fprintf(stderr, "dedovid-book-check: the peer does not answer\n");
        return 1;
    }
    std::unique_ptr<Engine> engine(new Engine());
    std::mt19937 random(seed);
    const std::string go = "go depth " + std::to_string(depth);
    std::vector<int> losses;
    for (int w = 0; w < walks; ++w) {
        const std::vector<std::string> moves = dedovid::walkBook(*engine, random, 1000);
        if (w % parts != part) continue;
        for (size_t ply = static_cast<size_t>(fromPly); ply < moves.size(); ++ply) {
            int best = 0;
            int played = 0;
            std::string judged = moves[ply];
            peer.send("ucinewgame");
            peer.send("position " + line(moves, ply));
            const bool scored = peerScore(peer, go, best, peersOwnMoves ? &judged : nullptr);
            peer.send("ucinewgame");
            if (!scored || !peerScore(peer, go + " searchmoves " + judged, played)) {
                std::fprintf(stderr, "dedovid-book-check: no score from the peer\n");
                return 1;
            }
            const int loss = std::max(0, best - played);
            losses.push_back(loss);
            std::printf("walk %d ply %zu %s: best %d, %s %d, loss %d\n", w + 1, ply, judged.c_str(),
                        best, peersOwnMoves ? "own move" : "book move", played, loss);
            std::fflush(stdout);
        }
    }
    if (losses.empty()) {
        std::printf("no book move at ply %d or deeper\n", fromPly);
        return 0;
    }
    long long sum = 0;
    int over50 = 0;
    int over150 = 0;
    for (int loss : losses) {
        sum += loss;
        over50 += loss > 50;
        over150 += loss >= 150;
    }
    std::sort(losses.begin(), losses.end());
    std::printf(
        "%zu %s from ply %d: average loss %.1f, median %d, worst %d; %d lose more "
        "than 50, %d lose 150 or more\n",
        losses.size(), peersOwnMoves ? "moves of the peer's own" : "book moves", fromPly,
        static_cast<double>(sum) / losses.size(), losses[losses.size() / 2], losses.back(), over50,
        over150);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    auto number = [&](int i, int fallback) {
        return i < argc ? static_cast<int>(std::strtol(argv[i], nullptr, 10)) : fallback;
    };
    if (mode == "openings" && (argc == 4 || argc == 5)) {
        return openings(number(2, 0), number(3, 0), static_cast<uint32_t>(number(4, 1)));
    }
    int part = 0;
    int parts = 1;
    const bool judging = mode == "judge" || mode == "floor";
    if (judging && argc == 8 &&
        (std::sscanf(argv[7], "%d/%d", &part, &parts) != 2 || parts < 1 || part < 0 ||
         part >= parts)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (judging && argc >= 6 && argc <= 8) {
        return judge(argv[2], mode == "floor", number(3, 0), number(4, 0), number(5, 1),
                     static_cast<uint32_t>(number(6, 1)), part, parts);
    }
    std::fputs(USAGE, stderr);
    return 2;
}
