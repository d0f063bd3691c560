// The review of a kept game on a board of its own.
#include "screens/kept_game_review.h"

#include <string>

#include "board/chess_board.h"
#include "model/finished_games.h"
#include "model/game_data.h"
#include "runtime/app/director.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/scene.h"
#include "screens/record_panel.h"
#include "screens/record_text.h"
#include "screens/screen_helpers.h"
#include "ui/base_panel.h"

namespace {

// The background and the board of the review, under the record panel; like the game screen it
// keeps the board centred on the window.
class ReviewLayer : public rt::Layer {
  public:
    static ReviewLayer* create() { return rt::createObject<ReviewLayer>(); }
    rt::Sprite* background = nullptr;
    rt::Node* board = nullptr;

    void onWindowResized(const rt::Size& window) override {
        setContentSize(window);
        coverWindowWith(background, window);
        if (board != nullptr) board->setPosition(0.5f * window.width, 0.5f * window.height);
        Layer::onWindowResized(window);
    }
};

}  // namespace

bool reviewKeptGame(const FinishedGame& game, const std::function<void()>& onClosed) {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    ReviewLayer* layer = ReviewLayer::create();
    if (scene == nullptr || layer == nullptr) return false;
    layer->background = addCoveringBackground(layer, "res/bg_game.png");
    // A new board sets itself up as a game of the current type; a two-player one touches no
    // puzzle choice and no computer, and the review replaces its pieces at once.
    GameData* data = GameData::getInstance();
    const GAME_TYPE type = data->getGameType();
    data->setGameType(GAME_TYPE_PVP);
    ChessBoard* board = ChessBoard::create();
    data->setGameType(type);
    if (board == nullptr) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    board->setPosition(0.5f * window.width, 0.5f * window.height);
    layer->addChild(board);
    layer->board = board;

    const float B = board->getContentSize().height;
    const auto layoutFor = [B](const rt::Size& window) {
        return RecordPanelLayout{0.5f * window.height - 0.5f * B, 0.5f * window.height + 0.5f * B,
                                 window.height - notchHeight(window.height),
                                 (0.5f * window.height - 0.5f * B) * 0.5f};
    };
    RecordPanel* panel = RecordPanel::create(board, game.record, layoutFor,
                                             pgnResultOf(game.result), kindOfGame(game));
    if (panel == nullptr) return false;
    // Beneath every panel, above the screen it covers.
    scene->addChild(layer, BASE_PANEL_ZORDER - 1);
    panel->setRemoveCallback([layer, onClosed] {
        layer->removeFromParent();
        if (onClosed) onClosed();
    });
    panel->showPanel();
    return true;
}
