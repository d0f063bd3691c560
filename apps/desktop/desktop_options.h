// The desktop game's command line.
#pragma once

#include <string>

struct DesktopOptions {
    bool headless = false;
    std::string script;
    std::string dataFolder;
    std::string language;
    std::string assetsFolder;
    int width = 450;
    int height = 800;
    bool help = false;

    // False, with a one-line reason, for anything it cannot read.
    static bool parse(int argc, const char* const* argv, DesktopOptions& options,
                      std::string& error);
    static const char* usage();
};
