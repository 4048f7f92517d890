/*
 * Deals numbers without repeats and prints the result line; draw_distinct marks its own number as
 * taken, so only the fallback scan from 1 inserts here.
 */
#include "tests_a/a2_common.h"

namespace zb {

int draw_free(Console& c, int count, TakenSet& taken) {
    if (const auto n = draw_distinct(c, count, taken)) return *n;
    for (int n = 1; n <= count; ++n) {
        if (!taken.contains(n)) {
            taken.insert(n);
            return n;
        }
    }
    return 0;
}

void print_erzielt(Console& c, int row, int col, int score) {
    c.print_at(row, col, cp("GRATULIERE, SIE HABEN "));
    c.print_number(score);
    c.print(cp(" PUNKTE ERZIELT."));
}

}  // namespace zb
