// The process's stage, which the scene graph holds and the frame loop above it sets.
#include "runtime/scene/stage.h"

namespace rt {
namespace {

Stage* currentStage = nullptr;

}  // namespace

Stage& Stage::current() {
    return *currentStage;
}

void Stage::setCurrent(Stage* stage) {
    currentStage = stage;
}

}  // namespace rt
