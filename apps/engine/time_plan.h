// How long the command line thinks about one move under a game clock.
#pragma once

namespace dedovid {

// The clock as a go command gives it for the side to move, in milliseconds; movesToGo 0 when
// the time is for the rest of the game.
struct GameClock {
    double time;
    double increment;
    double movesToGo;
};

// Milliseconds from the go command: no iteration starts after soft, the search stops at hard.
struct MoveTime {
    double soft;
    double hard;
};

// Shares the clock out so that the game is never lost on time: a move never takes more than a
// fixed share of what is left after a reserve for the answer's way back (which a low clock
// makes smaller), however large or odd the numbers are.
MoveTime planMoveTime(const GameClock& clock);

}  // namespace dedovid
