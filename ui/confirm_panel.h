// The game's yes/no dialog: a message and two captioned buttons on a prompt frame.
#pragma once

#include <functional>
#include <string>

#include "runtime/scene/label.h"
#include "ui/base_panel.h"

namespace rt {
class Ref;
}

// Built with `create`, then `setMessage`, the callbacks, and `showPanel`. The dialog answers
// once: the first press of either button (or the back key, which counts as cancel unless the
// dialog is told otherwise) runs its callback and closes the dialog; presses while it shrinks
// away are ignored.
class ConfirmPanel : public BasePanel {
  public:
    // The frame's corner ornaments reach this far in from its sides: the message and the
    // buttons keep between them.
    static constexpr float kOrnamentReach = 92;

    // The captions are text keys ("str_continue"), looked up by the buttons themselves.
    static ConfirmPanel* create(const std::string& confirmKey, const std::string& cancelKey);
    bool initPanel(const std::string& confirmKey, const std::string& cancelKey);

    // The text is shown as given (already looked up).
    void setMessage(const std::string& text);
    void setConfirmCallback(const std::function<void()>& callback) { confirmCallback_ = callback; }
    void setCancelCallback(const std::function<void()>& callback) { cancelCallback_ = callback; }
    // For a question whose cancel button does something (throws a game away, say): the back
    // key then means "not now" and closes the dialog without an answer.
    void setKeyBackDismisses(bool dismisses) { keyBackDismisses_ = dismisses; }

    void onConfirm(rt::Ref* sender);
    void onCancel(rt::Ref* sender);
    void onKeyBackHandle() override;

    rt::Label* getMessageLabel() const { return messageLabel_; }

    ConfirmPanel() = default;

  private:
    void answer(const std::function<void()>& callback);

    std::function<void()> confirmCallback_;
    std::function<void()> cancelCallback_;
    rt::Label* messageLabel_ = nullptr;
    bool answered_ = false;
    bool keyBackDismisses_ = false;
};
