// The window's scale for the display: which of the desktop's scale, its Xft.dpi resource and
// the measured density counts, and how the resource is read.
#include "runtime/backend/window/display_density.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(DisplayDensityTest, XftDpiIsReadFromTheResourceString) {
    struct Case {
        const char* resources;
        float dpi;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xcursor.size:\t24\n  Xft.dpi :  120.5  \n", 120.5f},
        {"Xft.dpi:\t168", 168},
        // Other names, however alike, and values that are no density.
        {"Xft.dpix:\t192\n", 0},
        {"Foo.Xft.dpi:\t192\n", 0},
        {"Xft.dpi\n", 0},
        {"Xft.dpi:\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t192dpi\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"Xft.dpi:\t1e9\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(xftDpiFromResources(c.resources), c.dpi)
            << (c.resources ? c.resources : "(none)");
}

TEST(DisplayDensityTest, TheDesktopsSettingsComeBeforeTheMeasuredDensity) {
    struct Case {
        const char* desktopScale;
        float xftDpi;
        float displayDpi;
        float scale;
    };
    const Case cases[] = {
        {nullptr, 0, 0, 1},        // nothing known
        {nullptr, 0, 96, 1},       // the measured density alone
        {nullptr, 0, 192, 2},      //
        {nullptr, 0, 130, 1.25f},  // in quarter steps
        {nullptr, 0, 72, 1},       // never smaller
        {nullptr, 144, 96, 1.5f},  // Xft.dpi over the measured density
        {nullptr, 96, 192, 1},     //
        {"2", 144, 96, 2},         // GDK_SCALE over both
        {"1", 192, 192, 1},        //
        {"0", 144, 96, 1.5f},      // GDK_SCALE out of range or empty: ignored
        {"9", 0, 192, 2},          //
        {"", 0, 192, 2},           //
        {nullptr, 5000, 192, 2},   // a broken resource: ignored
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(densityScaleFrom(c.desktopScale, c.xftDpi, c.displayDpi), c.scale)
            << (c.desktopScale ? c.desktopScale : "-") << " " << c.xftDpi << " " << c.displayDpi;
}

}  // namespace
}  // namespace rt
