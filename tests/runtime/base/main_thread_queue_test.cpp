// The main thread's queue: work from other threads waits for the next frame's turn and runs
// there in order; the main thread's own work, and anyone's before a thread claims it, runs at
// once. The tests run in this order: the first needs the main thread unclaimed.
#include "runtime/base/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueueTest, BeforeAClaimWorkRunsAtOnceOnAnyThread) {
    int ran = 0;
    std::thread other([&ran] { rt::runOnMainThread([&ran] { ++ran; }); });
    other.join();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(rt::isMainThread());
}

TEST(MainThreadQueueTest, WorkFromOtherThreadsWaitsForTheMainThreadAndRunsInOrder) {
    rt::claimMainThread();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    bool otherIsMain = true;
    std::thread other([&] {
        otherIsMain = rt::isMainThread();
        for (int i = 1; i <= 3; ++i) {
            rt::runOnMainThread([&order, &ranOn, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    other.join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(order.empty());
    rt::runMainThreadQueue();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    rt::runMainThreadQueue();
    EXPECT_EQ(order.size(), 3u);

    // The main thread's own work does not wait.
    rt::runOnMainThread([&order] { order.push_back(4); });
    EXPECT_EQ(order.back(), 4);
}

TEST(MainThreadQueueTest, WorkQueuedWhileTheQueueRunsWaitsForTheNextTurn) {
    rt::claimMainThread();
    int ran = 0;
    std::thread other([&ran] {
        rt::runOnMainThread([&ran] {
            ++ran;
            std::thread again([&ran] { rt::runOnMainThread([&ran] { ran += 10; }); });
            again.join();
        });
    });
    other.join();
    rt::runMainThreadQueue();
    EXPECT_EQ(ran, 1);
    rt::runMainThreadQueue();
    EXPECT_EQ(ran, 11);
}

}  // namespace
