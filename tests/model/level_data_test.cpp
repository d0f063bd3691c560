// LevelData and the listener list: calling on adding, order, duplicates, removal, retaining.
#include "model/level_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/base/autorelease_pool.h"
#include "tests/singletons.h"

namespace {

// Records every call as "name:code" into a shared journal.
class RecordingListener : public rt::Ref, public TzDataChangeListener {
  public:
    // The journal is only pointed to, so it must outlive the listener. The fixture sees to that by
    // releasing its listeners in TearDown, before its members are destroyed.
    RecordingListener(std::vector<std::string>* journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void dataChangedHandle(int dataType) override {
        journal->push_back(name + ":" + std::to_string(dataType));
        // onCall is empty unless a test sets it, and calling an empty std::function throws. It
        // runs after the entry is written, so the journal already holds the current call.
        if (onCall) onCall();
    }
    std::vector<std::string>* journal;
    std::string name;
    std::function<void()> onCall;
};

class LevelDataTest : public ::testing::Test {
  protected:
    void SetUp() override { singletons::resetModel(); }
    // The model is reset first, while made still holds a reference to each listener, so no
    // listener in made is freed before the model lets go of it.
    void TearDown() override {
        singletons::resetModel();
        for (RecordingListener* listener : made) listener->release();
    }
    // The reference from new belongs to made and is given back in TearDown; tests use the pointer
    // without releasing it.
    RecordingListener* listener(const std::string& name) {
        made.push_back(new RecordingListener(&journal, name));
        return made.back();
    }
    // Swapping empties the journal, so each check sees only the calls made since the previous one.
    std::vector<std::string> takeJournal() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
    using Calls = std::vector<std::string>;

    std::vector<std::string> journal;
    std::vector<RecordingListener*> made;
};

TEST_F(LevelDataTest, StartsInitialAndIsASingleton) {
    LevelData* level = LevelData::getInstance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(LevelData::getInstance(), level);
    EXPECT_EQ(level->getBoardState(), BOARD_STATE_INIT);
    EXPECT_EQ(level->getGameResult(), 0);
}

TEST_F(LevelDataTest, AddingCallsAtOnceThenEveryChangeCallsAllInOrder) {
    LevelData* level = LevelData::getInstance();
    level->addAListener(listener("a"));
    EXPECT_EQ(takeJournal(), Calls{"a:2"});
    level->addAListener(listener("b"));
    // Adding b calls b alone; a, already in the list, hears nothing.
    EXPECT_EQ(takeJournal(), Calls{"b:2"});

    level->setBoardState(BOARD_STATE_TURN);
    EXPECT_EQ(takeJournal(), (Calls{"a:2", "b:2"}));
    // Setting the state it already has is no change and calls nobody.
    level->setBoardState(BOARD_STATE_TURN);
    EXPECT_EQ(takeJournal(), Calls{});
    EXPECT_EQ(level->getBoardState(), BOARD_STATE_TURN);
}

TEST_F(LevelDataTest, ResultIsSilentAndSeenAtTheNextStateChange) {
    LevelData* level = LevelData::getInstance();
    RecordingListener* watcher = listener("w");
    int resultSeen = -1;
    watcher->onCall = [&] { resultSeen = LevelData::getInstance()->getGameResult(); };
    level->addAListener(watcher);
    // Adding has already called the watcher, with the result still 0, so a 4 in resultSeen can
    // only come from a later call.
    takeJournal();

    // Since this calls nobody, the result has to be set before the state: the call for
    // BOARD_STATE_OVER is where listeners read it.
    level->setGameResult(4);
    EXPECT_EQ(takeJournal(), Calls{});
    level->setBoardState(BOARD_STATE_OVER);
    EXPECT_EQ(takeJournal(), Calls{"w:2"});
    EXPECT_EQ(resultSeen, 4);

    level->resetLevelData();
    EXPECT_EQ(takeJournal(), Calls{"w:2"});
    EXPECT_EQ(level->getBoardState(), BOARD_STATE_INIT);
    EXPECT_EQ(level->getGameResult(), 0);
    level->resetLevelData();  // calls even when nothing changed
    EXPECT_EQ(takeJournal(), Calls{"w:2"});
}

TEST_F(LevelDataTest, DuplicatesAndRemovalKeepOrder) {
    LevelData* level = LevelData::getInstance();
    RecordingListener* a = listener("a");
    RecordingListener* b = listener("b");
    RecordingListener* c = listener("c");
    // Adding a twice makes two separate entries, and each is called in its own place.
    for (RecordingListener* l : {a, b, a, c}) level->addAListener(l);
    takeJournal();

    level->dataChanged();
    EXPECT_EQ(takeJournal(), (Calls{"a:2", "b:2", "a:2", "c:2"}));
    level->removeAListener(a);  // the first entry goes, the second stays
    level->dataChanged();
    // The order b, a, c shows which entry went: had the later one been removed, it would be a, b,
    // c.
    EXPECT_EQ(takeJournal(), (Calls{"b:2", "a:2", "c:2"}));
    level->removeAListener(b);  // the middle one
    level->dataChanged();
    EXPECT_EQ(takeJournal(), (Calls{"a:2", "c:2"}));
    // Removing a listener that is not in the list, or a null pointer, must leave the other entries
    // as they are.
    level->removeAListener(b);  // no longer there
    level->removeAListener(nullptr);
    level->dataChanged();
    EXPECT_EQ(takeJournal(), (Calls{"a:2", "c:2"}));
}

TEST_F(LevelDataTest, ListHoldsOneReferencePerEntryUntilRemovedOrDestroyed) {
    LevelData* level = LevelData::getInstance();
    RecordingListener* a = listener("a");
    level->addAListener(a);
    level->addAListener(a);
    // One reference from new, held by the fixture, plus one for each of the two entries makes 3.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    level->removeAListener(a);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // Destroying the instance must give back the reference of the entry still listed, which leaves
    // the fixture's own.
    LevelData::releaseInstance();
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(LevelDataTest, ARegisteredListenerStaysAliveWithoutItsOwner) {
    rt::AutoreleasePool pool;
    auto* kept = new RecordingListener(&journal, "kept");
    // This hands the reference from new over to the pool. The listener is not put in made, since
    // TearDown would then release it a second time.
    kept->autorelease();
    LevelData::getInstance()->addAListener(kept);
    pool.drain();  // the owner's reference is gone; the list's keeps it
    takeJournal();
    LevelData::getInstance()->dataChanged();
    EXPECT_EQ(takeJournal(), Calls{"kept:2"});
    LevelData::getInstance()->removeAListener(kept);  // frees it
}

}  // namespace
