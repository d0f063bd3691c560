// PlatformHandler over the desktop host table: each operation reaches its host method by name and
// signature, and a host that lacks a method gives the defaults.
#include "platform/platform_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_interface.h"
#include "runtime/base/log.h"
#include "runtime/host/desktop_host_table.h"
#include "tests/platform/host_methods.h"

namespace {

using namespace platform_testing;

// Runs PlatformHandler against an in-memory host table that is installed as the host bridge's
// backend for the length of one test. Registered host methods append their names to `calls`, and
// the bridge's log lines land in `logged`. A test registers methods, invokes operations, then
// compares both lists with what it expects. The backend and the log handler both point into the
// fixture, so they have to be detached before it goes away.
class PlatformHandlerTest : public ::testing::Test {
  protected:
    PlatformHandlerTest() {
        rt::HostBridge::setBackend(&table);
        rt::setLogHandler([this](const std::string& line) { logged.push_back(line); });
    }
    // The body runs before the members are destroyed, so the bridge and the log lose their
    // pointers while `table` and `logged` still exist.
    ~PlatformHandlerTest() override {
        rt::setLogHandler(nullptr);
        rt::HostBridge::setBackend(nullptr);
    }

    // Registers every host method; each records its name in `calls`.
    void registerFullHost() {
        // A failed ASSERT leaves only this helper, and the calling test goes on with a partly
        // filled table.
        for (const BooleanQuery& query : kBooleanQueries) {
            std::string name = query.hostMethod;
            // `name` is captured by value because the lambda runs long after this loop iteration.
            // `booleanAnswer` is read through `this` at call time, so a test can change the answer
            // without registering again.
            ASSERT_TRUE(table.addBooleanMethod(kHostClass, name, "()Z", [this, name] {
                calls.push_back(name);
                return booleanAnswer;
            }));
        }
        for (const TextQuery& query : kTextQueries) {
            std::string name = query.hostMethod;
            ASSERT_TRUE(
                table.addStringMethod(kHostClass, name, "()Ljava/lang/String;", [this, name] {
                    calls.push_back(name);
                    // The answer contains the method's own name, so two text queries wired to each
                    // other's method would be noticed.
                    return name + " answer";
                }));
        }
        for (const HostAction& action : kActions) {
            std::string name = action.hostMethod;
            ASSERT_TRUE(table.addVoidMethod(kHostClass, name, "()V",
                                            [this, name] { calls.push_back(name); }));
        }
        ASSERT_TRUE(
            table.addVoidBoolMethod(kHostClass, "setBannerAdVisible", "(Z)V", [this](bool visible) {
                calls.push_back(std::string("setBannerAdVisible ") + (visible ? "on" : "off"));
            }));
    }

    rt::DesktopHostTable table;
    std::vector<std::string> calls;
    std::vector<std::string> logged;
    bool booleanAnswer = false;
};

TEST_F(PlatformHandlerTest, EveryOperationReachesItsHostMethodAndReturnsItsAnswer) {
    registerFullHost();
    // False is also what a missing method gives, so the round with true is what proves that the
    // answer comes from the host.
    for (bool answer : {true, false}) {
        booleanAnswer = answer;
        for (const BooleanQuery& query : kBooleanQueries) {
            calls.clear();
            EXPECT_EQ(query.operation(), answer) << query.hostMethod;
            // Comparing the whole list also requires exactly one host call per operation.
            EXPECT_EQ(calls, std::vector<std::string>{query.hostMethod});
        }
    }
    for (const TextQuery& query : kTextQueries) {
        calls.clear();
        EXPECT_EQ(query.operation(), std::string(query.hostMethod) + " answer");
        EXPECT_EQ(calls, std::vector<std::string>{query.hostMethod});
    }
    for (const HostAction& action : kActions) {
        calls.clear();
        action.operation();
        EXPECT_EQ(calls, std::vector<std::string>{action.hostMethod});
    }
    calls.clear();
    PlatformHandler::setBannerAdVisible(true);
    PlatformHandler::setBannerAdVisible(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"setBannerAdVisible on", "setBannerAdVisible off"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(PlatformHandlerTest, LeaderboardNeverAsksTheHost) {
    registerFullHost();
    // Both leaderboard methods are registered here, so a call to the host would leave a trace in
    // `calls`, and the query would return true instead of false.
    table.addBooleanMethod(kHostClass, "isShowLeaderBoard", "()Z", [this] {
        calls.push_back("isShowLeaderBoard");
        return true;
    });
    table.addVoidMethod(kHostClass, "showLeaderBoard", "()V",
                        [this] { calls.push_back("showLeaderBoard"); });
    EXPECT_FALSE(PlatformHandler::isShowLeaderBoard());
    PlatformHandler::showLeaderBoard();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlatformHandlerTest, HostWithoutTheMethodsGivesDefaultsAndLogsEachLookup) {
    // The right method name under a different class: a lookup that ignored the class would make
    // the splash query return true.
    table.addBooleanMethod("com/other/Host", "isShowSplashScene", "()Z", [] { return true; });
    for (const BooleanQuery& query : kBooleanQueries) EXPECT_FALSE(query.operation());
    for (const TextQuery& query : kTextQueries) EXPECT_EQ(query.operation(), "");
    for (const HostAction& action : kActions) action.operation();
    PlatformHandler::setBannerAdVisible(true);
    // 7 boolean queries, 2 text queries and 8 actions, plus 1 for setBannerAdVisible, make 18
    // failed lookups with one log line each.
    const std::size_t hostMethods =
        std::size(kBooleanQueries) + std::size(kTextQueries) + std::size(kActions) + 1;
    // ASSERT rather than EXPECT, because the next check reads logged[0].
    ASSERT_EQ(logged.size(), hostMethods);
    EXPECT_EQ(logged[0],
              "host bridge: no static method com/qvtl/tzlibs/TzPlatformHandler.isShowSplashScene "
              "()Z");
}

TEST_F(PlatformHandlerTest, NoBackendGivesDefaults) {
    // Replaces the table installed by the constructor. The log handler stays, so each of the three
    // operations below still adds its line.
    rt::HostBridge::setBackend(nullptr);
    EXPECT_FALSE(PlatformHandler::isShowSplashScene());
    EXPECT_EQ(PlatformHandler::getGameAgeStr(), "");
    PlatformHandler::showRewardAd();
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(PlatformHandlerTest, MethodUnderAnotherSignatureIsNotFound) {
    // A host whose splash query returns a string, and whose rating query keeps the native name.
    table.addStringMethod(kHostClass, "isShowSplashScene", "()Ljava/lang/String;",
                          [] { return std::string("true"); });
    // Here the signature is right but the name is wrong, the reverse of the splash case above. The
    // banner method below differs only in lacking its bool parameter.
    table.addBooleanMethod(kHostClass, "isShowRateBtn", "()Z", [] { return true; });
    table.addVoidMethod(kHostClass, "setBannerAdVisible", "()V", [] {});
    EXPECT_FALSE(PlatformHandler::isShowSplashScene());
    EXPECT_FALSE(PlatformHandler::isShowRateBtn());
    PlatformHandler::setBannerAdVisible(true);
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(PlatformHandlerTest, LibraryTableMatchesTheHostClass) {
    // Compares characters, not pointers, since the two names are separate constants.
    EXPECT_STREQ(host_interface::kHostClassName, kHostClass);
    EXPECT_STREQ(host_interface::kIsShowRateBtn.name, "isShowRateGameBtn");
}

}  // namespace
