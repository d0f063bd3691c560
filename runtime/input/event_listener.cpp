// Touch and keyboard listeners.
#include "runtime/input/event_listener.h"

#include <algorithm>

namespace rt {

// Creates both kinds of listener through createObject, and tells by pointer comparison whether a
// touch listener has claimed a given touch.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createObject<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touch) !=
           claimedTouches_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createObject<EventListenerKeyboard>();
}

}  // namespace rt
