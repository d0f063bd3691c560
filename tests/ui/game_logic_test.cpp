// The game's button factories and the text picture of a board.
#include "ui/game_logic.h"

#include <gtest/gtest.h>

#include "model/board_manager.h"
#include "model/game_data.h"
#include "runtime/app/director.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "services/tz_text_manager.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Checks what the GameLogic factories build by walking the finished node trees: which sprite
// frames, labels, colours and positions each button state carries. Expected frames and captions
// are looked up in the same sprite frame cache and text manager that the application uses, so no
// caption text is repeated here. The child filters look one level deep, which lets a test count
// exactly what lies on one image. The last test compares the board text that showBoard() writes to
// the log.
class GameLogicTest : public ui_testing::UiTest {
  protected:
    // The tests compare frame pointers, not images. This works because a sprite made from a frame
    // name holds the same object that the shared cache returns for that name.
    static rt::SpriteFrame* frame(const std::string& name) {
        return rt::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The sprites and labels directly on a node, in child order.
    static std::vector<rt::Sprite*> spritesOn(const rt::Node* node) {
        std::vector<rt::Sprite*> found;
        for (rt::Node* child : node->getChildren()) {
            if (auto* sprite = dynamic_cast<rt::Sprite*>(child)) found.push_back(sprite);
        }
        return found;
    }
    static std::vector<rt::Label*> labelsOn(const rt::Node* node) {
        std::vector<rt::Label*> found;
        for (rt::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<rt::Label*>(child)) found.push_back(label);
        }
        return found;
    }
    // Captions are compared through their key, so rewording a text does not break these tests.
    static std::string text(const std::string& key) {
        return TzTextManager::getInstance()->getStringByName(key);
    }
};

TEST_F(GameLogicTest, SoundButtonShowsSoundOnAtIndexZeroAndOffAtIndexOne) {
    rt::MenuItemToggle* toggle = GameLogic::createSoundBtn();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    struct Look {
        const char* icon;
        const char* pressedIcon;
        const char* caption;
    };
    const Look looks[] = {{"icon_sound_on_nor.png", "icon_sound_on_down.png", "str_sound_on"},
                          {"icon_sound_off_nor.png", "icon_sound_off_down.png", "str_sound_off"}};
    for (unsigned int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        auto* button = dynamic_cast<rt::MenuItemSprite*>(toggle->getSubItems()[index]);
        ASSERT_NE(button, nullptr);
        std::vector<rt::Sprite*> normal = spritesOn(button->getNormalImage());
        std::vector<rt::Sprite*> pressed = spritesOn(button->getSelectedImage());
        ASSERT_EQ(normal.size(), 1u);
        // The normal image carries just the icon; the pressed one carries its own icon and the
        // overlay. The order of the two matters, since later children are drawn on top.
        ASSERT_EQ(pressed.size(), 2u);
        EXPECT_EQ(normal[0]->getSpriteFrame(), frame(looks[index].icon));
        EXPECT_EQ(pressed[0]->getSpriteFrame(), frame(looks[index].pressedIcon));
        EXPECT_EQ(pressed[1]->getSpriteFrame(), frame("bg_icon_dow.png"));  // overlay on top
        EXPECT_EQ(button->getDisabledImage(), nullptr);
        // The caption hangs on the button itself, not on the normal or pressed image, so one label
        // serves both states.
        std::vector<rt::Label*> captions = labelsOn(button);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->getString(), text(looks[index].caption));
        // Centred under the round plate, not over its rim.
        EXPECT_EQ(captions[0]->getPositionX(), button->getContentSize().width * 0.5f);
        // The label's position is its centre, so adding half its height gives its top edge, which
        // may reach at most 3 units above the button's bottom edge. A caption 30 high centred at y
        // = -12 has its top at 3 and just passes.
        EXPECT_LE(captions[0]->getPositionY() + 0.5f * captions[0]->getContentSize().height, 3);
    }
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[1]);
}

TEST_F(GameLogicTest, SwitchIsOffGreyKnobLeftAtIndexZeroAndOnGreenKnobRightAtIndexOne) {
    rt::MenuItemToggle* toggle = GameLogic::createSwitchBtn();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    struct Look {
        rt::Rgb tint;
        float knobX;
    };
    // The knob positions are fractions of the track width and mirror each other about the middle:
    // on a track 100 wide the knob sits at 28 when off and at 72 when on.
    const Look looks[] = {{{142, 142, 142}, 0.28f}, {{150, 240, 70}, 0.72f}};
    for (unsigned int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        auto* state = dynamic_cast<rt::MenuItemSprite*>(toggle->getSubItems()[index]);
        ASSERT_NE(state, nullptr);
        auto* track = dynamic_cast<rt::Sprite*>(state->getNormalImage());
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->getSpriteFrame(), frame("switch_bg.png"));
        EXPECT_EQ(track->getColor(), looks[index].tint);
        std::vector<rt::Sprite*> knob = spritesOn(track);
        ASSERT_EQ(knob.size(), 1u);
        EXPECT_EQ(knob[0]->getSpriteFrame(), frame("switch_point.png"));
        // The knob stays white in both states, so the track's tint must not carry over to its
        // child.
        EXPECT_EQ(knob[0]->getColor(), rt::Rgb(255, 255, 255));
        const rt::Size size = track->getContentSize();
        EXPECT_FLOAT_EQ(knob[0]->getPositionX(), size.width * looks[index].knobX);
        EXPECT_FLOAT_EQ(knob[0]->getPositionY(), size.height * 0.5f);
        // Both looks are plain normal images. The toggle shows its state by swapping items, with
        // no separate pressed or disabled picture.
        EXPECT_EQ(state->getSelectedImage(), nullptr);
        EXPECT_EQ(state->getDisabledImage(), nullptr);
    }
}

TEST_F(GameLogicTest, FlashLabelButtonLaysTheFlashOverTheCaption) {
    rt::MenuItemSprite* button =
        GameLogic::createFlashLabelBtn("btn_prompt_nor.png", "btn_prompt_dow.png", "str_ok", "");
    ASSERT_NE(button, nullptr);
    const rt::Size size = button->getNormalImage()->getContentSize();
    std::vector<rt::Label*> normalCaption = labelsOn(button->getNormalImage());
    ASSERT_EQ(normalCaption.size(), 1u);
    EXPECT_EQ(normalCaption[0]->getString(), text("str_ok"));
    // The font size follows the button's height: an image 100 high gets a caption of size 33.
    EXPECT_FLOAT_EQ(normalCaption[0]->getFontSize(), size.height * 0.33f);
    // The empty last argument of the factory call selects this default font.
    EXPECT_EQ(normalCaption[0]->getFontFile(), "fonts/font_opposans.ttf");
    EXPECT_EQ(normalCaption[0]->getTextColor(), GameLogic::kCaptionColor);
    EXPECT_EQ(normalCaption[0]->getOutlineColor(), GameLogic::kCaptionOutlineColor);
    EXPECT_EQ(normalCaption[0]->getOutlineWidth(), 2);
    // The caption comes first and the flash second, so the flash is drawn over the text while the
    // button is pressed.
    const std::vector<rt::Node*>& pressed = button->getSelectedImage()->getChildren();
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_NE(dynamic_cast<rt::Label*>(pressed[0]), nullptr);
    auto* flash = dynamic_cast<rt::Sprite*>(pressed[1]);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getSpriteFrame(), frame("btn_prompt_dow.png"));
    EXPECT_EQ(button->getDisabledImage(), nullptr);

    // An empty text key leaves out the label on both images, even though a font is named.
    rt::MenuItemSprite* plain =
        GameLogic::createFlashLabelBtn("btn_big_nor.png", "btn_big_dow.png", "", "fonts/x.ttf");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(labelsOn(plain->getNormalImage()).empty());
    EXPECT_TRUE(labelsOn(plain->getSelectedImage()).empty());
}

TEST_F(GameLogicTest, IconButtonWithLabelShowsIconAndCaptionInEveryState) {
    rt::MenuItemSprite* button = GameLogic::createIconBtnWithLabel(
        "icon_undo.png", "str_undo", "btn_small_nor.png", "btn_small_dow.png", "btn_small_dis.png");
    ASSERT_NE(button, nullptr);
    const rt::Size size = button->getNormalImage()->getContentSize();
    struct State {
        rt::Node* image;
        rt::Rgba outline;
    };
    // The caption's outline is the one thing expected to differ by state: greenish on the normal
    // and pressed images, neutral grey on the disabled one.
    const State states[] = {{button->getNormalImage(), {124, 146, 131, 255}},
                            {button->getSelectedImage(), {124, 146, 131, 255}},
                            {button->getDisabledImage(), {146, 146, 146, 255}}};
    for (const State& state : states) {
        ASSERT_NE(state.image, nullptr);
        std::vector<rt::Sprite*> icons = spritesOn(state.image);
        // At least one, not exactly one, because the pressed image also holds the flash sprite.
        // The icon must come first in each state.
        ASSERT_GE(icons.size(), 1u);
        EXPECT_EQ(icons[0]->getSpriteFrame(), frame("icon_undo.png"));
        // The icon is scaled to half the button's height whatever its own size: on a button 120
        // high it is drawn 60 high.
        EXPECT_FLOAT_EQ(icons[0]->getContentSize().height * icons[0]->getScale(),
                        size.height * 0.5f);
        EXPECT_EQ(icons[0]->getPosition(), rt::Vec2(size.width * 0.28f, size.height * 0.5f));
        std::vector<rt::Label*> captions = labelsOn(state.image);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->getString(), text("str_undo"));
        EXPECT_EQ(captions[0]->getOutlineColor(), state.outline);
        // Icon and caption share the vertical middle and sit at 28 and 62 percent of the width, so
        // at 56 and 124 on a button 200 wide.
        EXPECT_EQ(captions[0]->getPosition(), rt::Vec2(size.width * 0.62f, size.height * 0.5f));
    }
    // The flash is the topmost child of the pressed image.
    auto* flash = dynamic_cast<rt::Sprite*>(button->getSelectedImage()->getChildren().back());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getSpriteFrame(), frame("btn_small_dow.png"));
}

TEST_F(GameLogicTest, TopIconButtonIsATwelfthOfTheWindowWideAndShrinksAboutItsCentre) {
    rt::MenuItemSprite* button = GameLogic::createGameTopIconBtn("icon_back.png");
    ASSERT_NE(button, nullptr);
    // The factor is 0.12, so a window 750 wide gives a button 90 wide.
    EXPECT_FLOAT_EQ(button->getContentSize().width, window().width * 0.12f);
    // Bounding boxes are used because they include a node's scale and position, which the content
    // size does not. If the normal image is 90 wide, the pressed one must be 81 wide with 4.5 free
    // on either side, which keeps the centre in place.
    const rt::Rect normal = button->getNormalImage()->getBoundingBox();
    const rt::Rect pressed = button->getSelectedImage()->getBoundingBox();
    EXPECT_NEAR(pressed.size.width, normal.size.width * 0.9f, 1e-3);
    EXPECT_NEAR(pressed.getMidX(), normal.getMidX(), 1e-3);
    EXPECT_NEAR(pressed.getMidY(), normal.getMidY(), 1e-3);
    EXPECT_EQ(button->getNormalImage()->getColor(), rt::Rgb(96, 151, 111));
    EXPECT_EQ(button->getSelectedImage()->getColor(), rt::Rgb(96, 151, 111));
    EXPECT_EQ(button->getDisabledImage()->getColor(), rt::Rgb(142, 142, 142));
}

TEST_F(GameLogicTest, GameTopButtonAlwaysHasCaptionsGreyOnTheDisabledImage) {
    // Unlike createFlashLabelBtn(), this factory makes a label on each of the three images even
    // when it is given an empty string.
    rt::MenuItemSprite* button = GameLogic::createGameTopBtn("");
    ASSERT_NE(button, nullptr);
    for (rt::Node* image :
         {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(labelsOn(image).size(), 1u);
    }
    const rt::Label* disabled = labelsOn(button->getDisabledImage())[0];
    EXPECT_EQ(disabled->getTextColor(), rt::Rgba(245, 245, 245, 255));
    EXPECT_EQ(disabled->getOutlineColor(), rt::Rgba(92, 92, 92, 255));
}

TEST_F(GameLogicTest, Scale9SpriteTakesThePreferredSizeAndTint) {
    rt::Scale9Sprite* box =
        GameLogic::createScale9Spite("bg_box.png", rt::Size(300, 75), rt::Rgb(36, 36, 36));
    ASSERT_NE(box, nullptr);
    // The box must report the requested size, not the size of the picture it is stretched from.
    EXPECT_EQ(box->getContentSize(), rt::Size(300, 75));
    EXPECT_EQ(box->getColor(), rt::Rgb(36, 36, 36));
}

TEST_F(GameLogicTest, ShowBoardWritesTheStartPositionAsTenRows) {
    rt::RefPtr<BoardManager> manager(new BoardManager());
    // A new object starts with one reference and the RefPtr adds a second. Dropping the first
    // leaves the RefPtr as sole owner, so the manager is freed when the test ends.
    manager->release();  // the RefPtr holds the one reference
    manager->startGame(0, INIT_CHESS_DATA);
    // Capturing has to start before showBoard() runs. The result is a reference to the live list,
    // so the entry written afterwards shows up in it.
    std::vector<std::string>& log = captureLog();
    GameLogic::showBoard(manager->getBoardData());
    // An empty square is three spaces wide, and nine files make 27. A piece takes one character
    // and one space, and as Chinese characters are usually drawn two columns wide, the files line
    // up.
    const std::string empty(27, ' ');
    // The side with 将 and 卒 is at the top and the side with 帅 and 兵 at the bottom. Between the two
    // 炮 of a row lie five empty squares, so 15 spaces plus the one that follows the first piece
    // make 16.
    const std::string expected =
        "--------------------------\n"
        "车 马 象 士 将 士 象 马 车 \n" +
        empty + "\n" +
        "   炮                炮    \n"
        "卒    卒    卒    卒    卒 \n" +
        empty + "\n" + empty + "\n" +
        "兵    兵    兵    兵    兵 \n"
        "   炮                炮    \n" +
        empty + "\n" +
        "车 马 相 仕 帅 仕 相 马 车 \n"
        "\n"
        "--------------------------";
    // The whole picture has to arrive as a single log entry with line breaks inside it, not as one
    // entry per row.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], expected);
}

}  // namespace
