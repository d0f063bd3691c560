// Touches: a finger's current, previous and starting locations.
#include "runtime/input/touch.h"

namespace rt {

Touch* Touch::create(int id, const Vec2& location) {
    return createObject<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location) {
    id_ = id;
    location_ = location;
    previousLocation_ = location;
    startLocation_ = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace rt
