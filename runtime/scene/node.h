// The scene-graph node: children with z-order and tags, transform, tint, scheduling and actions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

namespace rt {

class Action;
class ActionRunner;
class EventDispatcher;
class Renderer;
class Scheduler;

// Every drawable object of the runtime is a node. A node owns (retains) its children. Children
// are drawn by local z-order, ties broken by the order in which they were added; those with a
// negative z-order are drawn before the node itself. The node's transform places its content:
// its anchor point (a fraction of the content size) sits on its position in the parent's space,
// and scaling pivots around the anchor point.
//
// A node is "running" while it belongs to the running scene: `onEnter` runs when it joins it,
// `onExit` when it leaves. Actions and scheduled callbacks of a node that is not running are
// paused. Event listeners of nodes that are not running or not visible receive nothing.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // Children
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // The first child with that tag in child order, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // `cleanup` also stops the child's actions and scheduled callbacks and removes the event
    // listeners of the child and of its whole subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // The name scripts find the node by (scene_targets.h).
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A point that this node names for scripts, in world coordinates; false for a name the node
    // does not give a point of its own (the node's own name counts without it).
    virtual bool findNamedPoint(const std::string& name, Vec2& worldPoint) const;

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position names the lower-left corner instead of the anchor point (scenes
    // and layers); scaling still pivots around the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    // The uniform scale; the x scale when the two differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;

    // Tint and opacity. A node's displayed colour and opacity are its own, multiplied by its
    // parent's displayed values when the parent cascades them (off by default).
    virtual void setColor(const Rgb& color) { color_ = color; }
    const Rgb& getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    // The colour this node draws with, through its ancestors' cascades.
    Rgba getDisplayedColor() const;

    // Transforms. The local transform is recomputed lazily after a setter marked it stale.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like convertToNodeSpace, relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // Life on stage
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled callbacks and removes the event listeners of this node and of
    // its subtree.
    virtual void cleanup();
    // The window changed size (in design units) while the node is in the running scene: nodes
    // placed by the window's size place themselves again, keeping all else. By default the
    // children are told.
    virtual void onWindowResized(const Size& window);

    // Scheduling: callbacks run from the frame loop with the time since their last run.
    // An interval of 0 runs the callback every frame. A key names the callback for unschedule;
    // scheduling an existing key again replaces its interval.
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls `update` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void pause();
    void resume();

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionRunner* getActionRunner() const;
    EventDispatcher* getEventDispatcher() const;

    // Drawing. `visit` draws the node and its children in drawing order; `draw` draws the
    // node's own content with its node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Sorts the children into drawing order if an addition or a z-order change left them out
    // of it.
    void sortAllChildren();

  protected:
    // Positions by the lower-left corner, pivots around the centre and takes the window's size:
    // the set-up of scenes and layers.
    void coverWindow();
    // True when this node and every one of its ancestors are visible.
    bool areAncestorsVisible() const;
    // The displayed colour as computed by the current visit; valid inside `draw`.
    const Rgba& getDrawColor() const { return drawColor_; }
    // Visits the children of negative z-order, draws itself, then visits the rest.
    void visitChildrenAround(Renderer& renderer, const AffineTransform& nodeToWorld);

  private:
    void insertChild(Node* child, int localZOrder, int tag);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    // Numbers the visible nodes in drawing order for the event dispatcher.
    void walkForEventOrder(int& counter, unsigned int walk);
    friend class EventDispatcher;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenNeedSort_ = false;
    int localZOrder_ = 0;
    unsigned int orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool running_ = false;

    Rgb color_;
    std::uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;
    int eventOrder_ = -1;
    unsigned int eventWalk_ = 0;
    Rgba drawColor_;
};

}  // namespace rt
