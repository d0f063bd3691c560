// The desktop game's command line.
#include "apps/desktop/desktop_options.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Reads the command line from left to right into a DesktopOptions and stops at the first argument
// it cannot accept, with the reason in `error`. Options that take a value consume the next
// argument as well, and sizes and seeds go through the two helpers here, which check their ranges.
// A repeated option overwrites the earlier one. After a failure `options` still holds what was
// read before it, so it is complete only when parse returns true.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// "WxH" with both sides within the limits.
bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char x = 0;
    char extra = 0;
    // Exactly three fields must be read: "450x800" fills three, while "450x800p" also fills
    // `extra`, makes four and fails. A sign is read as part of a number, so "-5x800" gets past
    // here and is stopped by the limits below.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
    // Written only after every check, so a rejected size leaves the caller's width and height as
    // they were.
    width = w;
    height = h;
    return true;
}

// A whole number from 0 to 4294967295.
bool parseSeed(const std::string& text, unsigned& seed) {
    // Ten characters is the length of 4294967295, so strtoull cannot overflow. The digit test
    // keeps out "-1", which strtoull would accept and wrap to a huge number.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // Ten digits can still be too many for 32 bits: 4294967296 stops here instead of becoming 0 in
    // the cast.
    if (value > 4294967295ull) return false;
    seed = static_cast<unsigned>(value);
    return true;
}

}  // namespace

bool DesktopOptions::parse(int argc, const char* const* argv, DesktopOptions& options,
                           std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" || arg == "--data" || arg == "--lang" || arg == "--size" ||
                   arg == "--assets" || arg == "--seed") {
            if (!hasValue) {
                error = arg + " wants a value";
                return false;
            }
            // Moves `i` on to the value, so the loop does not read it again as an option, even if
            // it begins with dashes.
            const std::string value = argv[++i];
            // An empty folder name would quietly mean the default one.
            if (value.empty() && arg != "--lang") {
                error = arg + " wants a value, not an empty one";
                return false;
            }
            if (arg == "--script") {
                options.script = value;
            } else if (arg == "--data") {
                options.dataFolder = value;
            } else if (arg == "--lang") {
                // An empty value is allowed here and equals leaving the option out, since the
                // language is empty by default.
                options.language = value;
            } else if (arg == "--assets") {
                options.assetsFolder = value;
            } else if (arg == "--seed") {
                if (!parseSeed(value, options.seed)) {
                    error = "--seed wants a whole number from 0 to 4294967295, not '" + value + "'";
                    return false;
                }
                // 0 is both the default and a valid seed, so the number alone cannot tell whether
                // --seed was given.
                options.seedFixed = true;
            } else if (!parseSize(value, options.width, options.height)) {
                // Only --size gets as far as this test, because the five other options with a
                // value are handled above. A new one needs its own branch before it, or its value
                // would be read as a size.
                error = "--size wants WxH, each side " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + ", not '" + value + "'";
                return false;
            } else {
                // Tells "--size 450x800" apart from the default of the same numbers.
                options.sizeGiven = true;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop, so --headless may stand before or after --script.
    if (!options.script.empty() && !options.headless) {
        error = "--script runs headless: add --headless";
        return false;
    }
    return true;
}

// The text is a literal, valid for the whole run and not to be freed. Its default size is typed by
// hand and must follow the members of DesktopOptions.
const char* DesktopOptions::usage() {
    return "usage: dedovid [--headless [--script FILE]] [--data DIR] [--lang CODE] [--size WxH]\n"
           "               [--seed N] [--version]\n"
           "  --headless     draw offscreen instead of in a window\n"
           "  --script FILE  run a script of waits, taps, drags, back keys and shots, then quit\n"
           "  --data DIR     the folder of the store and the host settings (desktop_host.conf)\n"
           "  --lang CODE    the language, such as zh, en, ru or de (default: the locale's)\n"
           "  --size WxH     the window size in pixels (default 450x800, scaled on a dense\n"
           "                 display)\n"
           "  --assets DIR   the assets folder\n"
           "  --seed N       the computer plays the same moves every run (for scripts)\n"
           "  --version      print the version and the commit it was built from\n";
}
