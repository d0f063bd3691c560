// The puzzle chooser: a scrolling grid of tall buttons, one per catalogue puzzle.
#pragma once

#include "screens/game_panel.h"

namespace rt {
class Ref;
}

// Picking a button stores its puzzle as the puzzle level, sets the game type to puzzle and opens
// the game screen. Every puzzle is open; the close button and the back key return to the menu.
class PuzzlePanel : public GamePanel {
  public:
    // Buttons for the catalogue entries 0 .. kListedCount - 1: every entry, the last included.
    static constexpr int kListedCount = 103;
    static constexpr int kColumns = 4;

    static PuzzlePanel* create();
    bool init() override;
    void onPuzzleBtn(rt::Ref* sender);
    void onClose(rt::Ref* sender);
    void onKeyBackHandle() override;
    ~PuzzlePanel() override;

    PuzzlePanel() = default;
};
