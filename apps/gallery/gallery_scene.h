// One page of the gallery: every kind of node the runtime offers, shown and working.
#pragma once

#include <string>

#include "runtime/scene/scene.h"

namespace rt {
class Label;
}

namespace gallery {

// Pages: 0 sprites, scale-9 boxes and actions; 1 labels; 2 menus and toggles; 3 radio groups and
// a scroll view. The bar at the bottom turns the pages; a status line names the last control
// that was used.
class GalleryScene : public rt::Scene {
  public:
    static constexpr int kPageCount = 4;

    // Pages outside 0..kPageCount-1 wrap around.
    static GalleryScene* create(int page);
    GalleryScene() = default;
    bool initWithPage(int page);

    // The font every label of the gallery uses.
    static void setFont(const std::string& font) { font_ = font; }

  private:
    rt::Label* label(const std::string& text, float size) const;
    void setStatus(const std::string& text);
    void addPageFrame(const std::string& title);
    void buildSprites();
    void buildLabels();
    void buildMenus();
    void buildControls();

    static std::string font_;
    int page_ = 0;
    rt::Label* status_ = nullptr;
};

}  // namespace gallery
