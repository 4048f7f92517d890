/*
 * Asks for the player's name and difficulty, starts a solo game's files from zero and hands over
 * to the solo program. Name, level and confirmation share one loop, so NEIN redraws the screen and
 * asks for both again. Records are written only after JA, and the next program starts only once
 * the write and the question file check have both succeeded.
 */
#include <string>
#include <vector>

#include "records/file_set.h"
#include "records/layouts.h"
#include "start/setup.h"
#include "toolkit/toolkit.h"

namespace zb {

void solo_setup(Console& c, StartState& state, char mode_letter) {
    static const std::vector<std::string> difficulty = {" SCHWER ", " MITTEL ", " LEICHT "};
    std::string name;
    int level = 1;
    do {
        new_screen(c, 0, 7, 7, 4);
        draw_box(c, 5, 2, 56, 4);
        c.print_at(6, 9, "BITTE GEBEN SIE NUN IHREN NAMEN ");
        c.print_at(7, 9, "UND DEN SCHWIERIGKEITSGRAD EIN:");
        draw_box(c, 5, 63, 13, 7);
        c.print_at(6, 65, "SCHWIERIG-");
        c.print_at(7, 65, "KEITSGRAD");
        c.set_color(7, 0);
        do {
            c.print_at(9, 9, " NAME DES SPIELERS   : <       > ");
            name = input_field(c, 9, 33, 7, text_set() + digits_set());
        } while (name.find_first_not_of(' ') == std::string::npos);
        name = upper_case(name);
        c.print_at(9, 33, name);
        // The bar's answer counts from 1: 1 is SCHWER, 3 is LEICHT. That number is stored as the
        // difficulty, so the order of the list matters.
        level = vertical_bar(c, 1, 3, 8, 66, difficulty);
        c.print_at(9, 47, difficulty[level - 1]);
        c.set_color(7, 4);
        draw_box(c, 15, 63, 13, 2);
        c.print_at(16, 64, "EINGABE OKAY?");
    } while (horizontal_bar(c, 1, 2, 17, 7, 64, {"  JA  ", " NEIN "}) != 1);

    SoloRecord solo;
    solo.solo_mode = std::string(1, mode_letter);
    solo.name = name;
    solo.difficulty = level;
    solo.solo_total = Num::literal("0");
    solo.task_number = Num::literal("");
    std::vector<SoloTaskRecord> tasks(15);
    for (auto& t : tasks) {
        t.task_points = Num::literal("0");
        t.task_done = Num::literal("0");
    }
    // Both files as one set, so that the solo program never finds a new
    // player beside an old game's tasks.
    FileSet set(state.dir);
    set.put(1, solo);
    set.put_all(tasks);
    if (Status st = set.commit(); !st) {
        report_write_failure(c, st.file);
        return;
    }
    // The new records are already committed here and stay so if the check fails.
    if (!question_file_check(c, state.dir)) return;
    c.start_program("KWELMO4.QBC");
}

}  // namespace zb
