// Perft split over threads: every worker takes (root move, reply) subtrees from a shared counter.
#include "engine/perft.h"

#include <atomic>
#include <thread>

namespace dedovid {

namespace {

// One unit of work for a worker. perftParallel lists these in generation order before the threads
// start, and they are only read afterwards. The root move is carried along so that a worker can
// replay both plies on its own copy.
struct Subtree {
    int rootIndex;
    int rootMove;
    int reply;  // 0 when the subtree is the root move itself (depth 1)
};

}  // namespace

uint64_t perftParallel(const Position& root, int depth, int threads,
                       std::vector<PerftCount>* perMove, const std::atomic<bool>* stop) {
    if (perMove != nullptr) perMove->clear();
    if (depth <= 0) return 1;
    Position position = root;
    std::vector<PerftCount> counts;
    std::vector<Subtree> subtrees;
    int moves[MOVE_LIST_CAPACITY];
    const int count = position.generateMoves(moves, false);
    for (int i = 0; i < count; ++i) {
        const int captured = position.putPiece(moves[i]);
        // Tested before changeSide, so it asks whether the mover left its own king attacked.
        if (!position.checked()) {
            const int rootIndex = static_cast<int>(counts.size());
            counts.push_back(PerftCount{moves[i], 0});
            if (depth == 1) {
                counts.back().count = 1;
            } else {
                position.changeSide();
                int replies[MOVE_LIST_CAPACITY];
                const int replyCount = position.generateMoves(replies, false);
                for (int j = 0; j < replyCount; ++j) {
                    // Replies are queued untested; the worker that takes one checks its legality.
                    subtrees.push_back(Subtree{rootIndex, moves[i], replies[j]});
                }
                position.changeSide();
            }
        }
        position.undoPut(moves[i], captured);
    }

    std::vector<std::atomic<uint64_t>> totals(counts.size());
    for (auto& total : totals) total = 0;
    std::atomic<size_t> nextSubtree{0};
    auto work = [&]() {
        Position local = root;
        // The atomic increment hands each index to one worker, and a worker that finishes a small
        // subtree simply takes the next.
        for (size_t k = nextSubtree++; k < subtrees.size(); k = nextSubtree++) {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) break;
            const Subtree& subtree = subtrees[k];
            const int rootCaptured = local.putPiece(subtree.rootMove);
            local.changeSide();
            const int captured = local.putPiece(subtree.reply);
            if (!local.checked()) {
                local.changeSide();
                // Two plies are already made here: depth 4 leaves perft(2), and depth 2 gives
                // perft(0), which is 1.
                totals[subtree.rootIndex] += local.perft(depth - 2, stop);
                local.changeSide();
            }
            local.undoPut(subtree.reply, captured);
            local.changeSide();
            local.undoPut(subtree.rootMove, rootCaptured);
        }
    };
    if (threads < 1) threads = 1;
    std::vector<std::thread> workers;
    // The calling thread works too, so 4 threads start only 3 here.
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    // The workers use this function's locals by reference, so they must end before it reads the
    // totals or returns.
    for (auto& worker : workers) worker.join();

    uint64_t sum = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        // At depth 1 there are no subtrees and the counts are already 1; the totals would
        // overwrite them with 0.
        if (depth > 1) counts[i].count = totals[i];
        sum += counts[i].count;
    }
    if (perMove != nullptr) *perMove = counts;
    return sum;
}

}  // namespace dedovid
