// BoardSearch: a board's searches on worker threads, the requests that wait for them, and the
// director's background job that keeps scripted runs in step with them.
#pragma once

#include "board/search_share.h"

class BoardManager;

namespace dedovid {
struct Level;
}  // namespace dedovid

// The board's side of the block it shares with its workers. One search at a time runs on a
// detached worker; the board learns of its end only by polling getState. From a search's start
// until the board has taken its outcome (or no longer wants it) the director counts a background
// job, so a scripted run goes on only when the board is ready for its next step. A request that
// needs the board manager while a search runs is held here until the board carries it out.
class BoardSearch {
  public:
    // A request that waits for the running search to end; one waits at a time.
    enum class Request { None, Undo, Restart, GiveFirst };

    BoardSearch() = default;
    ~BoardSearch();
    BoardSearch(const BoardSearch&) = delete;
    BoardSearch& operator=(const BoardSearch&) = delete;

    // Makes the shared block and its board manager; false when either cannot be had.
    bool init();

    BoardManager* getBoardManager() const { return share->boardManager; }
    const SearchShareRef& getShare() const { return share; }
    // The progress of this turn's search (AI_STATE), as the worker last published it.
    int getState() const { return share->aiState.load(std::memory_order_acquire); }
    bool isRunning() const { return share->aiThinking.load(); }
    // The budget of the search last started, in seconds.
    float getSeconds() const { return seconds; }

    // Starts a search at `level` (a hint, at full strength, without one) on a worker thread.
    // False when no worker could be started: the search is then marked as running, and the
    // caller runs `search` itself.
    bool start(float budget, const dedovid::Level* level);
    // The move the ended search found, once: false when it found none or it was taken.
    bool takeMove(int& from, int& to);
    // The computer has played (or given up on) the outcome of this turn's search.
    void markUsed() { share->aiState.store(AI_STATE_USED, std::memory_order_relaxed); }
    // A new turn: no search asked for, no outcome kept, the background job ended.
    void reset();
    // Ends the background job of the search once the board has taken its outcome.
    void closeJob();

    void defer(Request request) { deferred = request; }
    Request getDeferred() const { return deferred; }
    bool hasDeferred() const { return deferred != Request::None; }
    // The waiting request, which is no longer held.
    Request takeDeferred();

    // The search itself, on the worker thread (or the caller's): it touches only the shared
    // block, and destroys the board manager when the board has gone meanwhile.
    static void search(const SearchShareRef& share, float budget, const dedovid::Level* level);
    // Worker threads not yet ended, boards destroyed or not.
    static int getRunningWorkers();

  private:
    SearchShareRef share;
    bool jobOpen = false;
    float seconds = 0;
    Request deferred = Request::None;
};
