// The phone's host bridge on a real JVM: the library is loaded by the test host class, its
// JNI_OnLoad points the host bridge at the JVM, every operation reaches its Java method, and the
// host's static native methods reach the ad manager through the JVM's own name binding.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "platform/platform_handler.h"
#include "platform/tz_ad_manager.h"
#include "runtime/base/log.h"
#include "runtime/host/host_bridge.h"
#include "tests/checked_jvm.h"
#include "tests/platform/host_methods.h"

namespace {

using namespace platform_testing;

JNIEnv* env = nullptr;
jclass hostClass = nullptr;

// Starts the JVM with the test host class on its class path and loads the game library from
// Java, as a phone's host does.
class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        env = startCheckedJvm(DEDOVID_JNI_CLASS_PATH);
        ASSERT_NE(env, nullptr);
        jclass found = env->FindClass(kHostClass);
        ASSERT_NE(found, nullptr);
        hostClass = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);

        ASSERT_EQ(rt::HostBridge::getBackend(), nullptr);
        jmethodID load = env->GetStaticMethodID(hostClass, "loadLibrary", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring library = env->NewStringUTF(DEDOVID_JNI_LIBRARY);
        env->CallStaticVoidMethod(hostClass, load, library);
        env->DeleteLocalRef(library);
        ASSERT_FALSE(env->ExceptionCheck());
    }
};

// Reads and sets the test host class's static fields.
std::string lastCall() {
    jfieldID field = env->GetStaticFieldID(hostClass, "lastCall", "Ljava/lang/String;");
    auto value = static_cast<jstring>(env->GetStaticObjectField(hostClass, field));
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string text(chars);
    env->ReleaseStringUTFChars(value, chars);
    env->DeleteLocalRef(value);
    return text;
}

void clearLastCall() {
    jfieldID field = env->GetStaticFieldID(hostClass, "lastCall", "Ljava/lang/String;");
    jstring empty = env->NewStringUTF("");
    env->SetStaticObjectField(hostClass, field, empty);
    env->DeleteLocalRef(empty);
}

void setBooleanAnswer(bool answer) {
    jfieldID field = env->GetStaticFieldID(hostClass, "booleanAnswer", "Z");
    env->SetStaticBooleanField(hostClass, field, answer ? JNI_TRUE : JNI_FALSE);
}

// Sets the string answer from UTF-16 so that the test does not rely on the conversion it checks;
// null sets a null string.
void setTextAnswer(const std::u16string* text) {
    jfieldID field = env->GetStaticFieldID(hostClass, "textAnswer", "Ljava/lang/String;");
    jstring value = nullptr;
    if (text) {
        value = env->NewString(reinterpret_cast<const jchar*>(text->data()),
                               static_cast<jsize>(text->size()));
    }
    env->SetStaticObjectField(hostClass, field, value);
    if (value) env->DeleteLocalRef(value);
}

// Calls one of the test host class's static void (Z) methods.
void callJava(const char* method, bool argument) {
    jmethodID id = env->GetStaticMethodID(hostClass, method, "(Z)V");
    ASSERT_NE(id, nullptr) << method;
    env->CallStaticVoidMethod(hostClass, id, argument ? JNI_TRUE : JNI_FALSE);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        FAIL() << method << " threw";
    }
}

class JniBridgeTest : public ::testing::Test {
  protected:
    JniBridgeTest() {
        rt::setLogHandler([this](const std::string& line) { logged.push_back(line); });
        clearLastCall();
    }
    ~JniBridgeTest() override { rt::setLogHandler(nullptr); }

    std::vector<std::string> logged;
};

TEST_F(JniBridgeTest, LoadingTheLibraryPointsTheHostBridgeAtTheJvm) {
    EXPECT_NE(rt::HostBridge::getBackend(), nullptr);
}

TEST_F(JniBridgeTest, BooleanQueriesReachTheirJavaMethodsAndReturnTheAnswer) {
    for (bool answer : {true, false, true}) {
        setBooleanAnswer(answer);
        for (const BooleanQuery& query : kBooleanQueries) {
            clearLastCall();
            EXPECT_EQ(query.operation(), answer) << query.hostMethod;
            EXPECT_EQ(lastCall(), query.hostMethod);
        }
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(JniBridgeTest, TextQueriesConvertTheJavaStringToUtf8) {
    struct Case {
        std::u16string javaText;
        std::string utf8;
    };
    const Case cases[] = {
        {u"12+", "12+"},
        {u"", ""},
        {u"适龄提示 16+", "适龄提示 16+"},
        {u"\u00e9t\u00e9", "été"},
        {u"\U0001F3C6 win", "\xF0\x9F\x8F\x86 win"},  // beyond the basic plane: one 4-byte char
        {std::u16string(u"a") + char16_t(0xD800) + u"b",
         "a\xEF\xBF\xBD"
         "b"},                                                 // lone surrogate
        {std::u16string(u"x\0y", 3), std::string("x\0y", 3)},  // standard UTF-8 zero byte
    };
    for (const TextQuery& query : kTextQueries) {
        for (const Case& c : cases) {
            setTextAnswer(&c.javaText);
            clearLastCall();
            EXPECT_EQ(query.operation(), c.utf8) << query.hostMethod;
            EXPECT_EQ(lastCall(), query.hostMethod);
        }
        setTextAnswer(nullptr);
        EXPECT_EQ(query.operation(), "") << "null string from " << query.hostMethod;
    }
}

TEST_F(JniBridgeTest, ActionsReachTheirJavaMethods) {
    for (const HostAction& action : kActions) {
        clearLastCall();
        action.operation();
        EXPECT_EQ(lastCall(), action.hostMethod);
    }
    PlatformHandler::setBannerAdVisible(true);
    EXPECT_EQ(lastCall(), "setBannerAdVisible true");
    PlatformHandler::setBannerAdVisible(false);
    EXPECT_EQ(lastCall(), "setBannerAdVisible false");
    EXPECT_TRUE(logged.empty());
}

TEST_F(JniBridgeTest, LeaderboardIsNeverAskedOfTheHost) {
    setBooleanAnswer(true);
    EXPECT_FALSE(PlatformHandler::isShowLeaderBoard());
    PlatformHandler::showLeaderBoard();
    EXPECT_EQ(lastCall(), "");
}

TEST_F(JniBridgeTest, MissingMethodOrClassGivesTheDefaultAndLogs) {
    setBooleanAnswer(true);
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {kHostClass, "isShowNothing", "()Z"},                              // no such method
        {kHostClass, "isShowSplashScene", "()V"},                          // another signature
        {kHostClass, "isShowRateBtn", "()Z"},                              // the native name
        {"com/qvtl/tzlibs/TzMissingHandler", "isShowSplashScene", "()Z"},  // no such class
    };
    for (const Case& c : cases) {
        rt::HostMethod method =
            rt::HostBridge::findStaticMethod(c.className, c.method, c.signature);
        EXPECT_FALSE(method.isValid()) << c.method << c.signature;
        EXPECT_FALSE(method.callBoolean());
        EXPECT_EQ(method.callString(), "");
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_EQ(logged.size(), std::size(cases));
    EXPECT_EQ(lastCall(), "");
    // Lookups keep working afterwards.
    EXPECT_TRUE(PlatformHandler::isShowSplashScene());
}

TEST_F(JniBridgeTest, HostMethodThatThrowsGivesTheDefaultAndLeavesNoException) {
    rt::HostMethod broken = rt::HostBridge::findStaticMethod(kHostClass, "isBroken", "()Z");
    ASSERT_TRUE(broken.isValid());
    EXPECT_FALSE(broken.callBoolean());
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(lastCall(), "isBroken");
    setBooleanAnswer(true);
    EXPECT_TRUE(PlatformHandler::isBangsScreen());
}

// Counts the ad manager's announcements, as the game screen would hear them.
struct AdListener : rt::Ref, TzDataChangeListener {
    void dataChangedHandle(int dataType) override { codes.push_back(dataType); }
    std::vector<int> codes;
};

TEST_F(JniBridgeTest, JavaNativeCallbacksChangeTheAdManager) {
    TzAdManager* ads = TzAdManager::getInstance();
    AdListener* listener = new AdListener();
    ads->addAListener(listener);
    ads->setRewardTag(REWARD_TAG_HINT);

    callJava("finishRewardAd", true);
    EXPECT_EQ(ads->getRewardResult(), 1);
    ads->rewardRecieved();
    callJava("finishRewardAd", false);
    EXPECT_EQ(ads->getRewardResult(), -1);
    EXPECT_EQ(ads->getRewardTag(), REWARD_TAG_HINT);

    callJava("reportInterstitialAdReady", true);
    EXPECT_TRUE(ads->getIsInterstitialAdReady());
    callJava("reportInterstitialAdReady", true);  // unchanged: nobody is told
    callJava("reportRewardAdReady", true);
    EXPECT_TRUE(ads->getIsRewardAdReady());
    callJava("reportRewardAdReady", false);
    EXPECT_FALSE(ads->getIsRewardAdReady());
    callJava("reportInterstitialAdReady", false);
    EXPECT_FALSE(ads->getIsInterstitialAdReady());

    // On adding, two rewards, and four readiness changes.
    EXPECT_EQ(listener->codes, std::vector<int>(7, DATA_TYPE_AD));
    ads->removeAListener(listener);
    listener->release();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment());
    return RUN_ALL_TESTS();
}
