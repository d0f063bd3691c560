// Shows toasts over everything in the running scene, from a text or from a text key.
#pragma once

#include <string>

#include "runtime/base/geometry.h"

// Toasts go above the panels.
constexpr int TOAST_ZORDER = 999;

// Without a running scene a toast is dropped. Toasts are not queued: a later one at the same
// place covers an earlier one.
class TzToastManager {
  public:
    // At the window centre.
    static void showToast(const std::string& text, float duration);
    static void showToast(const std::string& text, const rt::Vec2& position, float duration);
    // The text of the key (empty when the key is missing).
    static void showToastWithPlist(const std::string& key, float duration);
    static void showToastWithPlist(const std::string& key, const rt::Vec2& position,
                                   float duration);
};
