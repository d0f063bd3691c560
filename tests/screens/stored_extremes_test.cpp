// Stored times and points beyond what the screens can show read as the most they show, and
// the clock and the point badges show exactly that, whole.
#include <climits>

#include "runtime/base/key_value_store.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "tests/screens/screens_fixture.h"

namespace screens_testing {
namespace {

TEST_F(ScreensTest, TheLongestTimeAndTheMostPointsShowWhole) {
    StoreSeed saved;
    saved.games.push_back({GAME_TYPE_PVC, "3k5/9/9/9/9/9/9/9/9/4K4-", 5});
    seed(saved);
    // As a damaged or edited store might hold them.
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    store.setIntegerForKey(data_timePVC, INT_MAX);
    store.setIntegerForKey(data_hintPoint, INT_MAX);
    store.setIntegerForKey(data_undoPoint, 100);
    store.flush();
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();

    launch();
    play(Script()
             .tap(Script::button("str_single_mode"))
             .wait(0.3f)
             .tap(Script::button("str_continue")));
    play(Script().wait(2));
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    // The clock stops at its last reading instead of wrapping to nonsense.
    EXPECT_EQ(layer->getTimeLabel()->getString(), "99:59:59");
    for (rt::Label* badge : {layer->getHintBadgeLabel(), layer->getUndoBadgeLabel()}) {
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getString(), std::to_string(MAX_POINTS));
        // Within its dot.
        EXPECT_LE(badge->getContentSize().width * badge->getScaleX(),
                  badge->getParent()->getContentSize().width);
    }
}

}  // namespace
}  // namespace screens_testing
