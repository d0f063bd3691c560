// Helpers for the engine tests: engines set up from FEN text, moves from coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/engine/notation.h"
#include "apps/engine/position_line.h"
#include "engine/engine.h"

namespace dedovid {

// An engine (or the search tests' SearchProbe) in the standard start.
template <typename E = Engine>
std::unique_ptr<E> makeEngine() {
    auto engine = std::make_unique<E>();
    engine->startup(0, nullptr);
    return engine;
}

// An engine holding the FEN position (rows from black's back rank, "w" or "b").
template <typename E = Engine>
std::unique_ptr<E> makeEngine(const std::string& fen, int flipped = 0) {
    FenPosition position;
    std::string error;
    auto engine = std::make_unique<E>();
    EXPECT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
    engine->startup(flipped, position.cells);
    if (position.player == 1) engine->changePlayer();
    return engine;
}

inline int mv(const std::string& text) {
    const int move = parseMove(text);
    EXPECT_NE(move, 0) << text;
    return move;
}

// Plays coordinate moves through the game interface; each must be accepted.
inline void play(Engine& engine, const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
        ASSERT_EQ(playGameMove(engine, mv(text)), Engine::MOVE_OK) << text;
    }
}

}  // namespace dedovid
