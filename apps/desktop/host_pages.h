// What the desktop host draws in place of a phone host's own views: its pages and the ads.
#pragma once

#include <string>

#include "runtime/base/ref.h"
#include "runtime/scene/node.h"
#include "ui/base_panel.h"

// A host page (about, notice, rating, more games) as a text panel over the running scene: a
// title, a body and a close button. The back key closes it, like any panel.
class HostTextPage : public BasePanel {
  public:
    static HostTextPage* create(const std::string& title, const std::string& body);
    bool initWithText(const std::string& title, const std::string& body);
    void onKeyBackHandle() override;

    HostTextPage() = default;

  private:
    bool closing_ = false;
};

// The ad stand-ins: plainly marked boxes where a phone shows the ad network's views. They lie
// above the game's panels and toasts and take the touches that land on them; the full-window
// ones take the keys too (the back key closes an interstitial). Main thread only.
class AdStandIns {
  public:
    static constexpr int kBannerZOrder = 1000;
    static constexpr int kFullScreenZOrder = 1001;
    // The banner strip along the window's bottom edge, in design units.
    static constexpr float kBannerHeight = 80;

    ~AdStandIns();
    // The banner strip on the running scene (added once) or taken away.
    void setBannerVisible(bool visible);
    bool isBannerOnStage() const;
    // A full-window interstitial that a tap closes.
    void showInterstitial();
    // A full-window rewarded ad that stays until hideRewarded.
    void showRewarded(float seconds);
    void hideRewarded();

  private:
    rt::RefPtr<rt::Node> banner_;
    rt::RefPtr<rt::Node> rewarded_;
};
