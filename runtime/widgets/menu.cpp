// A container of menu items that turns touches into presses and activations of its items.
#include "runtime/widgets/menu.h"

#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "runtime/scene/clipping_rect_node.h"
#include "runtime/widgets/menu_item.h"

namespace rt {

// Every way of creating a menu ends in initWithArray, which adds the non-null items as children
// and registers one touch listener. A touch that begins on an item moves the state from Waiting to
// TrackingTouch; each move repeats the hit test and hands the result to selectItem, and an end or
// a cancel returns the state to Waiting. selectedItem_ holds the pressed item between these calls,
// so the handlers do nothing useful unless onTouchBegan has accepted the touch first.
Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    for (MenuItem* item : items) {
        if (item != nullptr) addChild(item);
    }
    touchListener_ = createTouchListener(this, &Menu::onTouchBegan, &Menu::onTouchMoved,
                                         &Menu::onTouchEnded, &Menu::onTouchCancelled);
    if (touchListener_ == nullptr) return false;
    touchListener_->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the one added after the last child. Heights 20 and 30
    // with padding 10 give 60, so y starts at 30 and the centres land at 20 and -15. The positions
    // are centres, which suits the centred anchor that MenuItem sets.
    float height = -padding;
    for (Node* child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height * 0.5f;
    for (Node* child : getChildren()) {
        const float itemHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - itemHeight * 0.5f));
        y -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    // Widths 40 and 20 with padding 10 give 70, so x starts at -35 and the centres land at -15 and
    // 25.
    float x = -width * 0.5f;
    for (Node* child : getChildren()) {
        const float itemWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + itemWidth * 0.5f, 0));
        x += itemWidth + padding;
    }
}

bool Menu::isInsideClippingAncestors(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        const auto* clipper = dynamic_cast<const ClippingRectNode*>(node);
        // The point is tested in each clipper's own space, and one miss among nested clippers is
        // enough to reject it.
        if (clipper != nullptr && clipper->isClippingEnabled() &&
            !clipper->getClippingRegion().containsPoint(clipper->convertToNodeSpace(worldPoint))) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    const Vec2 world = touch->getLocation();
    if (!isInsideClippingAncestors(world)) return nullptr;
    const Vec2 local = convertToNodeSpace(world);
    const std::vector<Node*>& children = getChildren();
    // Children are kept in drawing order: the last drawn is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over rather than ending the search, so an item
        // beneath them can still take the touch.
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    // Moves within one item stop here, so selected() is not repeated for each of them.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked, since the state is no longer Waiting.
    if (state_ != State::Waiting || !enabled_ || !areAncestorsVisible()) return false;
    // The hit test relies on drawing order, so the children are sorted before it runs.
    sortAllChildren();
    MenuItem* item = getItemForTouch(touch);
    if (item == nullptr) return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    // Off all items this clears the press but keeps tracking, so the finger can slide back onto an
    // item.
    selectItem(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    selectItem(getItemForTouch(touch));
    state_ = State::Waiting;
    RefPtr<MenuItem> item = selectedItem_;
    if (!item) return;
    // State and selection are reset before the call-back runs, so it finds the menu idle, and an
    // onExit it causes has no item left to unselect.
    selectedItem_ = nullptr;
    // The call-back may remove the item or the menu; both stay alive until it returns.
    RefPtr<Menu> keepMenu(this);
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    selectItem(nullptr);
    state_ = State::Waiting;
}

void Menu::onExit() {
    // A menu taken off the stage while pressed forgets the touch it will not hear again.
    selectItem(nullptr);
    state_ = State::Waiting;
    Node::onExit();
}

}  // namespace rt
