// The ordered list of data-change listeners that each store keeps.
#pragma once

#include <cstddef>
#include <vector>

#include "model/tz_data_change_listener.h"

// Adding calls the new listener at once (so that it takes over the current values), then appends
// and retains it; the same listener added twice is in the list twice. Removing drops the first
// entry of that listener, keeping the order of the others, and releases it. Destroying the list
// releases every listener still in it.
class TzDataChangeListenerList {
  public:
    explicit TzDataChangeListenerList(int dataType) : dataType_(dataType) {}
    ~TzDataChangeListenerList();
    TzDataChangeListenerList(const TzDataChangeListenerList&) = delete;
    TzDataChangeListenerList& operator=(const TzDataChangeListenerList&) = delete;

    void add(TzDataChangeListener* listener);
    void remove(TzDataChangeListener* listener);
    // Calls every listener in order with the store's code.
    void notify() const;
    std::size_t size() const { return listeners_.size(); }

  private:
    int dataType_;
    std::vector<TzDataChangeListener*> listeners_;
};
