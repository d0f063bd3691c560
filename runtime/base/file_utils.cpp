// File utilities and the property-list reader and writer.
#include "runtime/base/file_utils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "runtime/base/log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Deeper nesting than any real property list; stops a hostile file from exhausting the stack.
constexpr int kMaxPlistDepth = 64;

// Resolves file names along a search path, converts property lists between XML and Value trees,
// and picks the writable folder. The search path is computed afresh at each lookup, so a changed
// option or environment variable counts from the next call. Reading runs from bytes through
// pugixml to plistRoot, which starts the recursion of readPlistNode with its dictionary and array
// helpers; writePlistNode is the mirror image. An unset environment variable and an empty one are
// treated alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// "res" becomes "res/", while an empty folder stays empty, since a lone "/" would turn it into the
// root of the file system.
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

// The error_code overload makes a missing or unreachable path a plain false instead of an
// exception.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

Value readPlistNode(const pugi::xml_node& node, int depth);

// A key that occurs twice keeps its last value.
ValueMap readPlistDict(const pugi::xml_node& dict, int depth) {
    ValueMap map;
    // A dictionary alternates <key> elements and value elements.
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::string(child.name()) != "key") continue;
        pugi::xml_node valueNode = child.next_sibling();
        // Whitespace text and comments may stand between a key and its value, so only an element
        // ends the search.
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        // A last key with nothing after it is dropped.
        if (!valueNode) break;
        map[child.child_value()] = readPlistNode(valueNode, depth + 1);
        // Resuming from the value keeps it from being looked at again as a possible key.
        child = valueNode;
    }
    return map;
}

// An element with an unknown tag still takes a place, as an empty Value, so the indices of later
// items do not shift.
ValueVector readPlistArray(const pugi::xml_node& array, int depth) {
    ValueVector vector;
    for (pugi::xml_node child : array.children()) {
        if (child.type() == pugi::node_element) vector.push_back(readPlistNode(child, depth + 1));
    }
    return vector;
}

Value readPlistNode(const pugi::xml_node& node, int depth) {
    // The root has depth 0, so depth 64 is still read and anything at 65 becomes an empty Value.
    // The containers pass depth + 1, which is what bounds the recursion.
    if (depth > kMaxPlistDepth) {
        log("plist: nesting deeper than %d levels is ignored", kMaxPlistDepth);
        return Value();
    }
    const std::string name = node.name();
    if (name == "dict") return Value(readPlistDict(node, depth));
    if (name == "array") return Value(readPlistArray(node, depth));
    // Dates and data are kept as the text in the file; neither is parsed or decoded here.
    if (name == "string" || name == "date" || name == "data") return Value(node.child_value());
    if (name == "integer") {
        // strtoll stops at the first character that is not a digit: "12abc" gives 12 and empty
        // text gives 0. Numbers beyond 64 bits are clamped to the nearest limit.
        return Value(static_cast<std::int64_t>(std::strtoll(node.child_value(), nullptr, 10)));
    }
    if (name == "real") return Value(std::strtod(node.child_value(), nullptr));
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    return Value();
}

// The root value of a parsed property list, or nothing.
Value plistRoot(const pugi::xml_document& document) {
    pugi::xml_node plist = document.child("plist");
    if (!plist) return Value();
    // Only the first element under <plist> counts as the root; comments before it are passed over.
    for (pugi::xml_node child : plist.children()) {
        if (child.type() == pugi::node_element) return readPlistNode(child, 0);
    }
    return Value();
}

void writePlistNode(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::NONE:
            // An empty Value still needs an element: without one, the reader would take the next
            // <key> of a dictionary for the missing value.
            parent.append_child("string");
            break;
        case Value::Type::INTEGER:
            parent.append_child("integer").text().set(value.asString().c_str());
            break;
        case Value::Type::REAL:
            parent.append_child("real").text().set(value.asString().c_str());
            break;
        case Value::Type::BOOLEAN:
            // A boolean is carried by the tag name alone, which is how readPlistNode recognises
            // it.
            parent.append_child(value.asBool() ? "true" : "false");
            break;
        case Value::Type::STRING:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
        case Value::Type::VECTOR: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) writePlistNode(array, item);
            break;
        }
        case Value::Type::MAP: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& entry : value.asValueMap()) {
                dict.append_child("key").text().set(entry.first.c_str());
                writePlistNode(dict, entry.second);
            }
            break;
        }
    }
}

// A folder named relative to the working folder, made absolute: the paths found in it are
// absolute then, and are never looked up along the search path a second time.
std::string absolute(const std::string& folder) {
    // An empty folder must stay empty, because getAssetsFolder reads an empty option as not set.
    if (folder.empty() || folder[0] == '/') return folder;
    std::error_code error;
    const fs::path made = fs::absolute(folder, error);
    // Normalising works on the text only: "/a/b/../c" becomes "/a/c", and symbolic links are not
    // resolved. On an error the folder is returned as given.
    return error ? folder : made.lexically_normal().string();
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetsFolder(const std::string& folder) {
    // Resolved when set, so a later change of the working folder does not move the assets.
    assetsFolderOption_ = absolute(folder);
}

std::string FileUtils::getAssetsFolder() const {
    std::string fromEnvironment = environment("DEDOVID_ASSETS");
    if (!fromEnvironment.empty()) return absolute(fromEnvironment);
    if (!assetsFolderOption_.empty()) return assetsFolderOption_;
    return getExecutableFolder() + "/../assets";
}

std::string FileUtils::getExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running binary, whatever the working folder or the command line
    // says.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return exe.parent_path().string();
}

void FileUtils::addSearchPath(const std::string& folder) {
    addedSearchPaths_.push_back(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    addedSearchPaths_ = folders;
}

// Added folders are stored as given and joined to the root here, so relative ones follow a change
// of the assets folder. With the root "/a", "extra" becomes "/a/extra" and "/b" stays "/b".
std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::string root = getAssetsFolder();
    std::vector<std::string> paths{root};
    for (const std::string& folder : addedSearchPaths_) {
        paths.push_back(!folder.empty() && folder[0] == '/' ? folder
                                                            : withTrailingSlash(root) + folder);
    }
    return paths;
}

// The first folder that holds a regular file of that name wins, so the assets folder takes
// precedence over the added ones. An absolute name is only checked, never searched for.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = withTrailingSlash(folder) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("plist: no file %s", name.c_str());
        return ValueMap();
    }
    std::string text = getStringFromFile(path);
    return getValueMapFromData(text.data(), text.size());
}

ValueMap FileUtils::getValueMapFromData(const char* data, std::size_t size) const {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        log("plist: unreadable XML (%s at offset %td)", parsed.description(), parsed.offset);
        return ValueMap();
    }
    Value root = plistRoot(document);
    if (root.getType() != Value::Type::MAP) {
        log("plist: the root is not a dictionary");
        return ValueMap();
    }
    // The root is local and about to be destroyed, so its map can be moved from.
    return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string text = getStringFromFile(name);
    pugi::xml_document document;
    // A missing file and an empty one both arrive here as empty text and share this message.
    if (text.empty() || !document.load_buffer(text.data(), text.size())) {
        log("plist: cannot read %s", name.c_str());
        return ValueVector();
    }
    Value root = plistRoot(document);
    if (root.getType() != Value::Type::VECTOR) {
        log("plist: the root of %s is not an array", name.c_str());
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

std::string FileUtils::valueMapToPlist(const ValueMap& map) const {
    pugi::xml_document document;
    // The XML declaration has to be the first node of the document, so it is appended before
    // <plist>.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writePlistNode(plist, Value(map));
    std::ostringstream out;
    document.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    const std::string text = valueMapToPlist(map);
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    const std::string temporary = fullPath + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out the buffered bytes first, so that a full disk shows in the stream state
        // tested next.
        out.flush();
        if (!out) {
            log("plist: cannot write %s", temporary.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        log("plist: cannot replace %s", fullPath.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Works out the folder and tries to create it on every call. With HOME=/home/u and no other
// setting the result is "/home/u/.local/share/dedovid/".
std::string FileUtils::getWritablePath() const {
    std::string folder = writablePathOption_;
    if (folder.empty()) {
        std::string dataHome = environment("XDG_DATA_HOME");
        // The XDG rules ignore a relative XDG_DATA_HOME.
        if (dataHome.empty() || dataHome[0] != '/') {
            std::string home = environment("HOME");
            dataHome = (home.empty() ? std::string(".") : home) + "/.local/share";
        }
        folder = dataHome + "/dedovid";
    }
    // A failure is only logged and the path is still returned, so callers meet the problem when
    // they write.
    if (!createDirectory(folder))
        log("files: cannot create the writable folder %s", folder.c_str());
    return withTrailingSlash(folder);
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePathOption_ = folder;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that already exists, so the final state is
    // what gets tested.
    return fs::is_directory(path, error);
}

}  // namespace rt
