// Frame time (update and draw) of a scene shaped like the game screen, headless at 450 x 800.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/actions/action_interval.h"
#include "runtime/actions/action_manager.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "runtime/text/text_renderer.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"

namespace {

constexpr const char* kFont = "fonts/font_opposans.ttf";
const char* const kPieceCharacters[] = {"帅", "仕", "相", "马", "车", "炮", "兵",
                                        "将", "士", "象", "马", "车", "炮", "卒"};

rt::Sprite* solid(int width, int height, std::uint32_t argb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
    rt::Texture* texture = rt::Texture::createWithPixels(pixels.data(), width, height, width * 4);
    return rt::Sprite::createWithSpriteFrame(
        rt::SpriteFrame::createWithTexture(texture, rt::Rect(0, 0, float(width), float(height))));
}

bool useGameArt = false;

// The game's picture when the assets are staged (a file under res/ or a frame of the sheet),
// else a solid stand-in of the given size.
rt::Sprite* picture(const std::string& name, int width, int height, std::uint32_t argb) {
    if (useGameArt) {
        rt::Sprite* sprite = name.rfind("res/", 0) == 0
                                 ? rt::Sprite::create(name)
                                 : rt::Sprite::createWithSpriteFrameName(name);
        if (sprite != nullptr) return sprite;
    }
    return solid(width, height, argb);
}

rt::Label* caption(const std::string& text, float size) {
    rt::Label* label = rt::Label::createWithTTF(text, kFont, size);
    label->enableOutline(rt::Rgba(124, 146, 131, 255), 2);
    return label;
}

// Background, board, 32 pieces with a character each, 12 labels, 6 menu items (3 images each).
rt::Scene* buildGameLikeScene() {
    rt::Scene* scene = rt::Scene::create();
    const rt::Size win = rt::Director::getInstance()->getWinSize();
    rt::Sprite* background = picture("res/bg_game.png", 750, 1334, 0xFF7A5A3A);
    background->setPosition(win.width * 0.5f, win.height * 0.5f);
    scene->addChild(background);

    rt::Sprite* board = picture("res/chessboard.png", 720, 800, 0xFFE0C080);
    board->setPosition(win.width * 0.5f, win.height * 0.5f);
    scene->addChild(board);
    for (int i = 0; i < 32; ++i) {
        rt::Sprite* piece = picture(i < 16 ? "bg_piece_red.png" : "bg_piece_black.png", 76, 76,
                                    i < 16 ? 0xFFF0E0C0 : 0xFFE0D0B0);
        rt::Label* character = rt::Label::createWithTTF(kPieceCharacters[i % 14], kFont, 50);
        character->setTextColor(i < 16 ? rt::Rgba(200, 16, 0, 255) : rt::Rgba(0, 0, 0, 255));
        character->setPosition(38, 38);
        piece->addChild(character);
        piece->setPosition(40.0f + 80 * (i % 9), 40.0f + 80 * (i / 9) + (i >= 16 ? 400 : 0));
        board->addChild(piece);
    }
    for (int i = 0; i < 12; ++i) {
        rt::Label* label = caption("标签 label " + std::to_string(i), 30);
        label->setPosition(100.0f + 180 * (i % 4), win.height - 60 - 50.0f * (i / 4));
        scene->addChild(label);
    }
    for (int row = 0; row < 2; ++row) {
        rt::Menu* menu = rt::Menu::create();
        for (int i = 0; i < 3; ++i) {
            rt::Sprite* normal = picture("btn_small_nor.png", 160, 90, 0xFF4E9A6A);
            rt::Label* text = caption("按钮", 30);
            text->setPosition(80, 45);
            normal->addChild(text);
            menu->addChild(rt::MenuItemSprite::create(
                normal, picture("btn_small_dow.png", 160, 90, 0xFF6EBA8A),
                picture("btn_small_dis.png", 160, 90, 0xFF8A8A8A)));
        }
        menu->alignItemsHorizontallyWithPadding(40);
        menu->setPosition(win.width * 0.5f, 80.0f + 110 * row);
        scene->addChild(menu);
    }
    // A piece sliding, as during a move.
    board->getChildren().front()->runAction(rt::RepeatForever::create(rt::Sequence::create(
        rt::MoveBy::create(0.4f, rt::Vec2(80, 0)), rt::MoveBy::create(0.4f, rt::Vec2(-80, 0)))));
    return scene;
}

// Pixels held by the scene's textures (sprites' and labels'), each texture counted once.
std::size_t textureBytes(rt::Node* node, std::set<rt::Texture*>& seen) {
    std::size_t bytes = 0;
    rt::Texture* texture = nullptr;
    if (auto* sprite = dynamic_cast<rt::Sprite*>(node)) texture = sprite->getTexture();
    if (auto* label = dynamic_cast<rt::Label*>(node)) texture = label->getTexture();
    if (texture != nullptr && seen.insert(texture).second) {
        bytes += std::size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    }
    for (rt::Node* child : node->getChildren()) bytes += textureBytes(child, seen);
    return bytes;
}

std::size_t countNodes(const rt::Node* node) {
    std::size_t count = 1;
    for (const rt::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

// Resident memory of the process, from /proc (0 where it cannot be read).
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void startHeadless() {
    rt::Director* director = rt::Director::getInstance();
    director->reset();
    useGameArt = rt::FileUtils::getInstance().isFileExist("res/dedovid.plist") &&
                 rt::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/dedovid.plist");
    rt::DrawingView* view = rt::DrawingView::createHeadless(450, 800);
    view->setDesignResolutionSize(750, 1334, rt::ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->runWithScene(buildGameLikeScene());
    director->drawFrame(0.02f);  // first frame renders the labels and uploads the textures
}

void BM_GameScreenFrame(benchmark::State& state) {
    startHeadless();
    // The whole process: code, fonts, the scene and the backend's copies of its textures.
    state.counters["process_rss_MiB"] = residentMiB();
    rt::Director* director = rt::Director::getInstance();
    // An unchanged frame is not drawn again; this measures the drawing of one that changed.
    for (auto _ : state) {
        director->getView()->invalidate();
        director->drawFrame(0.02f);
    }
    std::set<rt::Texture*> seen;
    rt::Scene* scene = director->getRunningScene();
    state.counters["nodes"] = double(countNodes(scene));
    state.counters["game_art"] = useGameArt ? 1 : 0;
    state.counters["textures"] = double(textureBytes(scene, seen) > 0 ? seen.size() : 0);
    seen.clear();
    state.counters["texture_MiB"] = double(textureBytes(scene, seen)) / (1024.0 * 1024.0);
    director->reset();
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);

// The same frame at rest, its moving piece stopped: the scene is visited and its drawing compared
// with the last, but not drawn again.
void BM_GameScreenFrameAtRest(benchmark::State& state) {
    startHeadless();
    rt::Director* director = rt::Director::getInstance();
    director->getActionManager()->removeAllActions();
    director->drawFrame(0.02f);
    for (auto _ : state) director->drawFrame(0.02f);
    state.counters["frames_shown"] = double(director->getShownFrames());
    director->reset();
}
BENCHMARK(BM_GameScreenFrameAtRest)->Unit(benchmark::kMillisecond);

// The same frame while one label changes its text every frame (the game clock does so once a
// second), to show what a re-render costs.
void BM_GameScreenFrameWithChangingLabel(benchmark::State& state) {
    startHeadless();
    rt::Director* director = rt::Director::getInstance();
    rt::Label* clock = caption("00:00", 40);
    director->getRunningScene()->addChild(clock);
    int second = 0;
    for (auto _ : state) {
        clock->setString(std::to_string(second / 60) + ":" + std::to_string(second % 60));
        ++second;
        director->drawFrame(0.02f);
    }
    director->reset();
}
BENCHMARK(BM_GameScreenFrameWithChangingLabel)->Unit(benchmark::kMillisecond);

// Building the scene and drawing its first frame, which lays out and rasterises every label: the
// cost of opening the game screen.
void BM_GameScreenBuildAndFirstFrame(benchmark::State& state) {
    startHeadless();
    rt::Director* director = rt::Director::getInstance();
    for (auto _ : state) {
        director->replaceScene(buildGameLikeScene());
        director->drawFrame(0.02f);
    }
    director->reset();
}
BENCHMARK(BM_GameScreenBuildAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
