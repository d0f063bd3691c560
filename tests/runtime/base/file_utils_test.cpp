// File utilities: the search path, the writable folder and property lists.
#include "runtime/base/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/base/log.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Runs the file utilities on a scratch folder with two trees, assets and extra, where the
// environment names the first as the assets folder. The object under test is a singleton that
// outlives each test, so what a test changes in it must be undone: the fixture resets the search
// paths, the log handler and the assets variable, while the tests that set the assets or writable
// folder clear those themselves. Log lines gather in one string, which lets a test demand a
// complaint or silence.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "assets" / "res");
        fs::create_directories(root / "extra" / "res");
        const char* assets = std::getenv("DEDOVID_ASSETS");
        savedAssets = assets ? assets : "";
        setenv("DEDOVID_ASSETS", (root / "assets").c_str(), 1);
        setLogHandler([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must go before the fixture does.
        setLogHandler(nullptr);
        files.setSearchPaths({});
        if (savedAssets.empty()) {
            unsetenv("DEDOVID_ASSETS");
        } else {
            setenv("DEDOVID_ASSETS", savedAssets.c_str(), 1);
        }
    }
    void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    FileUtils& files = FileUtils::getInstance();
    ScratchFolder scratch{"file_utils_test"};
    // Must stay below the scratch folder, since members are initialised in the order of their
    // declaration.
    const fs::path root = scratch.path();
    std::string savedAssets;
    std::string logged;
};

TEST_F(FileUtilsTest, SearchPathFindsTheFirstMatchAndNothingElse) {
    writeFile(root / "assets" / "res" / "a.png", "assets");
    writeFile(root / "extra" / "res" / "a.png", "extra");
    writeFile(root / "extra" / "res" / "b.png", "extra b");
    // The added folder comes after the assets folder. Both hold res/a.png, so the assets copy
    // wins, while res/b.png is found only by going on to extra.
    files.addSearchPath((root / "extra").string());

    EXPECT_EQ(files.fullPathForFilename("res/a.png"), (root / "assets" / "res" / "a.png").string());
    EXPECT_EQ(files.getStringFromFile("res/b.png"), "extra b");
    EXPECT_TRUE(files.isFileExist("res/b.png"));
    EXPECT_FALSE(files.isFileExist("res/missing.png"));
    EXPECT_EQ(files.fullPathForFilename("res/missing.png"), "");
    EXPECT_FALSE(files.isFileExist("res"));  // a folder is not a file
    // A full path to a file comes back unchanged instead of being joined to a search folder.
    EXPECT_EQ(files.fullPathForFilename((root / "extra" / "res" / "b.png").string()),
              (root / "extra" / "res" / "b.png").string());
    EXPECT_TRUE(files.isDirectoryExist((root / "assets").string()));

    // Setting the list replaces it, so extra drops out, but the assets folder stays in front
    // unasked. Now a.png is found through assets/res without its prefix, and res/b.png is found no
    // more.
    files.setSearchPaths({"res"});  // relative folders lie inside the assets folder
    EXPECT_EQ(files.getSearchPaths(),
              (std::vector<std::string>{(root / "assets").string(),
                                        (root / "assets").string() + "/res"}));
    EXPECT_EQ(files.fullPathForFilename("a.png"), (root / "assets" / "res" / "a.png").string());
    EXPECT_FALSE(files.isFileExist("res/b.png"));
}

TEST_F(FileUtilsTest, AssetsFolderPrefersTheEnvironmentOverTheOption) {
    files.setAssetsFolder((root / "extra").string());
    EXPECT_EQ(files.getAssetsFolder(), (root / "assets").string());
    unsetenv("DEDOVID_ASSETS");
    EXPECT_EQ(files.getAssetsFolder(), (root / "extra").string());
    // An empty option counts as none. With the variable gone too, only the last part of the
    // default folder is checked.
    files.setAssetsFolder("");
    EXPECT_EQ(fs::path(files.getAssetsFolder()).filename(), "assets");
}

// A relative assets folder, from the option or the environment, is taken from the working
// folder once: files found in it are found again by their full path.
TEST_F(FileUtilsTest, ARelativeAssetsFolderIsResolvedOnce) {
    writeFile(root / "assets" / "res" / "list.plist",
              "<plist><dict><key>a</key><string>b</string></dict></plist>");
    // The working folder belongs to the whole process, so it is kept here and put back at the end.
    const fs::path working = fs::current_path();
    fs::current_path(root);
    // The option goes first. It is still set in the second pass, where the variable takes
    // precedence over it.
    for (bool fromEnvironment : {false, true}) {
        SCOPED_TRACE(fromEnvironment);
        if (fromEnvironment) {
            setenv("DEDOVID_ASSETS", "assets", 1);
        } else {
            unsetenv("DEDOVID_ASSETS");
            files.setAssetsFolder("assets");
        }
        EXPECT_EQ(files.getAssetsFolder(), (root / "assets").string());
        EXPECT_EQ(files.getValueMapFromFile("res/list.plist")["a"].asString(), "b");
        // The log is not cleared between the passes, so a complaint in either one fails here.
        EXPECT_EQ(logged, "");
    }
    fs::current_path(working);
    files.setAssetsFolder("");
}

TEST_F(FileUtilsTest, WritablePathFollowsTheOptionThenXdg) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv. After that the
    // pointer serves only to tell unset from set.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    // The folder under XDG_DATA_HOME gets a subfolder of its own, while the folder from the option
    // below is used as it is. Both are created with their missing parents and end in a slash, so
    // that a file name can be appended.
    EXPECT_EQ(files.getWritablePath(), (root / "xdg" / "dedovid").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "xdg" / "dedovid"));

    files.setWritablePath((root / "data" / "nested").string());
    EXPECT_EQ(files.getWritablePath(), (root / "data" / "nested").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "data" / "nested"));
    // TearDown does not reset the writable folder, so it must be cleared here.
    files.setWritablePath("");
    if (savedXdg) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FileUtilsTest, ReadsASpriteSheetPlist) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>texture</key><string>dedovid.png</string>
    <!-- a comment between entries -->
    <key>textureWidth</key><integer>2048</integer>
    <key>frames</key>
    <dict>
        <key>bg_piece_red.png</key>
        <dict>
            <key>x</key><integer>4</integer>
            <key>offsetY</key><integer>-3</integer>
            <key>scale</key><real>0.5</real>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>tags</key><array><string>a</string><true/></array>
</dict>
</plist>)";
    writeFile(root / "assets" / "res" / "sheet.plist", text);
    ValueMap sheet = files.getValueMapFromFile("res/sheet.plist");
    EXPECT_EQ(sheet["texture"].asString(), "dedovid.png");
    EXPECT_EQ(sheet["textureWidth"].asInt(), 2048);
    const ValueMap& frame = sheet["frames"].asValueMap().at("bg_piece_red.png").asValueMap();
    EXPECT_EQ(frame.at("x"), Value(4));
    EXPECT_EQ(frame.at("offsetY"), Value(-3));
    EXPECT_EQ(frame.at("scale"), Value(0.5));
    EXPECT_EQ(frame.at("rotated"), Value(false));
    EXPECT_EQ(sheet["tags"], Value(ValueVector{Value("a"), Value(true)}));
}

TEST_F(FileUtilsTest, WrittenPlistReadsBackEqual) {
    // Each value strains the round trip in its own way: markup characters need escaping, the
    // integer does not fit 32 bits, and 0.1 has no exact binary form, so enough digits must be
    // written to read back the same number.
    ValueMap map{
        {"text", Value("中文 <&> \"quoted\"")},
        {"empty", Value("")},
        {"integer", Value(std::int64_t{-1234567890123})},
        {"real", Value(0.1)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"k", Value(3)}})})},
        {"nested", Value(ValueMap{{"inner", Value(ValueVector{})}})},
    };
    const fs::path path = root / "out.plist";
    ASSERT_TRUE(files.writeValueMapToFile(map, path.string()));
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(files.getValueMapFromFile(path.string()), map);
    // Writing again replaces the file as a whole.
    ValueMap smaller{{"only", Value(1)}};
    ASSERT_TRUE(files.writeValueMapToFile(smaller, path.string()));
    EXPECT_EQ(files.getValueMapFromFile(path.string()), smaller);
}

TEST_F(FileUtilsTest, BadInputYieldsEmptyContainersAndALogLine) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not XML", "<plist><dict><key>a</key>"},
        {"root is an array", "<plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"no plist element", "<dict><key>a</key><string>b</string></dict>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that every bad text has to produce its own log line.
        logged.clear();
        EXPECT_TRUE(files.getValueMapFromData(c.text.data(), c.text.size()).empty());
        EXPECT_NE(logged, "");
    }
    logged.clear();
    EXPECT_TRUE(files.getValueMapFromFile("res/none.plist").empty());
    EXPECT_NE(logged.find("res/none.plist"), std::string::npos);
    // Writing does not create missing parent folders; it reports failure.
    EXPECT_FALSE(files.writeValueMapToFile({}, (root / "no-such-folder" / "x.plist").string()));
}

// A reader that recursed into all 100000 arrays would exhaust the stack. The levels beyond the cut
// must still be skipped up to their matching end tags, or the entry that follows would be lost: it
// has to read as 1, and the cut value stays an array.
TEST_F(FileUtilsTest, DeepNestingIsCutOffInsteadOfOverflowing) {
    std::string text = "<plist><dict><key>deep</key>";
    for (int i = 0; i < 100000; ++i) text += "<array>";
    for (int i = 0; i < 100000; ++i) text += "</array>";
    text += "<key>after</key><integer>1</integer></dict></plist>";
    ValueMap map = files.getValueMapFromData(text.data(), text.size());
    EXPECT_EQ(map["after"].asInt(), 1);
    EXPECT_EQ(map["deep"].getType(), Value::Type::VECTOR);
}

TEST_F(FileUtilsTest, MalformedDictionaryEntriesAreSkipped) {
    const std::string text =
        "<plist><dict><key>a</key><integer>x1</integer><key>lonely</key></dict></plist>";
    ValueMap map = files.getValueMapFromData(text.data(), text.size());
    // The number that cannot be read keeps its key with the value 0, and the key without a value
    // is dropped, which leaves one entry. The size is checked first because looking up a missing
    // key with [] would add it.
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map["a"], Value(0));
}

}  // namespace
}  // namespace rt
