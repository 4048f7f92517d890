// KWELMO1: title, main menu, set-ups and question-file management.
#include "start/main_menu.h"
#include "toolkit/program.h"

int main() {
    zb::run_program([](zb::Console& c) {
        zb::program_start(c);
        zb::StartState state;
        zb::run_start(c, state);  // recovers interrupted saves first
    });
}
