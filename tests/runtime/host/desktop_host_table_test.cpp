// The desktop host table behind the host bridge: registration by signature and typed calls.
#include "runtime/host/desktop_host_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/log.h"

namespace {

// Registers functions on a desktop host table and calls them through the host bridge, as code that
// uses the bridge would. The fixture makes its own table the bridge's backend and gathers log
// lines in a vector, so a refusal shows up both in a return value and in the number of lines
// logged. Tests register first, then look a method up by class, name and signature, and call the
// handle they get back. Both hooks point into the fixture and are taken away when it is destroyed.
class DesktopHostTableTest : public ::testing::Test {
  protected:
    DesktopHostTableTest() {
        rt::HostBridge::setBackend(&table);
        rt::setLogHandler([this](const std::string& line) { logged.push_back(line); });
    }
    ~DesktopHostTableTest() override {
        // The handler captures this and the backend points at table. The destructor body runs
        // before the members are destroyed, so clearing both here keeps the bridge and the log
        // from reaching a dead fixture.
        rt::setLogHandler(nullptr);
        rt::HostBridge::setBackend(nullptr);
    }

    rt::DesktopHostTable table;
    std::vector<std::string> logged;
};

TEST_F(DesktopHostTableTest, RefusesASignatureThatDoesNotFitTheFunction) {
    struct Case {
        bool registered;
        const char* signature;
    };
    // The registrations run while this array is initialised, so all five have been tried before
    // the loop starts. Four pair a function with a signature of another return or parameter type;
    // the last has a fitting signature but a null function.
    const Case cases[] = {
        {table.addBooleanMethod("H", "m1", "()V", [] { return true; }), "()V"},
        {table.addVoidMethod("H", "m2", "()Z", [] {}), "()Z"},
        {table.addStringMethod("H", "m3", "()Ljava/lang/Object;", [] { return std::string(); }),
         "()Ljava/lang/Object;"},
        {table.addVoidBoolMethod("H", "m4", "(I)V", [](bool) {}), "(I)V"},
        {table.addVoidMethod("H", "m5", "()V", nullptr), "()V"},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.registered) << c.signature;
    EXPECT_EQ(logged.size(), std::size(cases));
    // Looked up under the signature that was given and under the one a bool function would fit: a
    // refused registration must leave no entry under either.
    EXPECT_FALSE(rt::HostBridge::findStaticMethod("H", "m1", "()V").isValid());
    EXPECT_FALSE(rt::HostBridge::findStaticMethod("H", "m1", "()Z").isValid());
}

TEST_F(DesktopHostTableTest, FindsByClassNameAndSignatureAndCallsTheFunction) {
    int calls = 0;
    bool lastArgument = false;
    // The function answers true and counts its runs, so the checks below can tell one real call
    // from a default or a repeated call.
    ASSERT_TRUE(table.addBooleanMethod("H", "ask", "()Z", [&] { return ++calls > 0; }));
    ASSERT_TRUE(table.addVoidBoolMethod("H", "tell", "(Z)V", [&](bool on) { lastArgument = on; }));
    EXPECT_FALSE(rt::HostBridge::findStaticMethod("G", "ask", "()Z").isValid());
    rt::HostMethod ask = rt::HostBridge::findStaticMethod("H", "ask", "()Z");
    ASSERT_TRUE(ask.isValid());
    EXPECT_EQ(ask.getDescription(), "H.ask ()Z");
    EXPECT_TRUE(ask.callBoolean());
    EXPECT_EQ(calls, 1);
    rt::HostBridge::findStaticMethod("H", "tell", "(Z)V").callVoid(true);
    EXPECT_TRUE(lastArgument);
}

TEST_F(DesktopHostTableTest, CallOfTheWrongKindGivesTheDefault) {
    bool called = false;
    table.addVoidMethod("H", "act", "()V", [&] { called = true; });
    rt::HostMethod act = rt::HostBridge::findStaticMethod("H", "act", "()V");
    // The function was registered as void without arguments. Asking it for a bool, for a string or
    // with a bool argument logs one line per call, three in all, and never runs it.
    EXPECT_FALSE(act.callBoolean());
    EXPECT_EQ(act.callString(), "");
    act.callVoid(true);
    EXPECT_FALSE(called);
    EXPECT_EQ(logged.size(), 3u);
    // The matching call still works on the same handle, so the earlier mismatches have not spoiled
    // it.
    act.callVoid();
    EXPECT_TRUE(called);
}

TEST_F(DesktopHostTableTest, ReleasedOrMovedFromMethodsAnswerDefaults) {
    table.addBooleanMethod("H", "ask", "()Z", [] { return true; });
    rt::HostMethod ask = rt::HostBridge::findStaticMethod("H", "ask", "()Z");
    rt::HostMethod moved = std::move(ask);
    EXPECT_FALSE(ask.isValid());  // NOLINT: reading the moved-from handle on purpose
    EXPECT_FALSE(ask.callBoolean());
    EXPECT_TRUE(moved.callBoolean());
    // A released handle answers false although the table still holds the function, which returns
    // true.
    moved.release();
    EXPECT_FALSE(moved.callBoolean());
}

TEST_F(DesktopHostTableTest, LaterRegistrationReplacesTheFirst) {
    table.addStringMethod("H", "text", "()Ljava/lang/String;", [] { return std::string("one"); });
    table.addStringMethod("H", "text", "()Ljava/lang/String;", [] { return std::string("two"); });
    EXPECT_EQ(rt::HostBridge::findStaticMethod("H", "text", "()Ljava/lang/String;").callString(),
              "two");
    table.clear();
    EXPECT_FALSE(rt::HostBridge::findStaticMethod("H", "text", "()Ljava/lang/String;").isValid());
}

}  // namespace
