// dedovid-gallery: shows every kind of runtime node on a few pages, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/gallery/gallery_art.h"
#include "apps/gallery/gallery_scene.h"
#include "apps/gallery/ui_pages.h"
#include "runtime/app/application.h"
#include "runtime/app/director.h"
#include "runtime/app/script_runner.h"
#include "runtime/base/file_utils.h"
#include "runtime/render/drawing_view.h"
#include "runtime/text/text_renderer.h"

namespace {

// Both ways of opening a view set this same design size. Pages take their layout from the
// director's window size, so it must be set before a page is built.
constexpr float kDesignWidth = 750;
constexpr float kDesignHeight = 1334;
// Seconds between frames: 0.02 gives 50 frames a second, so the "wait 1" of a run without a script
// covers about 50 frames.
constexpr float kFrameInterval = 0.02f;

// The defaults open page 0 in a window. The script is read only in the headless branch of main.
struct Options {
    bool headless = false;
    std::string script;
    std::string assets;
    int page = 0;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: dedovid-gallery [--page N] [--headless] [--script FILE] "
                 "[--assets DIR]\n"
                 "  --page N       open page N (0 to %d)\n"
                 "  --headless     draw offscreen (450 x 800) instead of in a window\n"
                 "  --script FILE  run a script of taps, drags, waits and shots (headless)\n"
                 "  --assets DIR   the assets folder\n",
                 gallery::kAllPageCount - 1);
}

// Returns false for an unknown option and for one whose value is missing, since a failed hasValue
// test falls through to the last branch. Options may be partly filled by then, so the caller must
// not use them.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && hasValue) {
            // Stepping i here consumes the value, so it is not read as an option itself: "--script
            // --headless" takes "--headless" as the file name.
            options.script = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--page" && hasValue) {
            char* end = nullptr;
            const long page = std::strtol(argv[++i], &end, 10);
            // In "3x" the conversion stops at the x, so the value is refused. The range is checked
            // on the long, before the cast to int could change an oversized number.
            if (*end != '\0' || page < 0 || page >= gallery::kAllPageCount) return false;
            options.page = static_cast<int>(page);
        } else {
            return false;
        }
    }
    return true;
}

class GalleryApplication : public rt::Application {
  public:
    explicit GalleryApplication(int page) : page_(page) {}

    // The order matters: the director needs the view and its design size before the page is
    // created, because pages read the window size while they build themselves. False reports that
    // no view could be opened.
    bool applicationDidFinishLaunching() override {
        rt::DrawingView* view = rt::DrawingView::create("dedovid gallery");
        if (view == nullptr) return false;
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      rt::ResolutionPolicy::FixedWidth);
        rt::Director* director = rt::Director::getInstance();
        director->setView(view);
        director->setAnimationInterval(kFrameInterval);
        director->runWithScene(gallery::createGalleryPage(page_));
        return true;
    }
    void applicationDidEnterBackground() override { rt::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        rt::Director::getInstance()->startAnimation();
    }

  private:
    int page_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    // The folder is chosen before the sprite sheet and the font are looked for, and both are ready
    // before a page is created.
    if (!options.assets.empty()) rt::FileUtils::getInstance().setAssetsFolder(options.assets);
    gallery::GalleryArt::loadSpriteSheet();
    const std::string font = gallery::GalleryArt::findFont();
    gallery::GalleryScene::setFont(font);
    rt::TextRenderer::setFallbackFontFile(font);

    if (options.headless) {
        // A factory rather than a finished scene, so that the page is built only once a view is in
        // place. It refers to options, which outlives both uses.
        const auto makePage = [&] { return gallery::createGalleryPage(options.page); };
        if (options.script.empty()) {
            // Without a script: draw one second of frames and stop.
            rt::ScriptRunner runner;
            rt::DrawingView* view = rt::DrawingView::createHeadless(450, 800);
            if (view == nullptr) return 1;
            view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                          rt::ResolutionPolicy::FixedWidth);
            rt::Director* director = rt::Director::getInstance();
            director->setView(view);
            director->setAnimationInterval(kFrameInterval);
            director->runWithScene(makePage());
            runner.loadString("wait 1\nquit\n");
            return runner.run();
        }
        return rt::ScriptRunner::runScene(makePage, options.script, 450, 800);
    }
    GalleryApplication application(options.page);
    return application.run();
}
