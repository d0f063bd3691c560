// Clipping nodes: the children's drawing narrowed to a rectangle.
#include "runtime/scene/clipping_rect_node.h"

#include "runtime/render/renderer.h"

namespace rt {

// Narrows drawing to a rectangle by pushing a clip on the renderer before the visit and popping it
// afterwards. The region is carried into world space at each visit, so it follows the node as it
// moves.
ClippingRectNode* ClippingRectNode::create() {
    return createObject<ClippingRectNode>();
}

ClippingRectNode* ClippingRectNode::create(const Rect& clippingRegion) {
    ClippingRectNode* node = create();
    if (node != nullptr) node->setClippingRegion(clippingRegion);
    return node;
}

bool ClippingRectNode::init() {
    return Node::init();
}

void ClippingRectNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    if (!clippingEnabled_) {
        visitChildrenAround(renderer, nodeToWorld);
        return;
    }
    renderer.pushClip(nodeToWorld.applyToRect(clippingRegion_));
    visitChildrenAround(renderer, nodeToWorld);
    // Each push needs this pop, or the clip would also narrow whatever is drawn next.
    renderer.popClip();
}

}  // namespace rt
