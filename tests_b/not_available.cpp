/*
 * Shows a boxed German notice that the named test cannot be played yet, waits for a key and scores
 * 0.
 */
#include "tests_b/group_b.h"
#include "toolkit/toolkit.h"

namespace zb {

int group_b_not_available(Console& c, const char* name) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 9, 19, 40, 4);
    c.print_at(10, 22, cp("SONDERPRÜFUNG ") + name);
    c.print_at(11, 22, cp("IST NOCH NICHT VERFÜGBAR: 0 PUNKTE."));
    c.print_at(13, 22, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
    return 0;
}

}  // namespace zb
