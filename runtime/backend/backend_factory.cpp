// Chooses between the window and the headless backend.
#include "runtime/backend/headless/headless_backend.h"
#include "runtime/backend/window/window_backend.h"
#include "runtime/render/backend.h"

namespace rt {

std::unique_ptr<Backend> createBackend(Backend::Kind kind, const std::string& title, int width,
                                       int height) {
    if (kind == Backend::Kind::Headless) return HeadlessBackend::open(width, height);
    return WindowBackend::open(title, width, height);
}

}  // namespace rt
