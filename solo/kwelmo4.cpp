// KWELMO4: solo and practice play.
#include "records/file_set.h"
#include "solo/solo.h"
#include "toolkit/program.h"
#include "toolkit/toolkit.h"

int main() {
    zb::run_program([](zb::Console& c) {
        zb::program_start(c);
        const zb::DataDir dir;
        zb::recover_file_sets(dir);
        zb::SoloState s;
        if (!zb::load_solo_state(dir, s)) {
            // Nothing to go on from: say so and go back to the start
            // program, leaving the files as they are.
            zb::new_screen(c, 0, 7, 7, 4);
            zb::draw_box(c, 10, 20, 40, 3);
            c.print_at(11, 22, zb::cp("ES GIBT KEIN GÜLTIGES SOLOSPIEL."));
            c.print_at(13, 22, zb::cp("BITTE TASTE DRÜCKEN ..."));
            zb::wait_key(c);
            c.set_color(7, 0);
            c.start_program("KWELMO1.EXE");
        }
        zb::run_solo(c, s);
    });
}
