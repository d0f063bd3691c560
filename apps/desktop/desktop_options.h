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
    // --size was given: the window is that many pixels, not the default scaled for the display.
    bool sizeGiven = false;
    // --seed N: the engine's random choices start from N and its searches end by their node
    // budgets, so a scripted game repeats.
    bool seedFixed = false;
    unsigned seed = 0;
    bool help = false;
    bool version = false;

    // False, with a one-line reason, for anything it cannot read.
    static bool parse(int argc, const char* const* argv, DesktopOptions& options,
                      std::string& error);
    static const char* usage();
};
