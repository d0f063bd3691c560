// ChessBoard: the banner and sound announcing a capture, a check or a mate, and last-move marks.
#include <algorithm>

#include "board/chess_board.h"
#include "model/board_manager.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "services/tz_text_manager.h"
#include "ui/tz_label_utils.h"

namespace {

constexpr int kBannerZOrder = 999;
constexpr float kBannerScale = 1.35f;
constexpr float kBannerShowSeconds = 1.0f;
constexpr float kBannerShrinkSeconds = 0.3f;
constexpr float kBannerShrunkScale = 0.1f;
// The word keeps to the banner's glow: its font size at most a share of the banner's width
// and of its height, its width at most a share of the banner's width.
constexpr float kBannerFontShare = 0.35f;       // of the banner's width
constexpr float kBannerFontHeightShare = 0.5f;  // of the banner's height
constexpr float kBannerWordWidthShare = 0.8f;   // of the banner's width
constexpr float kBannerOutlineShare = 0.05f;    // of the font size

const rt::Rgba kBannerBlack(0, 0, 0, 255);
const rt::Rgba kBannerRed(226, 82, 0, 255);
const rt::Rgba kBannerOutline(255, 255, 255, 255);

// By the board manager's state after a move: 1 capture, 2 check, 3 and 4 mate.
struct Announcement {
    const char* textKey;
    const char* sound;
};
const Announcement kAnnouncements[5] = {
    {nullptr, nullptr},
    {"str_eat", "sound/chi.mp3"},
    {"str_check", "sound/jiangjun.mp3"},
    {"str_kill", "sound/juesha.mp3"},
    {"str_kill", "sound/juesha.mp3"},
};

}  // namespace

void ChessBoard::showBoardToast() {
    BoardManager* manager = getBoardManager();
    const int state = manager->getState();
    if (state < 1 || state > 4) return;
    rt::Sprite* banner = rt::Sprite::createWithSpriteFrameName("bg_lnk_0.png");
    if (banner == nullptr) return;
    const rt::Size picture = boardSprite->getContentSize();
    banner->setPosition(picture.width * 0.5f, picture.height * 0.5f);
    boardSprite->addChild(banner, kBannerZOrder);

    // Written in red when the side that has just moved is the one drawn in red.
    const int toMove = manager->getCurrentPlayer();
    const bool moverDrawnRed = (toMove == 1) != isFlipColor;
    const Announcement& announcement = kAnnouncements[state];
    const std::string text = TzTextManager::getInstance()->getStringByName(announcement.textKey);
    playEffect(announcement.sound);

    const rt::Size size = banner->getContentSize();
    const float fontSize =
        std::min(size.width * kBannerFontShare, size.height * kBannerFontHeightShare);
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        text, fontSize, moverDrawnRed ? kBannerRed : kBannerBlack,
        static_cast<int>(fontSize * kBannerOutlineShare), kBannerOutline, "");
    if (label != nullptr) {
        TzLabelUtils::fitFontSize(label, fontSize, size.width * kBannerWordWidthShare);
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        banner->addChild(label);
    }
    banner->setScale(kBannerScale);
    banner->runAction(rt::Sequence::create(
        rt::DelayTime::create(kBannerShowSeconds),
        rt::ScaleTo::create(kBannerShrinkSeconds, kBannerShrunkScale), rt::RemoveSelf::create()));
}

void ChessBoard::showTrack(int side, int from, int to) {
    hideTracks();
    trackSide = side;
    trackFrom = from;
    trackTo = to;
    if (from >= 0) {
        rt::Sprite* mark = trackSprites[isFlipColor ? 2 - 2 * side : 2 * side];
        mark->setPosition(getGridPosByIndex(from));
        mark->setVisible(true);
    }
    if (to >= 0) {
        rt::Sprite* mark = trackSprites[isFlipColor ? 3 - 2 * side : 2 * side + 1];
        mark->setPosition(getGridPosByIndex(to));
        mark->setVisible(true);
    }
}
