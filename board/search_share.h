// The block a board shares with its search worker: the board manager and the search outcome.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

class BoardManager;

// The progress of the search of the current turn.
enum AI_STATE : int {
    AI_STATE_IDLE = 0,      // no search yet in this turn
    AI_STATE_THINKING = 1,  // a search was requested
    AI_STATE_READY = 2,     // the search has finished; the outcome fields hold what it found
    AI_STATE_USED = 3,      // the outcome was consumed by a move of the computer
};

// Held through a shared pointer by the board and by each worker, so it outlives a board
// destroyed during a search. The worker writes the outcome (aiFrom, aiTo, aiHasSolution) before
// it stores AI_STATE_READY with release order; the board reads them only after it has loaded
// AI_STATE_READY with acquire order. Only the worker takes searchLock.
//
// The board manager is destroyed exactly once, by the last of the board and a running search
// to let go of it: see letGoOfManager.
struct SearchShare {
    BoardManager* boardManager = nullptr;
    std::atomic<bool> aiThinking{false};
    std::atomic<int> aiState{AI_STATE_IDLE};
    std::atomic<bool> aiHasSolution{false};
    std::atomic<int> aiFrom{-1};
    std::atomic<int> aiTo{-1};
    std::mutex searchLock;
    // Set by a board destroyed while its search ran: the manager is left to whoever of the two
    // takes the flag back first.
    std::atomic<bool> releaseManagerPending{false};

    SearchShare() = default;
    SearchShare(const SearchShare&) = delete;
    SearchShare& operator=(const SearchShare&) = delete;

    // Called once by the board when it is destroyed and once by each worker when its search has
    // ended (after clearing aiThinking). Returns true to the one caller that must destroy the
    // board manager. With sequentially consistent order on both flags, a board that still sees
    // aiThinking leaves the manager to the worker, which then sees the pending flag; otherwise
    // both race for the flag and exactly one takes it.
    bool letGoOfManager(bool byBoard) {
        if (byBoard) {
            releaseManagerPending.store(true);
            if (aiThinking.load()) return false;
        }
        return releaseManagerPending.exchange(false);
    }
};

using SearchShareRef = std::shared_ptr<SearchShare>;
