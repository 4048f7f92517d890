// Pieces that several group-A tests share.
#pragma once

#include "toolkit/console.h"

namespace zb {

// Points a wrong guess costs by difficulty: 200 "SCHWER" (1), 150 "MITTEL"
// (2), 100 "LEICHT" (3 and anything else).
int wrong_guess_penalty(int difficulty);

// The end of a game: a framed box at (box_top, 15), 45 wide and
// `box_height` high, in the current colour; at (line_row, 17) the line
// "GRATULIERE, SIE HABEN  <score>  PUNKTE ERZIELT." with the score as a
// plain numeric print (a blank before and after a score that is not
// negative); then a key. Returns `score`.
int finish_with_result(Console& c, int box_top, int box_height, int line_row, int score);

}  // namespace zb
