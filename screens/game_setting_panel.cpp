// The settings panel: sound and move tips, the colour of the player's side, the difficulty.
#include "screens/game_setting_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/menu_item_toggle.h"
#include "runtime/widgets/radio_button_group.h"
#include "screens/screen_helpers.h"
#include "services/tz_sound_engine.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

// Builds the settings panel and hands each choice straight to the game data or the sound engine,
// so closing has nothing left to store. init makes the frame and then three sections: addSection
// draws a box, which addRadioOptions or addSwitches fills. The controls carry tags, from which the
// handlers learn what was chosen. The labels get tap areas of their own that lead to the same
// handlers. Once the panel is closing, the handlers do nothing.
constexpr const char* kBackground = "res/bg_setting.png";
constexpr const char* kSelectSound = "sound/select.wav";
const rt::Rgb kBoxTint(16, 16, 16);
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kWhite(255, 255, 255, 255);
constexpr float kBoxWidth = 0.76f;
// The gap between a control and its label, as a fraction of the frame's width.
constexpr float kLabelGap = 0.009f;
constexpr int kSoundTag = 0;
constexpr int kTipsTag = 1;

}  // namespace

GameSettingPanel* GameSettingPanel::create() {
    return rt::createWith<GameSettingPanel>(&GameSettingPanel::init);
}

bool GameSettingPanel::init() {
    rt::Sprite* content = initWithFrame(kBackground);
    if (content == nullptr) return false;
    content->setScale(kContentScale);
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;

    if (!addCloseButton(rt::Vec2(0.93f * bw, 0.95f * bh), [this] { onClose(nullptr); })) {
        return false;
    }

    rt::Label* title = TzLabelUtils::createLabelWithFontSizeAndColor(
        textOf("str_setting_title"), 0.08f * bw, kBlack, "fonts/font.ttf");
    if (title != nullptr) {
        title->setPosition(0.5f * bw, 0.88f * bh);
        content->addChild(title);
    }

    GameData* data = GameData::getInstance();
    rt::Node* box = nullptr;
    // box is an out parameter that the next addSection overwrites, so a section is filled before
    // the following one is added.
    if (!addSection("str_setting_color", 0.48f, 0.12f, box)) return false;
    const rt::Vec2 colourPositions[] = {{0.16f, 0.5f}, {0.66f, 0.5f}};
    const std::string colourKeys[] = {"str_red_chess", "str_black_chess"};
    // The order matters: the index becomes the button's tag, and onColorRadio stores tag 0 as not
    // flipped and tag 1 as flipped, matching the selection passed here.
    if (!addRadioOptions(box, 2, colourPositions, colourKeys, data->getIsFlipColor() ? 1 : 0,
                         &GameSettingPanel::onColorRadio)) {
        return false;
    }

    if (!addSection("str_setting_difficulty", 0.19f, 0.24f, box)) return false;
    // Indexed by difficulty level, as the keys below are: levels 0 and 1 form the upper row, 2 and
    // 3 the lower. onDifficultyRadio stores the index as the level, so reordering one array alone
    // would put a wrong name on a level.
    const rt::Vec2 levelPositions[kDifficultyCount] = {
        {0.16f, 0.75f}, {0.66f, 0.75f}, {0.16f, 0.25f}, {0.66f, 0.25f}};
    std::string levelKeys[kDifficultyCount];
    for (int level = 0; level < kDifficultyCount; ++level) levelKeys[level] = difficultyKey(level);
    if (!addRadioOptions(box, kDifficultyCount, levelPositions, levelKeys, data->getDifficulty(),
                         &GameSettingPanel::onDifficultyRadio)) {
        return false;
    }

    if (!addSection("str_setting_general", 0.7f, 0.12f, box)) return false;
    return addSwitches(box);
}

// A tinted box centred at (0.5 bw, centreY bh) with its header above its left end.
bool GameSettingPanel::addSection(const char* headerKey, float centreY, float heightRatio,
                                  rt::Node*& box) {
    rt::Node* content = getContentNode();
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;
    const rt::Size size(kBoxWidth * bw, heightRatio * bh);
    rt::Label* header =
        TzLabelUtils::createLabelWithFontSizeAndColor(textOf(headerKey), 0.04f * bw, kBlack, "");
    box = GameLogic::createScale9Spite("bg_box.png", size, kBoxTint);
    if (header == nullptr || box == nullptr) return false;
    header->setAnchorPoint(rt::Vec2(0, 0.5f));
    // The header starts at the box's left end, since 0.5 - 0.76 / 2 = 0.12 of the width, and sits
    // 0.04 of the frame's height above the box's top. For the colour section, centred at 0.48 and
    // 0.12 high, the box reaches from 0.42 to 0.54 and the header lies at 0.58.
    header->setPosition(0.12f * bw, centreY * bh + 0.5f * size.height + 0.04f * bh);
    content->addChild(header);
    box->setPosition(0.5f * bw, centreY * bh);
    content->addChild(box);
    return true;
}

// Radio buttons at positions given as fractions of the box, tagged 0.., in one group of their
// own; each label starts just right of its button.
bool GameSettingPanel::addRadioOptions(
    rt::Node* box, int count, const rt::Vec2* positions, const std::string* captionKeys,
    int selected,
    void (GameSettingPanel::*listener)(rt::RadioButton*, rt::RadioButton::EventType)) {
    const float bw = getContentNode()->getContentSize().width;
    const rt::Size boxSize = box->getContentSize();
    rt::SpriteFrame* frame =
        rt::SpriteFrameCache::getInstance()->getSpriteFrameByName("radiobtn_unselected.png");
    // The whole width of the button picture, of which half is used below. Without the frame it is
    // 0, and the labels then start just the gap away from the button's centre.
    const float r = frame != nullptr ? frame->getOriginalSize().width : 0;
    rt::RadioButtonGroup* group = rt::RadioButtonGroup::create();
    rt::Menu* labelTaps = rt::Menu::create();
    if (group == nullptr || labelTaps == nullptr) return false;
    // The group hangs on the frame while the buttons hang on the box: it ties their choice
    // together without being their parent.
    getContentNode()->addChild(group);
    // With the menu at the box's origin, a label's position in the box can be used unchanged for
    // its tap area.
    labelTaps->setPosition(0, 0);
    box->addChild(labelTaps);
    // A stored value none of the buttons offers (a difficulty above the four levels) is shown
    // as no choice, so that a tap on any of them sets it.
    group->setAllowedNoSelection(selected < 0 || selected >= count);
    for (int tag = 0; tag < count; ++tag) {
        const rt::Vec2 at(positions[tag].x * boxSize.width, positions[tag].y * boxSize.height);
        rt::Label* label = TzLabelUtils::createLabelWithFontSizeAndColor(
            textOf(captionKeys[tag]), static_cast<int>(0.05f * bw), kWhite, "");
        rt::RadioButton* button =
            rt::RadioButton::create("radiobtn_unselected.png", "radiobtn_selected.png");
        if (label == nullptr || button == nullptr) return false;
        label->setAnchorPoint(rt::Vec2(0, 0.5f));
        // With a frame 1000 wide the box is 760 wide, so a button at 0.16 is centred at 121.6; if
        // its picture is 60 wide, the label starts at 121.6 + 30 + 9 = 160.6.
        label->setPosition(at.x + 0.5f * r + kLabelGap * bw, at.y);
        box->addChild(label);
        button->setPosition(at);
        button->addEventListener(
            [this, listener](rt::RadioButton* sender, rt::RadioButton::EventType type) {
                (this->*listener)(sender, type);
            });
        button->setTag(tag);
        GameLogic::nameButton(button, captionKeys[tag]);
        box->addChild(button);
        group->addRadioButton(button);
        if (tag == selected) group->setSelectedButton(button);
        addLabelTap(labelTaps, label, [this, listener, group, button] {
            // A tap on the label of the selected button is dropped, so the sound and the setter do
            // not run again for the same value. Otherwise the group's selection moves first, and
            // then the handler is called directly with the button, whose tag it reads.
            if (isClosing() || button->isSelected()) return;
            group->setSelectedButton(button);
            (this->*listener)(button, rt::RadioButton::EventType::Selected);
        });
    }
    return true;
}

// The label belongs to its control: a tap on it acts as a tap on the control.
rt::MenuItem* GameSettingPanel::addLabelTap(rt::Menu* menu, const rt::Label* label,
                                            const std::function<void()>& action) {
    rt::MenuItem* area = rt::MenuItem::create([action](rt::Ref*) { action(); });
    if (area == nullptr) return nullptr;
    const rt::Size size = label->getContentSize();
    const rt::Vec2 anchor = label->getAnchorPoint();
    area->setContentSize(size);
    // Moves from the label's anchor point to its centre, where the area is placed. For a label 100
    // wide at x 200, a left anchor of 0 gives 250 and a right anchor of 1 gives 150. Label and
    // menu must share the same coordinates for this to hold.
    area->setPosition(label->getPosition().x + (0.5f - anchor.x) * size.width,
                      label->getPosition().y + (0.5f - anchor.y) * size.height);
    menu->addChild(area);
    return area;
}

// The sound and tips switches, each with its label ending just left of it.
bool GameSettingPanel::addSwitches(rt::Node* box) {
    const float bw = getContentNode()->getContentSize().width;
    const rt::Size boxSize = box->getContentSize();
    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return false;
    menu->setPosition(0, 0);
    box->addChild(menu);
    struct Switch {
        int tag;
        const char* captionKey;
        float x;
        bool on;
    };
    // x is where a label ends and, after the gap, its switch begins, as a fraction of the box's
    // width. The states are read once, while the panel is built.
    const Switch switches[] = {
        {kSoundTag, "str_general_sound", 0.22f, TzSoundEngine::getInstance()->isSoundEnable()},
        {kTipsTag, "str_general_tips", 0.71f, GameData::getInstance()->getIsShowGameTips()},
    };
    // The row is centred in its box as a whole, whatever its labels' lengths.
    std::vector<rt::Node*> row;
    // Both start at the opposite end of the box, so that the first switch already pulls them to
    // its own outer edges.
    float left = boxSize.width;
    float right = 0;
    for (const Switch& option : switches) {
        const rt::Vec2 at(option.x * boxSize.width, 0.5f * boxSize.height);
        rt::Label* label = TzLabelUtils::createLabelWithFontSizeAndColor(
            textOf(option.captionKey), static_cast<int>(0.05f * bw), kWhite, "");
        rt::MenuItemToggle* toggle = GameLogic::createSwitchBtn();
        if (label == nullptr || toggle == nullptr) return false;
        label->setAnchorPoint(rt::Vec2(1, 0.5f));
        label->setPosition(at);
        box->addChild(label);
        toggle->setTag(option.tag);
        GameLogic::nameButton(toggle, option.captionKey);
        toggle->setCallback([this](rt::Ref* sender) { onSwitch(sender); });
        const float s = toggle->getContentSize().width;
        toggle->setPosition(at.x + 0.5f * s + kLabelGap * bw, at.y);
        menu->addChild(toggle);
        toggle->setSelectedIndex(option.on ? 1 : 0);
        // Goes through the toggle itself, so a tap on the label reaches onSwitch by the same
        // callback. The area is placed before the row is shifted and therefore has to move along
        // with it, or it would stay behind its label.
        rt::MenuItem* tap = addLabelTap(menu, label, [toggle] { toggle->activate(); });
        left = std::min(left, at.x - label->getContentSize().width);
        right = std::max(right, toggle->getPositionX() + 0.5f * s);
        row.insert(row.end(), {label, toggle});
        if (tap != nullptr) row.push_back(tap);
    }
    // In a box 400 wide, a row from 40 to 320 has its middle at 180, so it shifts by 20 and ends
    // up from 60 to 340, with equal margins.
    const float shift = 0.5f * boxSize.width - 0.5f * (left + right);
    for (rt::Node* node : row) node->setPositionX(node->getPositionX() + shift);
    return true;
}

void GameSettingPanel::showPanel() {
    BasePanel::showPanel();
    // The base opens the frame to scale 1; this frame's own scale is kContentScale.
    rt::Node* content = getContentNode();
    // The base's opening animation has to be stopped first, or it would go on scaling the same
    // node towards 1 beside the one started here.
    content->stopAllActions();
    content->setScale(kClosedScale * kContentScale);
    content->runAction(rt::ScaleTo::create(kAnimationSeconds, kContentScale));
}

void GameSettingPanel::onSwitch(rt::Ref* sender) {
    auto* toggle = dynamic_cast<rt::MenuItemToggle*>(sender);
    if (isClosing() || toggle == nullptr) return;
    // Played before the new state is applied, so a tap on the sound switch is handled under the
    // setting that held until then.
    TzSoundEngine::getInstance()->playEffect(kSelectSound);
    const bool on = toggle->getSelectedIndex() == 1;
    if (toggle->getTag() == kTipsTag) {
        GameData::getInstance()->enableGameTips(on);
    } else if (toggle->getTag() == kSoundTag) {
        TzSoundEngine::getInstance()->setSoundEnable(on);
    }
}

void GameSettingPanel::onColorRadio(rt::RadioButton* button, rt::RadioButton::EventType type) {
    // Only Selected counts: the listener also receives other event types, and handling those would
    // store the tag of a button that was not chosen.
    if (isClosing() || type != rt::RadioButton::EventType::Selected) return;
    TzSoundEngine::getInstance()->playEffect(kSelectSound);
    GameData::getInstance()->flipColor(button->getTag() != 0);
}

void GameSettingPanel::onDifficultyRadio(rt::RadioButton* button, rt::RadioButton::EventType type) {
    if (isClosing() || type != rt::RadioButton::EventType::Selected) return;
    TzSoundEngine::getInstance()->playEffect(kSelectSound);
    // The tag is the level itself: the lower left button has tag 2 and stores 2.
    GameData::getInstance()->setDifficulty(button->getTag());
}

void GameSettingPanel::onClose(rt::Ref*) {
    // The close button and the back key both end up here, so a second press during the closing
    // animation neither sounds nor removes the panel again.
    if (isClosing()) return;
    playButtonSound();
    removePanel();
}

void GameSettingPanel::onKeyBackHandle() {
    onClose(nullptr);
}

GameSettingPanel::~GameSettingPanel() {
    // The key must be the one the frame was created with in init, which is why both use the same
    // constant.
    rt::TextureCache::getInstance()->removeTextureForKey(kBackground);
}
