// Fuzzes the headless script runner's lines: any text parses or is refused, and a short script
// that parses runs against a headless scene with a touch listener and one named target.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "runtime/app/director.h"
#include "runtime/app/script_runner.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/scene.h"

namespace {

// Longer scripts only run more of the same frames.
constexpr float kLongestRun = 2;

bool worthRunning(const rt::ScriptRunner& runner) {
    float seconds = 0;
    for (const auto& command : runner.getCommands()) {
        if (command.kind == rt::ScriptRunner::Command::Kind::Shot) return false;  // writes files
        seconds += command.seconds;
    }
    return seconds <= kLongestRun;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::silenceLog(), true);
    (void)quiet;
    rt::ScriptRunner runner;
    if (!runner.loadString(std::string(reinterpret_cast<const char*>(data), size))) {
        fuzz::require(runner.getCommands().empty());
        return 0;
    }
    if (!worthRunning(runner)) return 0;
    rt::Director* director = rt::Director::getInstance();
    director->reset();
    rt::DrawingView* view = rt::DrawingView::createHeadless(75, 133);
    view->setDesignResolutionSize(750, 1334, rt::ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->setAnimationInterval(0.02f);
    rt::Scene* scene = rt::Scene::create();
    rt::Layer* layer = rt::Layer::create();
    // A target for the lines that name one; any other name is not on the screen.
    layer->setName("button layer");
    scene->addChild(layer);
    auto* listener = rt::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](rt::Touch*, rt::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    director->runWithScene(scene);
    runner.run();
    director->reset();
    return 0;
}
