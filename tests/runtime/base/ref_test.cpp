// The object model: reference counts, the create pattern and autorelease pools.
#include "runtime/base/ref.h"

#include <gtest/gtest.h>

#include "runtime/base/autorelease_pool.h"

namespace rt {
namespace {

// Live instances are counted in a static, which lets the tests see the exact step at which an
// object is destroyed. The count carries over from test to test, so each one has to bring it back
// to zero.
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool succeed) { return succeed; }
};
int Probe::alive = 0;

TEST(RefTest, CreateAutoreleasesAndPoolDrainFreesUnretained) {
    AutoreleasePool pool;
    Probe* kept = createObject<Probe>(true);
    Probe* dropped = createObject<Probe>(true);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // This adds a second reference beside the pool's. The drain takes one from each object, so
    // kept falls from 2 to 1 and dropped from 1 to 0.
    kept->retain();
    EXPECT_EQ(Probe::alive, 2);
    pool.drain();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefTest, FailedInitLeavesNothing) {
    AutoreleasePool pool;
    EXPECT_EQ(createObject<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(RefTest, NestedPoolCollectsOnlyItsOwnObjects) {
    AutoreleasePool outer;
    Probe* outerObject = createObject<Probe>(true);
    {
        AutoreleasePool inner;
        createObject<Probe>(true);
        EXPECT_EQ(Probe::alive, 2);
    }
    // Leaving the block destroyed the inner pool and its object, without touching the outer
    // pool's.
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_TRUE(outer.contains(outerObject));
    outer.drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(RefTest, RefPtrHoldsOneReference) {
    AutoreleasePool pool;
    RefPtr<Probe> holder = createObject<Probe>(true);
    EXPECT_EQ(holder->getReferenceCount(), 2u);
    pool.drain();
    EXPECT_EQ(Probe::alive, 1);
    // Assigning an empty pointer gives up the last reference, since the pool's went with the
    // drain.
    holder = RefPtr<Probe>();
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
}  // namespace rt
