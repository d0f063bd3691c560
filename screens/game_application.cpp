// The application object: launch, background and foreground of the game.
#include "screens/game_application.h"

#include "model/game_data.h"
#include "platform/platform_handler.h"
#include "runtime/app/director.h"
#include "runtime/audio/audio_engine.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/scene.h"
#include "screens/game_layer.h"
#include "screens/game_scene.h"
#include "screens/menu_scene.h"
#include "screens/splash_scene.h"

void GameApplication::initSurfaceAttributes() {
    // 8 bits each of red, green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer, no
    // multisampling.
    rt::DrawingView::setSurfaceAttributes(rt::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0});
}

bool GameApplication::applicationDidFinishLaunching() {
    rt::Director* director = rt::Director::getInstance();
    if (director->getView() == nullptr) {
        rt::DrawingView* view = rt::DrawingView::create(kViewName);
        if (view == nullptr) return false;
        director->setView(view);
    }
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                 rt::ResolutionPolicy::FixedWidth);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    rt::Scene* first = nullptr;
    if (PlatformHandler::isShowSplashScene()) {
        first = SplashScene::create();
    } else {
        first = MenuScene::create();
    }
    if (first == nullptr) return false;
    director->runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    rt::Director* director = rt::Director::getInstance();
    director->stopAnimation();
    rt::AudioEngine::getInstance()->pauseBackgroundMusic();
    GameData::getInstance()->saveData();
    // A phone may end the app in the background without a word: keep the unfinished game.
    if (auto* scene = dynamic_cast<GameScene*>(director->getRunningScene())) {
        if (GameLayer* layer = scene->getGameLayer()) layer->saveForBackground();
    }
}

void GameApplication::applicationWillEnterForeground() {
    rt::Director::getInstance()->startAnimation();
    rt::AudioEngine::getInstance()->resumeBackgroundMusic();
}
