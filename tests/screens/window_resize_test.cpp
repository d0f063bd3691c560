// A window that changes size lays the running screen out again, as a new screen would stand in
// it, and keeps what the screen holds: the game, the selection, an open panel.
#include "board/chess_board.h"
#include "model/board_manager.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scene.h"
#include "runtime/widgets/menu_item.h"
#include "screens/game_setting_panel.h"
#include "screens/record_panel.h"
#include "screens/record_strip.h"
#include "tests/screens/screens_fixture.h"
#include "ui/base_panel.h"
#include "ui/message_toast.h"
#include "ui/tz_toast_manager.h"

namespace screens_testing {
namespace {

class WindowResizeTest : public ScreensTest {
  protected:
    // Gives the window a new size and runs the frame that lays it out; the new window's size in
    // design units.
    static rt::Size resize(int width, int height) {
        rt::DrawingView* view = rt::Director::getInstance()->getView();
        EXPECT_TRUE(view->setFrameSize(width, height));
        frames(1);
        return rt::Director::getInstance()->getWinSize();
    }
    static BasePanel* openPanel() {
        return dynamic_cast<BasePanel*>(
            rt::Director::getInstance()->getRunningScene()->getChildByTag(BASE_PANEL_TAG));
    }
    // The 0xRRGGBB pixel under a design point (y up) of the picture shown.
    static std::uint32_t shownAt(float x, float y) {
        rt::DrawingView* view = rt::Director::getInstance()->getView();
        const float scale = view->getScale();
        const rt::Size shown = view->getShownSize();
        const float left = 0.5f * (view->getFrameSize().width - shown.width * scale);
        const float top = 0.5f * (view->getFrameSize().height - shown.height * scale);
        const int px = static_cast<int>(left + x * scale);
        const int py = static_cast<int>(top + (shown.height - y) * scale);
        return view->readPixel(px, py) & 0xffffff;
    }
    static float worldY(const rt::Node* node) { return node->convertToWorldSpaceAR(rt::Vec2()).y; }
};

TEST_F(WindowResizeTest, TheGameScreenFollowsTheWindowKeepingTheGameTheSelectionAndAPanel) {
    launch();
    // A two-player game: red's cannon to the centre, black's cannon picked up.
    play(Script().tap(modeButton(1)).wait(0.3f).move(64, 67));
    play(Script().tap(Script::cell(19)).wait(0.1f));
    GameLayer* layer = gameLayer();
    ChessBoard* board = layer->getBoard();
    const std::string position = board->getBoardManager()->getBoardDataStr();
    Piece* selected = board->getSelectedPiece();
    ASSERT_NE(selected, nullptr);
    const float boardHeight = board->getContentSize().height;
    const float topBarDrop =
        rt::Director::getInstance()->getWinSize().height - worldY(layer->getSettingsButton());

    struct Case {
        int width, height;
        float designHeight;
    };
    // Taller than the phone, the phone's own shape, wider than it (shown at 1334, centred).
    const Case cases[] = {{450, 1000, 1000 / 0.6f}, {450, 800, 800 / 0.6f}, {1024, 600, 1334}};
    for (const Case& c : cases) {
        const rt::Size window = resize(c.width, c.height);
        const float H = window.height;
        EXPECT_NEAR(H, c.designHeight, 0.01f) << c.width << "x" << c.height;
        EXPECT_EQ(rt::Director::getInstance()->getView()->getShownSize(), window);
        // Everything stands where a screen built for this window puts it: the board centred,
        // the top bar as far below the top, the buttons halfway between the board and the
        // bottom, the record strip between them, the clock between the board and the top bar.
        const float boardBottom = 0.5f * H - 0.5f * boardHeight;
        EXPECT_NEAR(board->getPositionY(), 0.5f * H, 0.01f);
        EXPECT_NEAR(worldY(layer->getSettingsButton()), H - topBarDrop, 0.5f);
        EXPECT_NEAR(worldY(layer->getHintsButton()), 0.5f * boardBottom, 0.5f);
        EXPECT_LT(worldY(layer->getRecordStrip()), boardBottom);
        EXPECT_GT(worldY(layer->getRecordStrip()), 0.5f * boardBottom);
        EXPECT_GT(worldY(layer->getTimeLabel()), 0.5f * H + 0.5f * boardHeight);
        EXPECT_LT(worldY(layer->getTimeLabel()), H - topBarDrop);
        // The picture shows it: the title box dark, the restart button green.
        const std::uint32_t title = shownAt(375, H - topBarDrop);
        EXPECT_LT(red(title) + green(title) + blue(title), 3 * 110) << std::hex << title;
        const rt::Vec2 restart = targetOnScreen(Script::button("str_restart"));
        const std::uint32_t button = shownAt(restart.x - 70, restart.y - 15);
        EXPECT_GT(green(button), red(button) + 40) << std::hex << button;
        // Nothing of the game changed.
        EXPECT_EQ(board->getBoardManager()->getBoardDataStr(), position);
        EXPECT_EQ(board->getSelectedPiece(), selected);
    }

    // In the tall window, black's cannon goes to the cell the tap lands on.
    const rt::Size tall = resize(450, 1000);
    play(Script().tap(Script::cell(22)).wait(0.6f));
    EXPECT_NE(board->getBoardManager()->getBoardDataStr(), position);
    EXPECT_EQ(board->getSelectedPiece(), nullptr);

    // The settings panel stays open across a change of size, centred, and closes from where it
    // now stands.
    play(Script().tap(Script::button("icon_settings")).wait(0.5f));
    ASSERT_NE(dynamic_cast<GameSettingPanel*>(openPanel()), nullptr);
    EXPECT_NEAR(openPanel()->getContentNode()->getPositionY(), 0.5f * tall.height, 0.01f);
    const rt::Size shorter = resize(450, 800);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_NEAR(openPanel()->getContentNode()->getPositionY(), 0.5f * shorter.height, 0.01f);
    EXPECT_FLOAT_EQ(openPanel()->getContentNode()->getScale(), GameSettingPanel::kContentScale);
    play(Script().tap(Script::button("close")).wait(0.5f));
    EXPECT_EQ(openPanel(), nullptr);
}

// The record panel around the board follows it: its dims leave the board clear, its steps
// frame takes taps, and the review keeps its move.
TEST_F(WindowResizeTest, TheRecordPanelFollowsTheBoardKeepingItsMove) {
    launch();
    play(Script().tap(modeButton(1)).wait(0.3f).move(70, 67).move(7, 24));
    play(Script()
             .tap(Script::button("record"))
             .wait(0.3f)
             .tap(Script::button("icon_prev"))
             .wait(0.1f));
    auto* panel = dynamic_cast<RecordPanel*>(openPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getPly(), 1);
    const float boardHeight = gameLayer()->getBoard()->getContentSize().height;

    for (const int height : {1100, 800}) {
        const float H = resize(450, height).height;
        ASSERT_EQ(openPanel(), panel);
        EXPECT_EQ(panel->getPly(), 1);
        EXPECT_TRUE(gameLayer()->getBoard()->getIsReviewing());
        // Dimmed above and below the board, not on it.
        const std::uint32_t onBoard = shownAt(375, 0.5f * H + 0.4f * boardHeight);
        const std::uint32_t above = shownAt(20, 0.5f * H + 0.5f * boardHeight + 10);
        const std::uint32_t below = shownAt(20, 0.5f * H - 0.5f * boardHeight - 10);
        EXPECT_GT(red(onBoard), 2 * red(above)) << height << std::hex << onBoard;
        EXPECT_GT(red(onBoard), 2 * red(below)) << height << std::hex << onBoard;
        // The steps frame stands below the board.
        EXPECT_LT(targetOnScreen(Script::button("icon_prev")).y, 0.5f * H - 0.5f * boardHeight);
    }
    resize(450, 1100);
    play(Script().tap(Script::button("icon_prev")).wait(0.1f));
    EXPECT_EQ(panel->getPly(), 0);
    play(Script().back().wait(0.5f));
    EXPECT_EQ(openPanel(), nullptr);
    EXPECT_FALSE(gameLayer()->getBoard()->getIsReviewing());
}

TEST_F(WindowResizeTest, TheMenuFollowsTheWindow) {
    launch();
    const float before = targetOnScreen(modeButton(1)).y;
    const float shortHeight = rt::Director::getInstance()->getWinSize().height;
    TzToastManager::showToast("a toast", 10);
    const rt::Size tall = resize(450, 1100);
    EXPECT_GT(tall.height, 1800);
    // The mode buttons keep their share of the height, and the picture shows them there.
    const rt::Vec2 button = targetOnScreen(modeButton(1));
    EXPECT_NEAR(button.y, before * tall.height / shortHeight, 0.5f);
    const std::uint32_t shown = shownAt(button.x, button.y + 40);
    EXPECT_GT(green(shown), red(shown) + 40) << std::hex << shown;
    // The toast stays in the middle of the window.
    MessageToast* toast = sceneChild<MessageToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_NEAR(toast->getPositionY(), 0.5f * tall.height, 0.01f);
    play(Script().tap(modeButton(1)).wait(0.3f));
    ASSERT_NE(gameLayer(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getGameType(), GAME_TYPE_PVP);
}

}  // namespace
}  // namespace screens_testing
