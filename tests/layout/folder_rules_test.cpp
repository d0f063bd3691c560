// The folder rules: every #include of the tree names only what its folder may include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the code of one top-level folder may include besides its own folder's files: quoted
// includes under these path prefixes, and headers outside the C++ standard library either all
// (anySystemHeader) or these ones.
struct FolderRule {
    std::string folder;
    std::vector<std::string> prefixes;
    bool anySystemHeader;
    std::vector<std::string> systemHeaders;
};

// The folder table. The runtime's core is runtime/base/ (object model, log, files, key-value
// store, language). Two entries go beyond the table's first form, because the code needs them:
// platform/ includes the runtime's object model (TzAdManager is a reference-counted object), its
// main thread's queue (where the host's callbacks act) and <jni.h> (the exported callbacks are
// JNI functions).
const std::vector<FolderRule> kRules = {
    {"engine", {}, false, {}},
    {"model", {"engine/", "runtime/base/"}, false, {}},
    {"board", {"model/", "ui/", "services/", "runtime/"}, false, {}},
    {"screens",
     {"engine/", "model/", "board/", "ui/", "services/", "platform/", "runtime/"},
     false,
     {}},
    {"ui", {"services/", "runtime/"}, false, {}},
    {"services", {"runtime/"}, false, {}},
    {"platform",
     {"runtime/host/", "model/tz_data_change_listener", "runtime/base/ref.h",
      "runtime/base/main_thread_queue.h"},
     false,
     {"jni.h"}},
    {"runtime", {}, true, {}},
    {"apps", {""}, true, {}},
    {"tools", {""}, true, {}},
    {"tests", {""}, true, {}},
    {"bench", {""}, true, {}},
};

// The runtime's own folder table: what the code of each folder of runtime/ may include besides its
// own folder's files, and what its library, dedovid_runtime_<folder>, may link. The folders stand
// in layers, each using only those below it: base/ (with host/ beside it), render/, text/,
// scene/, then input/ and the backends that feed it, actions/ beside them, widgets/, and app/
// (with audio/ beside the stack), which runs the frame loop.
struct RuntimeFolderRule {
    std::string folder;
    std::vector<std::string> uses;
};

const std::vector<RuntimeFolderRule> kRuntimeRules = {
    {"base", {}},
    {"host", {"base"}},
    {"render", {"base"}},
    {"text", {"base", "render"}},
    {"scene", {"base", "render", "text"}},
    {"input", {"base", "render", "text", "scene"}},
    {"backend", {"base", "render", "text", "scene", "input"}},
    {"actions", {"base", "render", "text", "scene"}},
    {"widgets", {"base", "render", "text", "scene", "input", "actions"}},
    {"audio", {"base"}},
    {"app", {"base", "render", "text", "scene", "input", "backend", "actions", "widgets", "audio"}},
};

// The headers of the C++17 standard library, the C library's among them.
const std::set<std::string> kStandardHeaders = {"algorithm",
                                                "any",
                                                "array",
                                                "atomic",
                                                "bitset",
                                                "cassert",
                                                "cctype",
                                                "cerrno",
                                                "cfenv",
                                                "cfloat",
                                                "charconv",
                                                "chrono",
                                                "cinttypes",
                                                "climits",
                                                "clocale",
                                                "cmath",
                                                "codecvt",
                                                "complex",
                                                "condition_variable",
                                                "csetjmp",
                                                "csignal",
                                                "cstdarg",
                                                "cstddef",
                                                "cstdint",
                                                "cstdio",
                                                "cstdlib",
                                                "cstring",
                                                "ctime",
                                                "cuchar",
                                                "cwchar",
                                                "cwctype",
                                                "deque",
                                                "exception",
                                                "execution",
                                                "filesystem",
                                                "forward_list",
                                                "fstream",
                                                "functional",
                                                "future",
                                                "initializer_list",
                                                "iomanip",
                                                "ios",
                                                "iosfwd",
                                                "iostream",
                                                "istream",
                                                "iterator",
                                                "limits",
                                                "list",
                                                "locale",
                                                "map",
                                                "memory",
                                                "memory_resource",
                                                "mutex",
                                                "new",
                                                "numeric",
                                                "optional",
                                                "ostream",
                                                "queue",
                                                "random",
                                                "ratio",
                                                "regex",
                                                "scoped_allocator",
                                                "set",
                                                "shared_mutex",
                                                "sstream",
                                                "stack",
                                                "stdexcept",
                                                "streambuf",
                                                "string",
                                                "string_view",
                                                "system_error",
                                                "thread",
                                                "tuple",
                                                "type_traits",
                                                "typeindex",
                                                "typeinfo",
                                                "unordered_map",
                                                "unordered_set",
                                                "utility",
                                                "valarray",
                                                "variant",
                                                "vector"};

const FolderRule* ruleFor(const std::string& folder) {
    for (const FolderRule& rule : kRules) {
        if (rule.folder == folder) return &rule;
    }
    return nullptr;
}

std::string topFolder(const fs::path& path) {
    return path.empty() ? std::string() : path.begin()->string();
}

// The folder under the top one that holds `path`; empty when the file stands in the top folder.
std::string subFolder(const fs::path& path) {
    auto part = path.begin();
    if (part == path.end() || ++part == path.end()) return "";
    auto folder = part;
    return ++part == path.end() ? std::string() : folder->string();
}

const RuntimeFolderRule* runtimeRuleFor(const std::string& folder) {
    for (const RuntimeFolderRule& rule : kRuntimeRules) {
        if (rule.folder == folder) return &rule;
    }
    return nullptr;
}

bool mayUse(const RuntimeFolderRule& rule, const std::string& folder) {
    return folder == rule.folder ||
           std::find(rule.uses.begin(), rule.uses.end(), folder) != rule.uses.end();
}

// Why a file of runtime/ may not include `path` of runtime/ (both relative to the tree's root);
// empty when it may.
std::string runtimeViolation(const std::string& file, const std::string& path) {
    const RuntimeFolderRule* rule = runtimeRuleFor(subFolder(fs::path(file)));
    if (rule == nullptr) return file + " stands in no folder of the runtime's table";
    if (mayUse(*rule, subFolder(fs::path(path)))) return "";
    return "runtime/" + rule->folder + "/ may not include " + path;
}

// Why `file` (relative to the tree's root) may not include `target` (written as in the source,
// with its <> or ""); empty when it may.
std::string violation(const std::string& file, const std::string& target) {
    const std::string folder = topFolder(fs::path(file));
    const FolderRule* rule = ruleFor(folder);
    if (rule == nullptr) return "the folder " + folder + "/ has no rule";
    const std::string name = target.substr(1, target.size() - 2);
    if (target.front() == '<') {
        if (kStandardHeaders.count(name) != 0 || rule->anySystemHeader) return "";
        const auto& allowed = rule->systemHeaders;
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) return "";
        return folder + "/ may include no system header but the standard library's";
    }
    // A quoted path names a file from the root when it starts with a folder of the table, and
    // one beside the including file otherwise.
    fs::path resolved(name);
    if (ruleFor(topFolder(resolved)) == nullptr) {
        resolved = (fs::path(file).parent_path() / name).lexically_normal();
    }
    const std::string path = resolved.generic_string();
    if (topFolder(resolved) == folder)
        return folder == "runtime" ? runtimeViolation(file, path) : "";
    for (const std::string& prefix : rule->prefixes) {
        if (path.compare(0, prefix.size(), prefix) == 0) return "";
    }
    return folder + "/ may not include " + path;
}

struct Case {
    const char* file;
    const char* target;
    bool allowed;
};

TEST(FolderRules, EachFolderIncludesOnlyWhatItMay) {
    const Case cases[] = {
        {"engine/search.cpp", "<vector>", true},
        {"engine/search.cpp", "\"engine/engine.h\"", true},
        {"engine/search.cpp", "\"runtime/base/log.h\"", false},
        {"engine/search.cpp", "<pthread.h>", false},
        {"model/game_data.cpp", "\"runtime/base/key_value_store.h\"", true},
        {"model/game_data.cpp", "\"engine/engine.h\"", true},
        {"model/game_data.cpp", "\"runtime/scene/sprite.h\"", false},
        {"model/game_data.cpp", "<sqlite3.h>", false},
        {"board/piece.cpp", "\"ui/game_logic.h\"", true},
        {"board/piece.cpp", "\"screens/game_layer.h\"", false},
        {"screens/game_layer.cpp", "\"platform/tz_ad_manager.h\"", true},
        {"screens/game_layer.cpp", "\"apps/desktop/desktop_host.h\"", false},
        {"screens/game_layer.cpp", "<SDL.h>", false},
        {"ui/base_panel.cpp", "\"services/tz_sound_engine.h\"", true},
        {"ui/base_panel.cpp", "\"model/game_data.h\"", false},
        {"services/qm_tools.cpp", "<sys/time.h>", false},
        {"services/tz_tools.cpp", "\"ui/game_logic.h\"", false},
        {"platform/tz_ad_manager.h", "\"runtime/base/ref.h\"", true},
        {"platform/tz_ad_manager.h", "\"model/tz_data_change_listener_list.h\"", true},
        {"platform/native_callbacks.h", "<jni.h>", true},
        {"platform/platform_handler.cpp", "\"runtime/host/host_bridge.h\"", true},
        {"platform/platform_handler.cpp", "\"runtime/base/log.h\"", false},
        {"platform/platform_handler.cpp", "\"model/game_data.h\"", false},
        {"runtime/audio/audio_engine.cpp", "<SDL_mixer.h>", true},
        {"runtime/scene/label.cpp", "\"services/tz_text_manager.h\"", false},
        {"apps/desktop/main.cpp", "<SDL.h>", true},
        {"tests/runtime/label_test.cpp", "\"headless_fixture.h\"", true},
        // Inside the runtime, each folder uses only those below it.
        {"runtime/scene/node.cpp", "\"runtime/scene/stage.h\"", true},
        {"runtime/scene/node.cpp", "\"runtime/base/scheduler.h\"", true},
        {"runtime/scene/node.cpp", "\"runtime/app/director.h\"", false},
        {"runtime/scene/node.cpp", "\"runtime/actions/action_manager.h\"", false},
        {"runtime/render/renderer.cpp", "\"runtime/scene/node.h\"", false},
        {"runtime/base/ref.cpp", "\"runtime/render/texture.h\"", false},
        {"runtime/host/host_bridge.cpp", "\"runtime/base/log.h\"", true},
        {"runtime/host/host_bridge.cpp", "\"runtime/app/application.h\"", false},
        {"runtime/input/event_dispatcher.cpp", "\"runtime/scene/scene.h\"", true},
        {"runtime/input/event_dispatcher.cpp", "\"runtime/actions/action.h\"", false},
        {"runtime/widgets/menu.cpp", "\"runtime/input/event_listener.h\"", true},
        {"runtime/widgets/menu.cpp", "\"runtime/app/director.h\"", false},
        {"runtime/audio/audio_engine.cpp", "\"runtime/scene/node.h\"", false},
        {"runtime/app/application.h", "\"runtime/backend/lifecycle.h\"", true},
        {"runtime/backend/window/window_backend.cpp", "\"runtime/app/director.h\"", false},
        {"runtime/backend/window/window_backend.cpp", "\"runtime/scene/stage.h\"", true},
        {"runtime/actions/action_interval.cpp", "\"../scene/sprite.h\"", true},
        {"runtime/text/text_renderer.cpp", "\"../scene/label.h\"", false},
        {"runtime/loose.cpp", "\"runtime/base/log.h\"", false},
        {"runtime/gadgets/gadget.cpp", "\"runtime/base/log.h\"", false},
        // Quoted paths beside the file resolve against its folder.
        {"engine/search.cpp", "\"position.h\"", true},
        {"ui/base_panel.cpp", "\"../runtime/scene/node.h\"", true},
        {"ui/base_panel.cpp", "\"../model/game_data.h\"", false},
        {"gadgets/gadget.cpp", "<vector>", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(violation(c.file, c.target).empty(), c.allowed) << c.file << ": " << c.target;
    }
}

// A runtime folder's library as its CMakeLists.txt makes it, by
// dedovid_runtime_folder(<folder> SOURCES <files> USES <folders> PRIVATE <libraries>).
struct RuntimeLibrary {
    std::string folder;
    std::vector<std::string> sources;
    // The USES folders, and the folder of any other dedovid_runtime_<folder> the text names, so
    // that a library linked past USES counts too.
    std::vector<std::string> links;
};

// The library that `cmake` makes; its folder is empty when it makes none.
RuntimeLibrary readRuntimeLibrary(const std::string& cmake) {
    RuntimeLibrary library;
    const std::string call = "dedovid_runtime_folder(";
    const std::size_t start = cmake.find(call);
    if (start == std::string::npos) return library;
    const std::size_t from = start + call.size();
    std::istringstream words(cmake.substr(from, cmake.find(')', from) - from));
    words >> library.folder;
    std::vector<std::string>* list = nullptr;
    for (std::string word; words >> word;) {
        if (word == "SOURCES") {
            list = &library.sources;
        } else if (word == "USES") {
            list = &library.links;
        } else if (word == "PRIVATE") {
            list = nullptr;
        } else if (list != nullptr) {
            list->push_back(word);
        }
    }
    // A name followed by its parenthesis is a call, dedovid_runtime_folder's own.
    const std::regex named(R"(dedovid_runtime_(\w+)\b(?!\())");
    for (std::sregex_iterator match(cmake.begin(), cmake.end(), named), end; match != end;
         ++match) {
        const std::string folder = (*match)[1];
        if (folder != library.folder) library.links.push_back(folder);
    }
    return library;
}

// Why the library may not link what it links; empty when it may.
std::string linkViolation(const RuntimeLibrary& library) {
    if (library.folder.empty()) return "the text makes no runtime folder's library";
    const RuntimeFolderRule* rule = runtimeRuleFor(library.folder);
    if (rule == nullptr) return "runtime/" + library.folder + "/ stands in no row of the table";
    for (const std::string& folder : library.links) {
        if (!mayUse(*rule, folder))
            return "dedovid_runtime_" + library.folder + " may not link dedovid_runtime_" + folder;
    }
    return "";
}

struct LinkCase {
    const char* cmake;
    bool allowed;
};

TEST(FolderRules, EachRuntimeLibraryLinksOnlyWhatItMay) {
    const LinkCase cases[] = {
        {"dedovid_runtime_folder(scene SOURCES node.cpp stage.cpp USES base render text)", true},
        {"dedovid_runtime_folder(scene SOURCES node.cpp USES base app)", false},
        {"dedovid_runtime_folder(input SOURCES touch.cpp USES base scene app)", false},
        {"dedovid_runtime_folder(render SOURCES drawing_view.cpp USES base backend)", false},
        {"dedovid_runtime_folder(backend SOURCES lifecycle.cpp\n    USES base scene input\n"
         "    PRIVATE SDL2::SDL2)",
         true},
        {"dedovid_runtime_folder(backend SOURCES lifecycle.cpp USES input app)", false},
        {"dedovid_runtime_folder(app SOURCES director.cpp USES backend actions)", true},
        {"dedovid_runtime_folder(base SOURCES log.cpp)", true},
        // A library linked beside the call counts as much as one it USES.
        {"dedovid_runtime_folder(scene SOURCES node.cpp USES base)\n"
         "target_link_libraries(dedovid_runtime_scene PRIVATE dedovid_runtime_app)",
         false},
        {"dedovid_runtime_folder(host SOURCES host_bridge.cpp USES base)\n"
         "target_include_directories(dedovid_runtime_host PUBLIC ${JNI_INCLUDE_DIRS})",
         true},
        {"dedovid_runtime_folder(gadgets SOURCES gadget.cpp USES base)", false},
        {"add_library(dedovid_runtime_scene STATIC node.cpp)", false},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(linkViolation(readRuntimeLibrary(c.cmake)).empty(), c.allowed) << c.cmake;
    }
}

// Every runtime folder's library links only what the table lets it use (its link check, which
// leaves nothing undefined, fails the build when it calls more), and is built from every source
// of its folder, listed by name.
TEST(FolderRules, EveryRuntimeLibraryKeepsToThem) {
    const fs::path runtime = fs::path(DEDOVID_SOURCE_DIR) / "runtime";
    for (const RuntimeFolderRule& rule : kRuntimeRules) {
        std::ifstream in(runtime / rule.folder / "CMakeLists.txt");
        ASSERT_TRUE(in) << "runtime/" << rule.folder << "/ has no CMakeLists.txt";
        std::ostringstream text;
        text << in.rdbuf();
        const RuntimeLibrary library = readRuntimeLibrary(text.str());
        EXPECT_EQ(library.folder, rule.folder);
        EXPECT_EQ(linkViolation(library), "") << "runtime/" << rule.folder;

        std::set<std::string> onDisk;
        for (const auto& entry : fs::recursive_directory_iterator(runtime / rule.folder)) {
            if (entry.path().extension() == ".cpp")
                onDisk.insert(
                    entry.path().lexically_relative(runtime / rule.folder).generic_string());
        }
        const std::set<std::string> listed(library.sources.begin(), library.sources.end());
        EXPECT_EQ(listed, onDisk) << "runtime/" << rule.folder;
    }
}

bool isSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

TEST(FolderRules, EveryIncludeOfTheTreeKeepsToThem) {
    const fs::path root(DEDOVID_SOURCE_DIR);
    const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
    int files = 0;
    fs::recursive_directory_iterator entry(root), end;
    for (; entry != end; ++entry) {
        const fs::path& path = entry->path();
        if (entry->is_directory()) {
            // Hidden folders and build trees (wherever they were configured) hold no sources.
            if (path.filename().string().front() == '.' || fs::exists(path / "CMakeCache.txt")) {
                entry.disable_recursion_pending();
            }
            continue;
        }
        if (!isSource(path)) continue;
        const std::string file = path.lexically_relative(root).generic_string();
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string problem = violation(file, match[1]);
            EXPECT_TRUE(problem.empty()) << file << ":" << number << ": " << problem;
        }
        ++files;
    }
    EXPECT_GT(files, 100) << "the tree was not found at " << root;
}

}  // namespace
