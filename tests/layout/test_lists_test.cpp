// The CMake files list their sources by name: every *_test.cpp must be named in the
// CMakeLists.txt of its folder, or its tests would silently never be built nor run; every other
// source file in the CMakeLists.txt nearest above it, or a file added to a folder would build
// nowhere and go unnoticed until something calls it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The words of a CMake file outside its comments: what parentheses, quotes and white space part.
std::set<std::string> wordsOf(const std::string& cmake) {
    std::set<std::string> words;
    std::istringstream in(cmake);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        for (char& c : line) {
            if (c == '(' || c == ')' || c == '"') c = ' ';
        }
        std::istringstream parts(line);
        for (std::string word; parts >> word;) words.insert(word);
    }
    return words;
}

// The words of the CMakeLists.txt in a folder, empty when it has none.
std::set<std::string> cmakeWordsIn(const fs::path& folder) {
    std::ifstream in(folder / "CMakeLists.txt");
    std::ostringstream cmake;
    cmake << in.rdbuf();
    return wordsOf(cmake.str());
}

TEST(TestLists, AFileIsListedByItsWholeNameOutsideComments) {
    struct Case {
        const char* cmake;
        const char* file;
        bool listed;
    } cases[] = {
        {"dedovid_test_suite(a\n    SOURCES\n        node_test.cpp)", "node_test.cpp", true},
        {"dedovid_test_suite(a SOURCES node_test.cpp LIBRARIES x)", "node_test.cpp", true},
        {"dedovid_test_suite(a SOURCES\n    scene_node_test.cpp)", "node_test.cpp", false},
        {"dedovid_test_suite(a SOURCES\n  # node_test.cpp\n  label_test.cpp)", "node_test.cpp",
         false},
        {"add_executable(x \"node_test.cpp\")", "node_test.cpp", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordsOf(c.cmake).count(c.file) == 1, c.listed) << c.cmake;
    }
}

TEST(TestLists, EveryTestFileOfTheTreeIsListedInItsFolder) {
    const fs::path tests = fs::path(DEDOVID_SOURCE_DIR) / "tests";
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tests)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        const std::string suffix = "_test.cpp";
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        EXPECT_EQ(cmakeWordsIn(path.parent_path()).count(name), 1u)
            << path.lexically_relative(tests.parent_path()).generic_string()
            << " is not listed in the CMakeLists.txt beside it";
        ++files;
    }
    EXPECT_GT(files, 50) << "the tests were not found in " << tests;
}

TEST(TestLists, EverySourceFileIsListedInTheNearestCMakeFileAboveIt) {
    const fs::path root = fs::path(DEDOVID_SOURCE_DIR);
    // A file may also be named from anywhere by its path from the project's root.
    std::set<std::string> wholeTree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string top = *entry.path().lexically_relative(root).begin();
        if (top.rfind("build", 0) == 0 || top == ".git") continue;
        if (entry.path().filename() == "CMakeLists.txt") {
            const std::set<std::string> words = cmakeWordsIn(entry.path().parent_path());
            wholeTree.insert(words.begin(), words.end());
        }
    }
    int files = 0;
    for (const char* top : {"engine", "model", "board", "ui", "services", "screens", "platform",
                            "runtime", "apps", "tools", "bench"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.path().extension() != ".cpp") continue;
            fs::path folder = entry.path().parent_path();
            while (folder != root && !fs::exists(folder / "CMakeLists.txt")) {
                folder = folder.parent_path();
            }
            const std::string fromFolder = entry.path().lexically_relative(folder).generic_string();
            const std::string fromRoot = entry.path().lexically_relative(root).generic_string();
            const bool listed = cmakeWordsIn(folder).count(fromFolder) == 1 ||
                                wholeTree.count("${PROJECT_SOURCE_DIR}/" + fromRoot) == 1;
            EXPECT_TRUE(listed)
                << fromRoot << " is not listed in "
                << (folder / "CMakeLists.txt").lexically_relative(root).generic_string();
            ++files;
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found in " << root;
}

}  // namespace
