// Drawing views: the backend, the design resolution and the mapping of design units to pixels.
#include "runtime/render/drawing_view.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/backend.h"
#include "runtime/render/renderer.h"

namespace rt {
namespace {

// A surface up to this many design units shorter than the design is still filled: a 16:9
// window (750 x 1333.3) is the phone's own shape.
constexpr float kDesignHeightSlack = 1;

// A local static is built on first use, so the attributes can be set before a view exists and from
// other static initialisers.
SurfaceAttributes& surfaceAttributes() {
    static SurfaceAttributes attributes;
    return attributes;
}

}  // namespace

DrawingView* DrawingView::createWithBackend(std::unique_ptr<Backend> backend) {
    auto* view = new (std::nothrow) DrawingView();
    if (view == nullptr) return nullptr;
    // init() refuses a null backend. The failed view is deleted directly because autorelease() has
    // not been called on it yet.
    if (!view->init(std::move(backend))) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

DrawingView::DrawingView() = default;

DrawingView::~DrawingView() {
    // The renderer refers to the backend's device.
    renderer_.reset();
    backend_.reset();
}

void DrawingView::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    surfaceAttributes() = attributes;
}

const SurfaceAttributes& DrawingView::getSurfaceAttributes() {
    return surfaceAttributes();
}

bool DrawingView::init(std::unique_ptr<Backend> backend) {
    if (!backend) return false;
    backend_ = std::move(backend);
    // The order matters: the renderer is built on the backend's device, and updateDesignSize()
    // uses both.
    renderer_ = std::make_unique<Renderer>(backend_->getDevice());
    updateDesignSize();
    return true;
}

void DrawingView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive leaves the earlier design in force; the scale is later found by
    // dividing by these values.
    if (width <= 0 || height <= 0) return;
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignSize();
}

void DrawingView::updateDesignSize() {
    const float pixelWidth = float(backend_->getPixelWidth());
    const float pixelHeight = float(backend_->getPixelHeight());
    switch (policy_) {
        case ResolutionPolicy::FixedWidth:
            // The height follows the window's shape. With 750 x 1334 requested, a 1080 x 2340
            // window gives 2340 * 750 / 1080 = 1625 units.
            designSize_ = Size(requestedDesignSize_.width,
                               pixelHeight * requestedDesignSize_.width / pixelWidth);
            // A 1080 x 1920 window gives 1333.3, within the slack, and is kept. A 1000 x 1000
            // window gives only 750, so the whole requested design is used and fitShownSize()
            // leaves borders at the sides.
            if (designSize_.height < requestedDesignSize_.height - kDesignHeightSlack)
                designSize_ = requestedDesignSize_;
            break;
        case ResolutionPolicy::FixedHeight:
            // The width follows instead, with no lower limit: 640 x 960 requested on 1920 x 1080
            // pixels gives a width of 1706.7.
            designSize_ = Size(pixelWidth * requestedDesignSize_.height / pixelHeight,
                               requestedDesignSize_.height);
            break;
        case ResolutionPolicy::ExactFit:
            // The design keeps its size on every window shape. It is not stretched, since
            // fitShownSize() uses one scale for both axes.
            designSize_ = requestedDesignSize_;
            break;
    }
    // Drops a size set through setShownSize(); onFrameResized() saves and restores it for that
    // reason.
    shownSize_ = designSize_;
    fitShownSize();
}

// Showing 750 x 1334 on 1000 x 1000 pixels gives the scale min(1.333, 0.7496) = 0.7496. The
// content is then 562 x 1000 pixels, with left at (1000 - 562) / 2 = 219 and top at 0.
void DrawingView::fitShownSize() {
    const int frameWidth = backend_->getPixelWidth();
    const int frameHeight = backend_->getPixelHeight();
    // One scale for both axes; the smaller keeps everything visible.
    scale_ = std::min(float(frameWidth) / shownSize_.width, float(frameHeight) / shownSize_.height);
    Renderer::PixelRect content;
    // The limit keeps rounding from making the content larger than the frame.
    content.width = std::min(frameWidth, int(std::lround(shownSize_.width * scale_)));
    content.height = std::min(frameHeight, int(std::lround(shownSize_.height * scale_)));
    // With an odd remainder the spare pixel goes to the right, and for the top to the bottom: 437
    // left over splits into 218 and 219.
    content.left = (frameWidth - content.width) / 2;
    content.top = (frameHeight - content.height) / 2;
    renderer_->setDesignScale(scale_, content, frameWidth, frameHeight);
}

void DrawingView::setShownSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0 || size == shownSize_) return;
    shownSize_ = size;
    fitShownSize();
}

void DrawingView::onFrameResized() {
    // Copied first, because updateDesignSize() overwrites it with the new design size.
    const Size shown = shownSize_;
    updateDesignSize();
    // What is on screen was laid out for its own size: it stays whole until laid out again.
    setShownSize(shown);
}

bool DrawingView::setFrameSize(int width, int height) {
    // Nothing is recalculated when the backend refuses, which is the base class's answer.
    if (!backend_->resize(width, height)) return false;
    onFrameResized();
    return true;
}

void DrawingView::setMinimumFrameSize(int width, int height) {
    backend_->setMinimumSize(width, height);
}

void DrawingView::setFrameAspectHint(int width, int height) {
    backend_->setAspectHint(width, height);
}

void DrawingView::setBorderColor(const Rgba& color) {
    renderer_->setBorderColor(color);
}

void DrawingView::invalidate() {
    renderer_->invalidate();
}

Size DrawingView::getFrameSize() const {
    return Size(float(backend_->getPixelWidth()), float(backend_->getPixelHeight()));
}

bool DrawingView::isHeadless() const {
    return backend_->isHeadless();
}

bool DrawingView::pollEvents(double waitSeconds) {
    return backend_->pollEvents(*this, waitSeconds);
}

void DrawingView::beginFrame() {
    renderer_->beginFrame(Rgba(0, 0, 0, 255));
}

bool DrawingView::endFrame() {
    // A frame is presented only if the renderer answers true, and the caller learns from the
    // result whether that happened.
    if (!renderer_->endFrame()) return false;
    backend_->present();
    return true;
}

Renderer& DrawingView::getRenderer() {
    return *renderer_;
}

bool DrawingView::saveScreenshot(const std::string& path) const {
    // A window writes the frame it presents next; it must present one.
    if (!backend_->isHeadless()) renderer_->invalidate();
    return backend_->saveScreenshot(path);
}

std::uint32_t DrawingView::readPixel(int x, int y) const {
    return backend_->readPixel(x, y);
}

Vec2 DrawingView::pixelToDesign(float x, float y) const {
    // Undoes the fit and flips the y axis: pixels count down from the top, design units up from
    // the content's lower edge. With content 562 x 1000 at left 219 and scale 0.7496, pixel (500,
    // 500) becomes about (374.9, 667). Points on the borders are not clamped: pixel x 100 gives
    // about -158.7.
    const Renderer::PixelRect& content = renderer_->getContentRect();
    return Vec2((x - float(content.left)) / scale_,
                (float(content.top + content.height) - y) / scale_);
}

}  // namespace rt
