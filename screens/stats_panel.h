// The statistics panel: games, wins, draws and losses by level, and the kept games, each of
// which opens in the record panel for review.
#pragma once

#include <vector>

#include "model/finished_games.h"
#include "screens/game_panel.h"

class StatsPanel : public GamePanel {
  public:
    // Table rows a level of the computer, then puzzles and two players; the two highest levels
    // only when they have games (the settings offer the first four).
    static StatsPanel* create();
    bool init() override;
    ~StatsPanel() override;

    // Closes the panel and reviews the kept game (newest first: 0 is the last game); the panel
    // comes back when the review closes.
    void onReview(int index);
    void onClose();
    void onKeyBackHandle() override { onClose(); }
    const std::vector<FinishedGame>& getKeptGames() const { return kept_; }

  private:
    bool addResults();
    bool addKeptGames();

    std::vector<FinishedGame> kept_;  // newest first
};
