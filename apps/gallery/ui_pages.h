// The UI toolkit's gallery pages: dialogs, the waiting strip and toasts, buttons, a list.
#pragma once

#include <string>

#include "apps/gallery/board_pages.h"
#include "apps/gallery/gallery_scene.h"
#include "runtime/scene/scene.h"

namespace rt {
class Label;
class Menu;
class Node;
}  // namespace rt

namespace gallery {

// They follow the runtime's pages: the confirm dialog over a menu, the waiting strip and a
// wrapped toast over a board, the game's buttons and the general buttons in their normal,
// pressed and disabled looks, and a drag-tolerant menu in a scroll view.
constexpr int kUiPageCount = 5;
constexpr int kAllPageCount = GalleryScene::kPageCount + kUiPageCount + kBoardPageCount;

// Any page of the gallery, 0 to kAllPageCount - 1; other numbers wrap around.
rt::Scene* createGalleryPage(int page);

// The heading "N/total  title", the page bar and an empty status line across the top of a page,
// as the UI toolkit's and the board's pages have them; returns the status line.
rt::Label* addToolkitPageFrame(rt::Node* page, int number, const std::string& title);

// The bar of two items, `padding` apart, that turn from `page` to the page before and after.
rt::Menu* createPageBar(int page, rt::Label* previous, rt::Label* next, float padding);

}  // namespace gallery
