// Step by Step in parts, so that a game can also be played on from any
// position (the tests set up the last fields of the ladder this way).
#pragma once

#include <array>

#include "toolkit/console.h"

namespace zb {

inline constexpr int kStepFields = 19;

struct StepGame {
    std::array<int, kStepFields + 1> value{};  // value[1..19] of fields 1 (top) .. 19; [0] unused
    int p = 0;                                 // player: 0 above field 1, moves down
    int c = kStepFields + 1;                   // computer: 20 below field 19, moves up
};

// The 19 values (250 .. 1750 in steps of 250 twice, 100, 100, 50, 50,
// 2000), each in this order put on a field drawn as the whole part of
// (u x 19) + 1, again while that field has a value: 19 draws or more.
std::array<int, kStepFields + 1> deal_step_values(Console& c);

// Clears the screen and draws the ladder, the values and both tokens where
// `g` has them; leaves colour (7, 1).
void draw_step_screen(Console& c, const StepGame& g);

// Plays move pairs from `g` (0 <= p < c <= 20) until the tokens stand on neighbouring fields,
// then shows the result line, waits for a key and returns the value of the
// player's field (0 for a position above the ladder, which only a set-up
// position can give). A position whose tokens already neighbour (or
// overlap) ends at once.
int play_step_moves(Console& c, StepGame& g);

}  // namespace zb
