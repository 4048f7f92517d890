/*
 * Draws the notice on a new screen and returns after wait_key, without restoring what was
 * displayed before.
 */
#include "toolkit/messages.h"

#include "toolkit/toolkit.h"

namespace zb {

void show_write_failure(Console& c, const std::string& file_name) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 10, 20, 40, 3);
    c.print_at(11, 22, "DIE DATEI " + file_name + " KANN NICHT");
    c.print_at(12, 22, "GESCHRIEBEN WERDEN.");
    // Ü is outside ASCII, hence cp here.
    c.print_at(13, 22, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
}

}  // namespace zb
