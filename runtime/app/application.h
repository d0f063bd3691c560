// The application object: the game's launch, background and foreground callbacks.
#pragma once

#include "runtime/backend/lifecycle.h"

namespace rt {

// The game derives from this once. `run` calls `initSurfaceAttributes`, then
// `applicationDidFinishLaunching`, then runs frames until the window closes or the director
// ends. Minimising the window calls `applicationDidEnterBackground`, restoring it
// `applicationWillEnterForeground`.
class Application : public Lifecycle {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null before it is constructed.
    static Application* getInstance();

    virtual void initSurfaceAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    void applicationDidEnterBackground() override = 0;
    void applicationWillEnterForeground() override = 0;

    // Surface attributes and the launch callback; false when the launch failed.
    bool launch();
    // Launches, then runs the frame loop of the director's view in real time (a view is made by
    // the launch callback or handed to the director before). Returns the process exit code.
    int run();
};

}  // namespace rt
