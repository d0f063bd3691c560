// Drawing views: the backend, the design resolution and the mapping of design units to pixels.
#include "runtime/render/drawing_view.h"

#include "runtime/render/backend.h"
#include "runtime/render/renderer.h"

namespace rt {
namespace {

SurfaceAttributes& surfaceAttributes() {
    static SurfaceAttributes attributes;
    return attributes;
}

DrawingView* createView(Backend::Kind kind, const std::string& name, int width, int height) {
    auto* view = new (std::nothrow) DrawingView();
    if (view == nullptr) return nullptr;
    if (!view->init(createBackend(kind, name, width, height), name)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

}  // namespace

DrawingView* DrawingView::create(const std::string& name) {
    return createWithWindow(name, kDefaultWindowWidth, kDefaultWindowHeight);
}

DrawingView* DrawingView::createWithWindow(const std::string& name, int width, int height) {
    return createView(Backend::Kind::Window, name, width, height);
}

DrawingView* DrawingView::createHeadless(int width, int height) {
    return createView(Backend::Kind::Headless, "", width, height);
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

bool DrawingView::init(std::unique_ptr<Backend> backend, const std::string& name) {
    if (!backend) return false;
    backend_ = std::move(backend);
    renderer_ = std::make_unique<Renderer>(backend_->getDevice());
    name_ = name;
    updateDesignSize();
    return true;
}

void DrawingView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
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
            scale_ = pixelWidth / requestedDesignSize_.width;
            designSize_ = Size(requestedDesignSize_.width, pixelHeight / scale_);
            break;
        case ResolutionPolicy::FixedHeight:
            scale_ = pixelHeight / requestedDesignSize_.height;
            designSize_ = Size(pixelWidth / scale_, requestedDesignSize_.height);
            break;
        case ResolutionPolicy::ExactFit:
            // Drawing keeps one scale for both axes; the smaller one keeps everything visible.
            scale_ = std::min(pixelWidth / requestedDesignSize_.width,
                              pixelHeight / requestedDesignSize_.height);
            designSize_ = requestedDesignSize_;
            break;
    }
    renderer_->setDesignScale(scale_, backend_->getPixelWidth(), backend_->getPixelHeight());
}

void DrawingView::onFrameResized() {
    updateDesignSize();
}

Size DrawingView::getFrameSize() const {
    return Size(float(backend_->getPixelWidth()), float(backend_->getPixelHeight()));
}

bool DrawingView::isHeadless() const {
    return backend_->isHeadless();
}

bool DrawingView::pollEvents() {
    return backend_->pollEvents(*this);
}

void DrawingView::beginFrame() {
    renderer_->beginFrame(Rgba(0, 0, 0, 255));
}

void DrawingView::endFrame() {
    renderer_->endFrame();
    backend_->present();
}

Renderer& DrawingView::getRenderer() {
    return *renderer_;
}

bool DrawingView::saveScreenshot(const std::string& path) const {
    return backend_->saveScreenshot(path);
}

std::uint32_t DrawingView::readPixel(int x, int y) const {
    return backend_->readPixel(x, y);
}

Vec2 DrawingView::pixelToDesign(float x, float y) const {
    return Vec2(x / scale_, (float(backend_->getPixelHeight()) - y) / scale_);
}

}  // namespace rt
