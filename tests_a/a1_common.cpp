/*
 * Prices a wrong guess and closes a game: the box goes first, the result line over it, then one
 * key releases the unchanged score.
 */
#include "tests_a/a1_common.h"

#include "tests_a/a2_common.h"
#include "toolkit/toolkit.h"

namespace zb {

int wrong_guess_penalty(int difficulty) {
    switch (difficulty) {
        case 1: return 200;
        case 2: return 150;
        default: return 100;
    }
}

int finish_with_result(Console& c, int box_top, int box_height, int line_row, int score) {
    draw_box(c, box_top, 15, 45, box_height);
    print_erzielt(c, line_row, 17, score);
    wait_key(c);
    return score;
}

}  // namespace zb
