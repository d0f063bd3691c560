// BoardSearch: starting a search on a worker, its body, the hand-over of the outcome and of the
// board manager, and the background job.
#include "board/board_search.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>

#include "model/board_manager.h"
#include "runtime/app/director.h"
#include "runtime/base/detached_thread.h"
#include "runtime/base/log.h"

namespace {

std::atomic<int> runningWorkers{0};

// What a worker thread needs: its own hold on the shared block, the budget and the strength.
struct SearchJob {
    SearchShareRef share;
    float budget;
    // Borrowed, not copied: the level must stay alive until the worker ends, which can be after
    // the board is gone. Null selects the search without a level.
    const dedovid::Level* level;
};

void* runSearchJob(void* argument) {
    SearchJob* job = static_cast<SearchJob*>(argument);
    BoardSearch::search(job->share, job->budget, job->level);
    delete job;
    // Comes after the delete, so whoever reads zero through the acquire load in getRunningWorkers
    // knows this worker has already dropped its hold on the block.
    runningWorkers.fetch_sub(1, std::memory_order_release);
    return nullptr;
}

}  // namespace

BoardSearch::~BoardSearch() {
    closeJob();
    // The block is absent if init never ran or failed early, and its manager is null if only that
    // allocation failed. When letGoOfManager returns false, the manager is left for the worker to
    // release at the end of its search.
    if (share && share->letGoOfManager(true) && share->boardManager != nullptr) {
        share->boardManager->release();
        share->boardManager = nullptr;
    }
}

bool BoardSearch::init() {
    SearchShare* block = new (std::nothrow) SearchShare();
    if (block == nullptr) return false;
    share.reset(block);
    share->boardManager = new (std::nothrow) BoardManager();
    return share->boardManager != nullptr;
}

bool BoardSearch::start(float budget, const dedovid::Level* level) {
    share->aiState.store(AI_STATE_THINKING, std::memory_order_relaxed);
    seconds = budget;
    share->aiThinking.store(true);
    // Set here rather than on the worker, so isRunning is already true when start returns, even if
    // the thread has not yet been scheduled.
    rt::Director::getInstance()->beginBackgroundJob();
    jobOpen = true;
    SearchJob* job = new (std::nothrow) SearchJob{share, budget, level};
    // Counted before the thread exists; otherwise a quick worker could subtract first and take the
    // count from 0 to -1.
    runningWorkers.fetch_add(1, std::memory_order_relaxed);
    if (job != nullptr && rt::startDetachedThread(runSearchJob, job)) return true;
    runningWorkers.fetch_sub(1, std::memory_order_relaxed);
    delete job;
    return false;
}

void BoardSearch::search(const SearchShareRef& share, float budget, const dedovid::Level* level) {
    // READY is published before the table is released, so a new search can be asked for while the
    // last is still finishing. It waits here, and two searches never use the manager at once.
    std::lock_guard<std::mutex> lock(share->searchLock);
    const auto start = std::chrono::steady_clock::now();
    rt::log("======>AIThik begin");
    int from = -1;
    int to = -1;
    const bool found = level != nullptr
                           ? share->boardManager->findSolution(budget, *level, from, to)
                           : share->boardManager->findSolution(budget, from, to);
    share->aiFrom.store(from, std::memory_order_relaxed);
    share->aiTo.store(to, std::memory_order_relaxed);
    share->aiHasSolution.store(found, std::memory_order_relaxed);
    // The release store pairs with the acquire load in getState: a board that sees READY also sees
    // the three relaxed stores above, so takeMove should follow that check.
    share->aiState.store(AI_STATE_READY, std::memory_order_release);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Only now that the move is handed over: the board may play it meanwhile, which touches
    // the position and not the table.
    share->boardManager->releaseSearchTable();
    share->aiThinking.store(false);
    if (share->letGoOfManager(false)) {
        share->boardManager->release();
        share->boardManager = nullptr;
        rt::log("======>release BoardManager");
    }
    rt::log("======>AIThik end# time: %f", elapsed.count());
}

bool BoardSearch::takeMove(int& from, int& to) {
    if (!share->aiHasSolution.load(std::memory_order_relaxed)) return false;
    from = share->aiFrom.load(std::memory_order_relaxed);
    to = share->aiTo.load(std::memory_order_relaxed);
    share->aiHasSolution.store(false, std::memory_order_relaxed);
    return true;
}

void BoardSearch::reset() {
    closeJob();
    share->aiState.store(AI_STATE_IDLE, std::memory_order_relaxed);
    share->aiHasSolution.store(false, std::memory_order_relaxed);
}

void BoardSearch::closeJob() {
    // Pairs each begin with one end: after closeJob, a later reset or the destructor finds the
    // flag false and does nothing.
    if (!jobOpen) return;
    jobOpen = false;
    rt::Director::getInstance()->endBackgroundJob();
}

BoardSearch::Request BoardSearch::takeDeferred() {
    const Request request = deferred;
    deferred = Request::None;
    return request;
}

int BoardSearch::getRunningWorkers() {
    return runningWorkers.load(std::memory_order_acquire);
}
