// The panel that announces the end of a game: result, repetition line, play again or go home.
#pragma once

#include <functional>
#include <string>

#include "runtime/base/color.h"
#include "screens/game_panel.h"

namespace rt {
class Label;
class Ref;
}  // namespace rt

// Reads the result from LevelData and the game type and flip flag from GameData when it is
// built, and plays the result's sound then. The back key plays again.
class GameOverPanel : public GamePanel {
  public:
    // What the panel says and plays for a result.
    struct Announcement {
        std::string titleKey;
        rt::Rgba titleColor;
        std::string secondLineKey;  // empty: no second line
        std::string sound;
    };
    // The plate's ribbon, which holds the title: the title's font size is at most this share
    // of the plate's height, and its width this share of the plate's width.
    static constexpr float kTitleHeightShare = 0.27f;
    static constexpr float kTitleWidthShare = 0.72f;
    static const rt::Rgba kWinColor;
    static const rt::Rgba kLossColor;
    static const rt::Rgba kDrawColor;
    static const rt::Rgba kBlackWinColor;

    // The announcement of an ended game: r is the engine state it ended with.
    static Announcement announcementFor(int gameType, bool flipColor, int r);

    static GameOverPanel* create();
    bool init() override;
    void setRestartCallback(const std::function<void()>& callback) { restartCallback_ = callback; }
    // Run by the small review button after the panel begins to close.
    void setReviewCallback(const std::function<void()>& callback) { reviewCallback_ = callback; }
    void onReview(rt::Ref* sender);
    void onRestart(rt::Ref* sender);
    void onBackHome(rt::Ref* sender);
    void onKeyBackHandle() override;
    rt::Label* getTitleLabel() const { return titleLabel_; }
    ~GameOverPanel() override;

    GameOverPanel() = default;

  private:
    std::function<void()> restartCallback_;
    std::function<void()> reviewCallback_;
    rt::Label* titleLabel_ = nullptr;
};
