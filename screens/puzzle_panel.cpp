// The puzzle chooser: a scrolling grid of tall buttons, one per catalogue puzzle.
#include "screens/puzzle_panel.h"

#include <string>

#include "model/game_data.h"
#include "model/puzzle_catalogue.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/scroll_view.h"
#include "screens/game_scene.h"
#include "screens/screen_helpers.h"
#include "ui/game_logic.h"
#include "ui/qm_menu.h"
#include "ui/tz_label_utils.h"

namespace {

// Builds a scrolling grid of puzzle buttons and starts the game for the one pressed. Each item
// carries its catalogue index as its tag, and onPuzzleBtn hands that tag to GameData before the
// game screen is created. The closing flag is shared by picking and closing, so whichever comes
// first shuts out the other. This path is also the key under which the destructor drops the
// texture.
constexpr const char* kBackground = "res/bg_puzzle.png";
const rt::Rgba kNameColor(235, 255, 245, 255);
const rt::Rgba kNameOutline(124, 146, 131, 255);
constexpr int kNameOutlineWidth = 2;
// The inner container has room for this many rows, 0.3 of the picture's height apart.
constexpr int kRows = 26;
// With four columns, 103 puzzles fill 25 full rows and three places of the 26th; a longer list
// needs kRows raised too.
constexpr float kRowStep = 0.3f;
// The visible window runs from 0.075 to 0.925 of the picture's height.
constexpr float kViewBottom = 0.075f;
constexpr float kViewHeight = 0.85f;

// A picture of the button frame with the puzzle's name down its middle.
rt::Sprite* namedButtonImage(const std::string& name) {
    rt::Sprite* image = rt::Sprite::createWithSpriteFrameName("btn_puzzle_nor.png");
    if (image == nullptr) return nullptr;
    const rt::Size size = image->getContentSize();
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        name, size.width * 0.33f, kNameColor, kNameOutlineWidth, kNameOutline, "");
    if (label == nullptr) return nullptr;
    // The line width equals the font size, so about one full-width character fits on a line and
    // the name runs downwards.
    label->setMaxLineWidth(size.width * 0.33f);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    image->addChild(label);
    return image;
}

}  // namespace

PuzzlePanel* PuzzlePanel::create() {
    return rt::createWith<PuzzlePanel>(&PuzzlePanel::init);
}

bool PuzzlePanel::init() {
    rt::Sprite* content = initWithFrame(kBackground);
    if (content == nullptr) return false;
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;
    const float innerHeight = kRows * kRowStep * bh;

    rt::ScrollView* scroll = rt::ScrollView::create();
    if (scroll == nullptr) return false;
    scroll->setViewSize(rt::Size(bw, kViewHeight * bh));
    scroll->setInnerContainerSize(rt::Size(bw, innerHeight));
    scroll->setBounceEnabled(true);
    scroll->setPosition(0, kViewBottom * bh);
    content->addChild(scroll);

    QmMenu* menu = QmMenu::create();
    if (menu == nullptr) return false;
    // The menu's origin lies kViewBottom above the top of the inner container; the item positions
    // subtract the same amount, so the first row's top edge meets the container's top.
    menu->setPosition(0, innerHeight + kViewBottom * bh);
    scroll->addChild(menu);

    for (int i = 0; i < kListedCount; ++i) {
        const std::string name = PuzzleCatalogue::getName(i);
        rt::Sprite* normal = namedButtonImage(name);
        // A second image is needed because the pressed one gets the overlay as a child, which must
        // not show on the normal one.
        rt::Sprite* pressed = namedButtonImage(name);
        if (normal == nullptr || pressed == nullptr) return false;
        rt::Sprite* overlay = rt::Sprite::createWithSpriteFrameName("btn_puzzle_dow.png");
        if (overlay == nullptr) return false;
        const rt::Size size = pressed->getContentSize();
        overlay->setPosition(size.width * 0.5f, size.height * 0.5f);
        pressed->addChild(overlay);

        rt::MenuItemSprite* item = rt::MenuItemSprite::create(
            normal, pressed, [this](rt::Ref* sender) { onPuzzleBtn(sender); });
        if (item == nullptr) return false;
        // The tag is the catalogue index that onPuzzleBtn stores as the puzzle level.
        item->setTag(i);
        GameLogic::nameButton(item, "puzzle " + std::to_string(i));
        // Columns sit at 0.2, 0.4, 0.6 and 0.8 of the width. Index 102 gives column 2 and row 25,
        // so it stands at 0.6 of the width, 7.5 picture heights below the first row.
        item->setPosition(0.2f * bw + 0.2f * bw * (i % kColumns),
                          -kViewBottom * bh - kRowStep * bh * (i / kColumns) - 0.5f * size.height);
        menu->addChild(item);
    }

    return addCloseButton(rt::Vec2(0.95f * bw, 0.95f * bh), [this] { onClose(nullptr); });
}

void PuzzlePanel::onPuzzleBtn(rt::Ref* sender) {
    auto* item = dynamic_cast<rt::Node*>(sender);
    if (isClosing() || item == nullptr) return;
    playButtonSound();
    // Type and level must be stored before GameScene::create, which receives no arguments.
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PUZZLE);
    data->setPuzzleLevel(item->getTag());
    // The scene changes at the next frame; until then no press may start a second game screen.
    setClosing();
    rt::Director::getInstance()->replaceScene(GameScene::create());
}

void PuzzlePanel::onClose(rt::Ref*) {
    if (isClosing()) return;
    playButtonSound();
    removePanel();
}

void PuzzlePanel::onKeyBackHandle() {
    onClose(nullptr);
}

PuzzlePanel::~PuzzlePanel() {
    rt::TextureCache::getInstance()->removeTextureForKey(kBackground);
}
