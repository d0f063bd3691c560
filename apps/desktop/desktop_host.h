// The desktop game's host: answers the host queries from its settings and stands in for the ad
// network and the host's pages.
#pragma once

#include "apps/desktop/desktop_host_settings.h"
#include "apps/desktop/host_pages.h"
#include "runtime/host/desktop_host_table.h"

// While it lives, the host bridge reaches its table; it registers every host method under the
// host class's names and signatures. A rewarded ad "plays" for kRewardAdSeconds of frame time
// and then reports a finished, rewarded ad through the host callback, on the main thread (the
// director's scheduler). The pages are text panels and the ads marked stand-ins, over the
// running scene. The exit view ends the frame loop. Main thread only.
class DesktopHost {
  public:
    static constexpr float kRewardAdSeconds = 2.0f;

    explicit DesktopHost(const DesktopHostSettings& settings);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    const DesktopHostSettings& getSettings() const { return settings_; }
    bool isBannerAdVisible() const { return bannerAdVisible_; }
    bool isBannerOnStage() const { return ads_.isBannerOnStage(); }
    bool isRewardAdShowing() const { return rewardAdShowing_; }

  private:
    void registerMethods();
    void showRewardAd();
    void finishRewardAd();

    DesktopHostSettings settings_;
    rt::DesktopHostTable table_;
    AdStandIns ads_;
    bool bannerAdVisible_ = false;
    bool rewardAdShowing_ = false;
};
