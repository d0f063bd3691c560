// The ad state reported by the host, and the listeners told when it changes.
#pragma once

#include "model/tz_data_change_listener.h"
#include "model/tz_data_change_listener_list.h"
#include "runtime/base/ref.h"

// What a rewarded ad is for, set by the game before it asks the host for the ad.
enum REWARD_TAG {
    REWARD_TAG_HINT = 17,
    REWARD_TAG_UNDO = 18,
};

// Listeners are told with DATA_TYPE_AD. Main thread only; the host's callbacks bring their news
// there.
class TzAdManager : public rt::Ref {
  public:
    // The single instance, created on first use; null (and tried again next time) when it
    // cannot be allocated.
    static TzAdManager* getInstance();
    static void releaseInstance();

    void addAListener(TzDataChangeListener* listener);
    void removeAListener(TzDataChangeListener* listener);
    virtual void dataChanged();

    // Readiness reported by the host; listeners are told only of a change.
    void setInterstitialAdReady(bool ready);
    void setRewardAdReady(bool ready);
    // A rewarded ad ended: the result becomes 1 when it earned the reward, -1 otherwise, and the
    // listeners are told every time.
    void rewardHandle(bool rewarded);
    // The reward was granted: the result goes back to 0, telling nobody.
    void rewardRecieved();

    virtual bool getIsInterstitialAdReady();
    virtual bool getIsRewardAdReady();
    // 0 nothing pending, 1 reward earned, -1 ad ended without reward.
    virtual int getRewardResult();
    virtual int getRewardTag();
    // Stores the tag, telling nobody; it stays set after the reward is received.
    virtual void setRewardTag(int tag);

  private:
    TzAdManager() = default;

    bool interstitialAdReady = false;
    bool rewardAdReady = false;
    int rewardResult = 0;
    int rewardTag = 0;
    TzDataChangeListenerList listeners{DATA_TYPE_AD};
};
