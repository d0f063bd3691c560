// Fuzzes the property-list reader: any bytes give a map (empty when unreadable), and a map once
// written reads back as the same values (a value of no kind is written as an empty string).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rt::setLogHandler([](const std::string&) {}), true);
    (void)quiet;
    rt::FileUtils& files = rt::FileUtils::getInstance();
    const rt::ValueMap map = files.getValueMapFromData(reinterpret_cast<const char*>(data), size);
    const std::string written = files.valueMapToPlist(map);
    const rt::ValueMap again = files.getValueMapFromData(written.data(), written.size());
    const std::string rewritten = files.valueMapToPlist(again);
    const rt::ValueMap third = files.getValueMapFromData(rewritten.data(), rewritten.size());
    if (!(rt::Value(third) == rt::Value(again))) std::abort();
    return 0;
}
