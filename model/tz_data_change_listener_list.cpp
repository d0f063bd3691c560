// The listener list shared by the stores.
#include "model/tz_data_change_listener_list.h"

#include <algorithm>

#include "runtime/base/ref.h"

namespace {

// Listeners are runtime objects as well; one that is not cannot be kept alive by the list.
rt::Ref* asRef(TzDataChangeListener* listener) {
    return dynamic_cast<rt::Ref*>(listener);
}

}  // namespace

TzDataChangeListenerList::~TzDataChangeListenerList() {
    std::vector<TzDataChangeListener*> remaining;
    remaining.swap(listeners_);
    for (TzDataChangeListener* listener : remaining) {
        if (rt::Ref* ref = asRef(listener)) ref->release();
    }
}

void TzDataChangeListenerList::add(TzDataChangeListener* listener) {
    if (listener == nullptr) return;
    listener->dataChangedHandle(dataType_);
    listeners_.push_back(listener);
    if (rt::Ref* ref = asRef(listener)) ref->retain();
}

void TzDataChangeListenerList::remove(TzDataChangeListener* listener) {
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) return;
    listeners_.erase(found);
    if (rt::Ref* ref = asRef(listener)) ref->release();
}

void TzDataChangeListenerList::notify() const {
    // By index, so that a handler that breaks the rule and edits this list cannot make the walk
    // read past its end.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->dataChangedHandle(dataType_);
}
