// The board view's gallery pages: a full board between two players and against the computer.
#pragma once

#include "runtime/scene/scene.h"

namespace gallery {

// They follow the UI toolkit's pages. Each runs its own game, from the start position, on a
// game data store of its own in a scratch folder (the player's store is never touched), with
// the buttons of the game screen below the board.
constexpr int kBoardPageCount = 2;

// Board page 0 (two players) or 1 (against the computer); `number` is its gallery page number.
rt::Scene* createBoardPage(int boardPage, int number);

}  // namespace gallery
