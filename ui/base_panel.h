// The base of every modal dialog: dims the screen, swallows touches, pops open and shrinks away.
#pragma once

#include <functional>

#include "runtime/scene/node.h"
#include "ui/tz_key_back_listener.h"

// Every panel carries this tag; the screens find the open panel by it in the running scene.
constexpr int BASE_PANEL_TAG = 0xff1234;  // 16716340
// The local z-order under which a panel is added to the running scene.
constexpr int BASE_PANEL_ZORDER = 900;

// A panel stays at the scene origin with a dim layer of the window's size as its first child,
// so the whole screen darkens. Its frame, the content node, is a child set by the subclass in
// its own initialisation (after calling `init`). While the panel is on stage a swallowing touch
// listener at the panel's place in the drawing order takes every touch that the panel's own
// controls, drawn above the dim layer, leave: nothing underneath gets a touch.
class BasePanel : public rt::Node, public TzKeyBackListener {
  public:
    static constexpr float kAnimationSeconds = 0.15f;
    static constexpr float kClosedScale = 0.1f;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The dim layer covers the new window and the content node moves to its centre, as a new
    // panel would stand; the rest of the panel keeps its state.
    void onWindowResized(const rt::Size& window) override;

    // Closes the panel, unless a subclass says otherwise.
    void onKeyBackHandle() override;
    // Adds the panel to the running scene and plays the open animation on the content node.
    // The panel must not have been added anywhere else.
    virtual void showPanel();
    // Plays the close animation, then runs the remove callback and detaches the panel. Does
    // nothing without a content node. Calling it again while the panel closes is harmless: the
    // detach stops every action on the content node, the second close included.
    virtual void removePanel();

    void setRemoveCallback(const std::function<void()>& callback) { removeCallback_ = callback; }

    rt::Node* getContentNode() const { return contentNode_; }

    // The back-key contract of the screens: hands the back key to the panel opened first among
    // those open in the running scene. False when no panel is open, so the screen acts itself.
    static bool routeKeyBackToPanel();

  protected:
    BasePanel() = default;
    // The frame that carries the panel's controls; added as a child by the caller.
    void setContentNode(rt::Node* node) { contentNode_ = node; }

  private:
    rt::Node* dim_ = nullptr;
    rt::Node* contentNode_ = nullptr;
    std::function<void()> removeCallback_;
};
