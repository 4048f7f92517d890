/*
 * Runs the start program as an endless loop around one menu: each pass redraws the screen, takes a
 * choice and passes the shared StartState to a set-up or the file editors. When one of these
 * returns, the menu comes up again.
 */
#include "start/main_menu.h"

#include "records/file_set.h"
#include "start/setup.h"
#include "toolkit/toolkit.h"

namespace zb {

void title_sequence(Console& c) {
    for (int k = 1; k <= 5; ++k) {
        c.set_color(k, 0);
        // Each frame sits one cell inside the last: k = 1 starts at (5, 20), 40 by 14 inside, and
        // k = 5 at (9, 24), 32 by 6.
        draw_box(c, 4 + k, 19 + k, 42 - 2 * k, 16 - 2 * k);
    }
    c.set_color(7, 0);
    c.print_at(11, 30, "Z O R B E N T A");
    c.print_at(12, 30, "    VERSION  1.2");
    wait_key(c);
}

int main_menu(Console& c) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 3, 19, 40, 7);
    c.print_at(5, 21, cp("EIN QUIZSPIEL FÜR BIS ZU SECHS SPIELER"));
    c.print_at(7, 21, "MIT VIELEN FRAGEN AUS DEM ALLGEMEIN-");
    c.print_at(9, 21, "WISSEN UND 14 DENK- UND RATESPIELEN.");
    draw_box(c, 13, 19, 40, 8);
    c.print_at(14, 30, cp(" BITTE WÄHLEN SIE: "));
    static const std::vector<std::string> items = {
        "  GESPEICHERTES SPIEL ", "  NEUES SPIEL         ", "  DATEIVERWALTUNG     ",
        "  ZORBENTA SOLO       ", cp("  ÜBUNGSMODUS         "), "  PROGRAMMENDE        "};
    // The result is the item's position, so reordering items means renumbering the cases in
    // run_start.
    return vertical_bar(c, 1, 6, 15, 29, items);
}

void run_start(Console& c, StartState& state) {
    // Before anything reads a state file: a save that a kill interrupted is
    // finished or dropped, and the copies killed writes left are removed.
    recover_file_sets(state.dir);
    title_sequence(c);
    for (;;) {
        switch (main_menu(c)) {
            case 1:
                state.saved_rally = true;
                rally_setup(c, state);
                break;
            case 2:
                state.saved_rally = false;
                rally_setup(c, state);
                break;
            case 3: file_management(c, state); break;
            case 4: solo_setup(c, state, 'S'); break;
            case 5: solo_setup(c, state, static_cast<char>(154)); break;
            default:
                // Set before clearing, so the emptied screen takes grey on black.
                c.set_color(7, 0);
                c.clear_screen();
                c.end_program();
        }
    }
}

}  // namespace zb
