// The window's scale for the display: the desktop's settings first, the measured density last.
#include "runtime/backend/window/display_density.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rt {
namespace {

// Turns an X resource string and the desktop's and display's settings into one window scale.
// xftDpiFromResources extracts the font density, and densityScaleFrom ranks it against the other
// sources; both use isDensity to reject unusable values.
constexpr const char* kXftDpiName = "Xft.dpi";
// Beyond this a density is a broken setting, not a display.
constexpr float kLargestDpi = 2000;

bool isDensity(float dpi) {
    return dpi > 0 && dpi <= kLargestDpi;
}

}  // namespace

float xftDpiFromResources(const char* resources) {
    if (resources == nullptr) return 0;
    const std::size_t nameLength = std::strlen(kXftDpiName);
    for (const char* line = resources; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        if (end == nullptr) end = line + std::strlen(line);
        const char* name = line;
        while (name < end && (*name == ' ' || *name == '\t')) ++name;
        const char* colon = name + nameLength;
        while (colon < end && (*colon == ' ' || *colon == '\t')) ++colon;
        // The length test comes first, so the comparison stays within the line. A longer name such
        // as "Xft.dpiX" fails on the colon.
        if (std::size_t(end - name) > nameLength &&
            std::strncmp(name, kXftDpiName, nameLength) == 0 && *colon == ':') {
            char* valueEnd = nullptr;
            const float dpi = std::strtof(colon + 1, &valueEnd);
            // Only blanks may follow the number: "96 " counts, "96x" gives 0. With an empty value
            // strtof may read into the next line, which leaves valueEnd past end and also gives 0.
            while (valueEnd < end && std::isspace(static_cast<unsigned char>(*valueEnd)))
                ++valueEnd;
            return valueEnd == end && isDensity(dpi) ? dpi : 0;
        }
        line = *end == '\0' ? end : end + 1;
    }
    return 0;
}

float densityScaleFrom(const char* desktopScale, float xftDpi, float displayDpi) {
    if (desktopScale != nullptr) {
        const int scale = std::atoi(desktopScale);
        if (scale >= 1 && scale <= 8) return float(scale);
    }
    const float dpi = isDensity(xftDpi) ? xftDpi : displayDpi;
    if (!isDensity(dpi)) return 1;
    // For example, 110 dpi gives 4.58 quarters, rounded to 5, so 1.25; 72 dpi gives 0.75, raised
    // to 1.
    return std::max(1.0f, std::round(dpi / kReferenceDpi * 4) / 4);
}

}  // namespace rt
