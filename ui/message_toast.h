// A short white message on a black box that removes itself after its duration.
#pragma once

#include <string>

#include "runtime/scene/node.h"

// The box is centred on the toast's position. Takes no touches.
class MessageToast : public rt::Node {
  public:
    static constexpr float kFontSize = 46;
    // Wider text wraps at this fraction of the window width.
    static constexpr float kMaxWidthRatio = 0.6f;
    // The box is this much larger than the text.
    static constexpr float kBoxRatio = 1.2f;

    static MessageToast* create();

    // Builds the label and the box; call once, before the toast goes on stage.
    void setData(const std::string& text, float duration);
    float getDuration() const { return duration_; }

    // Starts the countdown to the toast's removal.
    void onEnter() override;
    // Keeps the toast at the same share of the window's width and height (a centred toast
    // stays centred).
    void onWindowResized(const rt::Size& window) override;

    MessageToast() = default;

  private:
    float duration_ = 4.0f;
    rt::Size window_;
};
