// The game library driven by a plain-Java phone host on a real JVM (under -Xcheck:jni): the
// library load, the first menu frame against the desktop's, a two-player move by taps, a
// rewarded ad reported from the ad network's own thread, the background and a new surface.
// Each test needs a process of its own, as a phone app has: ctest runs them so.
#include <gtest/gtest.h>
#include <jni.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "runtime/app/application.h"
#include "runtime/app/director.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "runtime/render/texture.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_targets.h"
#include "screens/game_scene.h"
#include "screens/menu_scene.h"
#include "tests/checked_jvm.h"
#include "tests/scratch_path.h"
#include "tests/screens/game_run.h"

namespace {

using screens_testing::Script;

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
// Red's cannon b3 to e3, and the two-player game it leaves, black to move.
constexpr int kCannonFrom = 64;
constexpr int kCannonTo = 67;
constexpr const char* kAfterCannonMove =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR=";

JNIEnv* env = nullptr;
jclass phoneHost = nullptr;
jclass platformHandler = nullptr;
bool libraryLoaded = false;

jclass globalClass(const char* name) {
    jclass found = env->FindClass(name);
    if (found == nullptr) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return global;
}

// Starts the JVM with the phone host on its class path, checking every JNI call.
class JvmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        env = startCheckedJvm(DEDOVID_PHONE_HOST_JAR);
        ASSERT_NE(env, nullptr);
        phoneHost = globalClass("com/qvtl/tzlibs/PhoneHost");
        platformHandler = globalClass("com/qvtl/tzlibs/TzPlatformHandler");
        ASSERT_NE(phoneHost, nullptr);
        ASSERT_NE(platformHandler, nullptr);
    }
};

// Fails the test on a Java exception the call left.
void checkJava(const char* method) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << method << " threw";
}

jmethodID hostMethod(const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(phoneHost, name, signature);
    EXPECT_NE(method, nullptr) << name << signature;
    return method;
}

// Calls of the phone host's static methods.
template <class... Arguments>
void host(const char* name, const char* signature, Arguments... arguments) {
    env->CallStaticVoidMethod(phoneHost, hostMethod(name, signature), arguments...);
    checkJava(name);
}

template <class... Arguments>
int hostInt(const char* name, const char* signature, Arguments... arguments) {
    jint answer = env->CallStaticIntMethod(phoneHost, hostMethod(name, signature), arguments...);
    checkJava(name);
    return answer;
}

template <class... Arguments>
bool hostBoolean(const char* name, const char* signature, Arguments... arguments) {
    jboolean answer =
        env->CallStaticBooleanMethod(phoneHost, hostMethod(name, signature), arguments...);
    checkJava(name);
    return answer != JNI_FALSE;
}

std::string javaText(jstring text) {
    if (text == nullptr) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return copy;
}

template <class... Arguments>
std::string hostText(jclass owner, const char* name, const char* signature,
                     Arguments... arguments) {
    jmethodID method = env->GetStaticMethodID(owner, name, signature);
    EXPECT_NE(method, nullptr) << name;
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(owner, method, arguments...));
    checkJava(name);
    return javaText(answer);
}

class PhoneSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (libraryLoaded) GTEST_SKIP() << "each test needs a process of its own (ctest runs so)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<ScratchFolder>(std::string("phone_surface_") + info->name());
        scratch_->keepIfFailed();
        folder_ = scratch_->slashed();
        std::filesystem::create_directories(dataFolder());
        rt::setLogHandler([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        rt::setLogHandler(nullptr);
        scratch_.reset();
    }

    std::string dataFolder() const { return folder_ + "data/"; }

    void loadLibrary() {
        jstring path = env->NewStringUTF(DEDOVID_PHONE_LIBRARY);
        host("loadLibrary", "(Ljava/lang/String;)V", path);
        env->DeleteLocalRef(path);
        libraryLoaded = true;
    }

    bool createSurface() {
        jstring assetsFolder = env->NewStringUTF(DEDOVID_PHONE_ASSETS);
        jstring data = env->NewStringUTF(dataFolder().c_str());
        jstring language = env->NewStringUTF("en");
        const bool made = hostBoolean("createSurface",
                                      "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                                      jint(kWidth), jint(kHeight), assetsFolder, data, language);
        for (jstring text : {assetsFolder, data, language}) env->DeleteLocalRef(text);
        return made;
    }

    // The library loaded and the surface made, its first frame drawn.
    void start() {
        loadLibrary();
        ASSERT_TRUE(createSurface());
        ASSERT_EQ(frames(1), 1);
    }

    int frames(int count) { return hostInt("frames", "(I)I", jint(count)); }
    int framesFor(float seconds) { return frames(int(seconds / 0.02f + 0.5f)); }
    // A tap at a design point (750 wide, y up), as the host's pixels.
    void tap(float x, float y) {
        host("tap", "(FF)V", jfloat(x * kWidth / 750.0f), jfloat(kHeight - y * kWidth / 750.0f));
    }
    // A tap on what the running screen names so (Script::tap), found on the game's own nodes.
    void tap(const std::string& target) {
        const rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const rt::TargetSearch found = rt::findTarget(*scene, target);
        ASSERT_EQ(found.matches, 1) << target;
        tap(found.point.x, found.point.y);
    }
    void tapCell(int index) { tap(Script::cell(index)); }
    void back() { host("back", "()V"); }

    // The frame the game drew last, as 0xAARRGGBB pixels.
    const std::uint32_t* framePixels() {
        jfieldID field = env->GetStaticFieldID(phoneHost, "pixels", "Ljava/nio/ByteBuffer;");
        jobject buffer = env->GetStaticObjectField(phoneHost, field);
        auto* pixels = static_cast<const std::uint32_t*>(env->GetDirectBufferAddress(buffer));
        env->DeleteLocalRef(buffer);
        return pixels;
    }

    std::string hostCalls() {
        return hostText(platformHandler, "takeCalls", "()Ljava/lang/String;");
    }

    int logCount(const std::string& text) const {
        return screens_testing::linesContaining(logged_, text);
    }

    // The value the store on disk holds under the key, empty when it holds none.
    std::string storedText(const char* key) const {
        sqlite3* db = nullptr;
        std::string value;
        const std::string path = dataFolder() + rt::KeyValueStore::FILE_NAME;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?", -1, &statement,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    if (const unsigned char* text = sqlite3_column_text(statement, 0))
                        value = reinterpret_cast<const char*>(text);
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    std::vector<std::string> logged_;

  private:
    std::unique_ptr<ScratchFolder> scratch_;
    std::string folder_;
};

TEST_F(PhoneSurfaceTest, LibraryLoadLogsUnderMainAndMakesTheApplicationThatTheSurfaceLaunches) {
    ASSERT_EQ(rt::Application::getInstance(), nullptr);
    loadLibrary();
    EXPECT_EQ(logCount("main: "), 1);
    ASSERT_NE(rt::Application::getInstance(), nullptr);
    EXPECT_EQ(rt::Director::getInstance()->getRunningScene(), nullptr);
    // Nothing runs before there is a surface.
    EXPECT_EQ(frames(3), 0);
    EXPECT_EQ(hostCalls(), "");

    ASSERT_TRUE(createSurface());
    EXPECT_NE(dynamic_cast<MenuScene*>(rt::Director::getInstance()->getRunningScene()), nullptr);
    const std::string calls = hostCalls();
    EXPECT_EQ(calls.rfind("isShowSplashScene ", 0), 0u) << calls;
    EXPECT_NE(calls.find("setBannerAdVisible(false)"), std::string::npos) << calls;
    EXPECT_EQ(rt::Director::getInstance()->getAnimationInterval(), 0.02f);
    EXPECT_EQ(frames(1), 1);
}

// A new java.nio.ByteBuffer, direct or on the Java heap.
jobject newBuffer(bool direct, int bytes) {
    jclass buffers = env->FindClass("java/nio/ByteBuffer");
    jmethodID allocate = env->GetStaticMethodID(buffers, direct ? "allocateDirect" : "allocate",
                                                "(I)Ljava/nio/ByteBuffer;");
    jobject buffer = env->CallStaticObjectMethod(buffers, allocate, jint(bytes));
    checkJava("allocate");
    env->DeleteLocalRef(buffers);
    return buffer;
}

TEST_F(PhoneSurfaceTest, SurfaceRefusesAPixelBufferThatDoesNotFit) {
    loadLibrary();
    jclass surface = env->FindClass("com/qvtl/tzlibs/TzGameSurface");
    ASSERT_NE(surface, nullptr);
    jmethodID created = env->GetStaticMethodID(
        surface, "onSurfaceCreated",
        "(IILjava/nio/ByteBuffer;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    ASSERT_NE(created, nullptr);
    jobject small = newBuffer(true, kWidth * kHeight * 4 - 1);
    jobject onHeap = newBuffer(false, kWidth * kHeight * 4);
    jstring empty = env->NewStringUTF("");
    struct Case {
        jint width, height;
        jobject pixels;
    };
    const Case cases[] = {{kWidth, kHeight, small},
                          {kWidth, kHeight, onHeap},
                          {kWidth, kHeight, nullptr},
                          {0, kHeight, small},
                          {kWidth, -1, small}};
    for (const Case& c : cases) {
        EXPECT_FALSE(env->CallStaticBooleanMethod(surface, created, c.width, c.height, c.pixels,
                                                  empty, empty, empty));
        checkJava("onSurfaceCreated");
    }
    EXPECT_EQ(rt::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(logCount("want a direct buffer"), int(std::size(cases)));
    EXPECT_EQ(frames(1), 0);
    for (jobject local : {small, onHeap, jobject(empty), jobject(surface)})
        env->DeleteLocalRef(local);
}

// The phone's first menu frame is the desktop's, pixel for pixel: one game, two hosts.
TEST_F(PhoneSurfaceTest, FirstMenuFrameIsTheDesktopHeadlessMenu) {
    start();
    const std::uint32_t* phone = framePixels();
    ASSERT_NE(phone, nullptr);

    const std::string desktopData = dataFolder() + "desktop/";
    std::filesystem::create_directories(desktopData);
    std::ofstream(desktopData + "desktop_host.conf") << "splash = off\n";
    std::vector<std::string> log;
    ASSERT_EQ(
        screens_testing::runHeadless(desktopData, desktopData,
                                     Script().wait(0.02f).shot(desktopData + "menu.png").quit(),
                                     "--lang en --size 750x1334", log),
        0);
    rt::RefPtr<rt::Texture> desktop(rt::Texture::createWithFile(desktopData + "menu.png"));
    ASSERT_TRUE(desktop);
    ASSERT_EQ(desktop->getPixelsWide(), kWidth);
    ASSERT_EQ(desktop->getPixelsHigh(), kHeight);
    int differing = 0;
    int black = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += phone[y * kWidth + x] != desktop->getPixel(x, y);
            black += phone[y * kWidth + x] == 0xff000000u;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(black, kWidth * kHeight / 10);  // the menu was drawn, not an empty frame
}

// The same check as the desktop's scripted run: a move by taps at cell centres, the back key to
// the menu, and the store holding the position.
TEST_F(PhoneSurfaceTest, TapsPlayATwoPlayerMoveAndTheBackKeyStoresItOnTheWayToTheMenu) {
    start();
    tap(Script::button("str_double_mode"));
    framesFor(0.3f);
    ASSERT_NE(dynamic_cast<GameScene*>(rt::Director::getInstance()->getRunningScene()), nullptr);
    tapCell(kCannonFrom);
    tapCell(kCannonTo);
    framesFor(0.6f);
    EXPECT_EQ(logCount("--->move piece:"), 1);
    back();
    framesFor(0.3f);
    EXPECT_NE(dynamic_cast<MenuScene*>(rt::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(storedText(data_ChessDataPVP), kAfterCannonMove);
}

// Hint with no points, the offer taken: the host shows the ad; when the viewer closes it the
// network reports the reward from its own thread, and the next frame grants three points, once.
TEST_F(PhoneSurfaceTest, RewardedAdReportedFromTheNetworksThreadAddsThreePointsOnce) {
    start();
    GameData* data = GameData::getInstance();
    while (data->getHintPoint() > 0) data->spendHintPoint();
    tap(Script::button("str_double_mode"));
    framesFor(0.3f);
    hostCalls();
    tap(Script::button("str_hints"));  // the hint: none left, the offer
    framesFor(0.5f);
    tap(Script::button("str_ok"));
    EXPECT_EQ(hostCalls(), "showRewardAd");
    framesFor(1);  // the game runs on while the ad shows
    EXPECT_EQ(data->getHintPoint(), 0);
    host("closeRewardAd", "()V");
    const std::string reporter = hostText(phoneHost, "awaitAdNetwork", "()Ljava/lang/String;");
    EXPECT_EQ(reporter, "fake ad network");
    // The reward came on another thread: it waits for the main thread's next frame.
    EXPECT_EQ(data->getHintPoint(), 0);
    frames(1);
    EXPECT_EQ(data->getHintPoint(), 3);
    framesFor(2);
    EXPECT_EQ(data->getHintPoint(), 3);
}

// The background saves the data and the unfinished game with its clock, and stops the frame
// loop: frames asked for then draw nothing and run nothing. The foreground and a new surface carry
// on the game.
TEST_F(PhoneSurfaceTest, BackgroundSavesAndStopsTheFrameLoopUntilTheForeground) {
    start();
    tap(Script::button("str_double_mode"));
    framesFor(0.3f);
    tapCell(kCannonFrom);
    tapCell(kCannonTo);
    framesFor(3);
    // The move was stored as it was made; the game's clock has run on since.
    EXPECT_EQ(storedText(data_ChessDataPVP), kAfterCannonMove);
    const int storedSeconds = std::atoi(storedText(data_timePVP).c_str());

    host("background", "()V");
    EXPECT_GE(std::atoi(storedText(data_timePVP).c_str()), storedSeconds + 2);
    rt::Director* director = rt::Director::getInstance();
    const unsigned int framesRun = director->getTotalFrames();
    host("fillPixels", "(I)V", jint(0x12345678));
    tap(375, 100);
    back();
    EXPECT_EQ(frames(50), 0);
    EXPECT_EQ(director->getTotalFrames(), framesRun);
    const std::uint32_t* pixels = framePixels();
    int untouched = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) untouched += pixels[i] == 0x12345678u;
    EXPECT_EQ(untouched, kWidth * kHeight);

    host("foreground", "()V");
    EXPECT_EQ(frames(1), 1);
    EXPECT_NE(pixels[kWidth * kHeight / 2], 0x12345678u);
    EXPECT_NE(dynamic_cast<GameScene*>(director->getRunningScene()), nullptr);

    // The activity goes and comes back: no surface, no frames; a new one draws the same game.
    host("destroySurface", "()V");
    EXPECT_EQ(frames(5), 0);
    ASSERT_TRUE(createSurface());
    EXPECT_EQ(frames(1), 1);
    EXPECT_NE(dynamic_cast<GameScene*>(director->getRunningScene()), nullptr);
    EXPECT_EQ(logCount("--->move piece:"), 1);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound device, and none needed
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment());
    return RUN_ALL_TESTS();
}
