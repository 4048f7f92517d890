// Small pieces shared by the group-A tests.
#pragma once

#include "records/draws.h"
#include "toolkit/console.h"

namespace zb {

// A number 1 .. count not yet in `taken`, drawn as draw_distinct draws it
// (the whole part of (u x count) + 1, again while taken) and added to
// `taken`. The deals that use it always leave a number free, so the draw
// ends; should the random source fail to hit a free number within
// kMaxTries, the lowest free number is taken so that the deal still
// completes. Returns 0, without a call, when every number is taken.
int draw_free(Console& c, int count, TakenSet& taken);

// "GRATULIERE, SIE HABEN " and the plain numeric print of the score (plain
// number text and one space), then " PUNKTE ERZIELT.", at (row, col) in the
// current colour.
void print_erzielt(Console& c, int row, int col, int score);

}  // namespace zb
