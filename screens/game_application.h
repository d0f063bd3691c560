// The application object: launch, background and foreground of the game.
#pragma once

#include "runtime/app/application.h"

// Launch fixes the design resolution (750 wide, the height following the window), the frame
// interval and the first scene. Going to the background stops the frame loop, pauses the music
// and saves the game data, and the unfinished game of a running game screen; coming back
// resumes the loop and the music.
class GameApplication : public rt::Application {
  public:
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;
    static constexpr float kFrameInterval = 0.02f;
    static constexpr const char* kViewName = "dedovid";

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
