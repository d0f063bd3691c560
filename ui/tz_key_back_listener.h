// The interface of whatever answers the device's back key while it is the open panel.
#pragma once

class TzKeyBackListener {
  public:
    virtual ~TzKeyBackListener() = default;
    // Called when the back key is released while this object is the panel that receives it.
    virtual void onKeyBackHandle() = 0;
};
