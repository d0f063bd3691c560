// The folder rules: every #include of the tree names only what its folder may include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
// platform/ includes the runtime's object model (TzAdManager is a reference-counted object) and
// <jni.h> (the exported callbacks are JNI functions).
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
     {"runtime/host/", "model/tz_data_change_listener", "runtime/base/ref.h"},
     false,
     {"jni.h"}},
    {"runtime", {}, true, {}},
    {"apps", {""}, true, {}},
    {"tools", {""}, true, {}},
    {"tests", {""}, true, {}},
    {"bench", {""}, true, {}},
};

// The runtime's own folder table: what the code of each folder of runtime/ may include besides its
// own folder's files. The folders stand in layers, each using only those below it: base/ (with
// host/ beside it), render/, text/, scene/, then input/ and actions/, widgets/, and app/ (with
// audio/ beside the stack) under backend/, which drives the frame loop.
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
    {"actions", {"base", "render", "text", "scene"}},
    {"widgets", {"base", "render", "text", "scene", "input", "actions"}},
    {"audio", {"base"}},
    {"app", {"base", "render", "text", "scene", "input", "actions", "widgets", "audio"}},
    {"backend", {"base", "render", "text", "scene", "input", "actions", "widgets", "audio", "app"}},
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

// Why a file of runtime/ may not include `path` of runtime/ (both relative to the tree's root);
// empty when it may.
std::string runtimeViolation(const std::string& file, const std::string& path) {
    const std::string from = subFolder(fs::path(file));
    const std::string to = subFolder(fs::path(path));
    for (const RuntimeFolderRule& rule : kRuntimeRules) {
        if (rule.folder != from) continue;
        if (to == from || std::find(rule.uses.begin(), rule.uses.end(), to) != rule.uses.end())
            return "";
        return "runtime/" + from + "/ may not include " + path;
    }
    return file + " stands in no folder of the runtime's table";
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
        {"runtime/app/director.cpp", "\"runtime/backend/window/window_backend.h\"", false},
        {"runtime/backend/window/window_backend.cpp", "\"runtime/app/director.h\"", true},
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
