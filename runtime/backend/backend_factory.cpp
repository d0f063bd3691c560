// The one place that picks a backend: the drawing views that open their own.
#include "runtime/backend/headless/headless_backend.h"
#include "runtime/backend/window/window_backend.h"
#include "runtime/render/drawing_view.h"

namespace rt {

// Chooses the backend behind each kind of drawing view: a desktop window, an offscreen surface or
// the caller's own pixels. The window paths meet in createWithWindow, and every path ends in
// createWithBackend, which receives null when the backend could not be opened.
DrawingView* DrawingView::create(const std::string& name) {
    return createWithWindow(name, kDefaultWindowWidth, kDefaultWindowHeight, true);
}

DrawingView* DrawingView::createWithWindow(const std::string& name, int width, int height,
                                           bool scaledForDisplay) {
    return createWithBackend(WindowBackend::open(name, width, height, scaledForDisplay));
}

DrawingView* DrawingView::createHeadless(int width, int height) {
    return createWithBackend(HeadlessBackend::open(width, height));
}

DrawingView* DrawingView::createOnPixels(int width, int height, void* pixels) {
    return createWithBackend(HeadlessBackend::openOnPixels(width, height, pixels));
}

}  // namespace rt
