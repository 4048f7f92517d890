#include <array>
#include <string>
#include <vector>

#include "records/draws.h"
#include "records/file_set.h"
#include "records/layouts.h"
#include "start/setup.h"
#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

// The special tests in list order: item k is test number k.
const std::vector<std::string>& test_list() {
    static const std::vector<std::string> items = {
        " DOMINO         ", " BUCHSTABENFIX  ", " MEMORY         ", " ZAHLENPOKER    ",
        " STEP BY STEP   ", " PUNKTESAMMELN  ", cp(" WÜRFELPOKER    "), " LETTRIX        ",
        " LABYRINTH      ", " WHO' S WHO     ", " MOSQUITO       ", " GRAB IT        ",
        " WORTSHAKE      ", " FLASH          "};
    return items;
}

const std::vector<std::string>& difficulty_items() {
    static const std::vector<std::string> items = {" SCHWER ", " MITTEL ", " LEICHT "};
    return items;
}

struct RallySetup {
    int humans = 1;
    std::array<std::string, 6> names;
    std::array<int, 6> difficulty{};
    int stages = 1;
    int risk_fields = 1;
    int test_mode = 1;
    std::array<int, 5> chosen{};
};

int ask_humans(Console& c) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 7, 19, 40, 5);
    c.print_at(8, 22, "     WIEVIEL SPIELER SOLLEN VON");
    c.print_at(10, 22, cp("      IHNEN ÜBERNOMMEN WERDEN?"));
    return horizontal_bar(c, 1, 6, 12, 4, 28, {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 "});
}

// Name field at (row, 33): asked again until something other than blanks
// is typed; returned in capitals.
std::string ask_name(Console& c, int row, const std::string& prompt) {
    for (;;) {
        c.print_at(row, 9, prompt);
        std::string name = input_field(c, row, 33, 7, text_set() + digits_set());
        if (name.find_first_not_of(' ') == std::string::npos) continue;
        name = upper_case(name);
        c.print_at(row, 33, name);
        return name;
    }
}

bool confirm(Console& c) {
    c.set_color(7, 4);
    draw_box(c, 15, 63, 13, 2);
    c.print_at(16, 64, "EINGABE OKAY?");
    return horizontal_bar(c, 1, 2, 17, 7, 64, {"  JA  ", " NEIN "}) == 1;
}

void ask_players(Console& c, RallySetup& s) {
    do {
        new_screen(c, 0, 7, 7, 4);
        draw_box(c, 5, 2, 56, 14);
        c.print_at(6, 9, "BITTE GEBEN SIE NUN DIE NAMEN DER SPIELER");
        c.print_at(7, 9, "UND DESSEN SCHWIERIGKEITSGRAD EIN:");
        c.set_color(7, 4);
        draw_box(c, 5, 63, 13, 7);
        c.print_at(6, 65, "SCHWIERIG-");
        c.print_at(7, 65, "KEITSGRAD");
        c.set_color(7, 0);
        for (int i = 2; i <= 6; ++i) s.names[i - 1] = "COMPU " + std::to_string(i);
        for (int i = 1; i <= 6; ++i) {
            const int row = 2 * i + 7;
            if (i > s.humans) {
                c.move_cursor(row, 9);
                c.print_pattern("COMPUTERSPIELER     :  <COMPU #> ", {i});
            } else {
                s.names[i - 1] = ask_name(c, row, pattern_text(" NAME VON SPIELER ## : <       > ", {i}));
            }
            const int d = vertical_bar(c, 1, 3, 8, 66, difficulty_items());
            c.print_at(row, 47, difficulty_items()[d - 1]);
            s.difficulty[i - 1] = d;
        }
    } while (!confirm(c));
}

// How many stages the rally has; asked after the risk fields.
int ask_stages(Console& c) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 7, 19, 40, 5);
    c.print_at(8, 22, "    WIEVIELE ETAPPEN SOLL DIE");
    c.print_at(10, 22, "        RALLYE HABEN?");
    return horizontal_bar(c, 1, 5, 12, 4, 28, {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "});
}

int ask_risk_fields(Console& c) {
    new_screen(c, 0, 7, 7, 4);
    c.set_color(7, 4);
    draw_box(c, 15, 28, 23, 7);
    c.print_at(17, 30, cp("     MÖCHTEN SIE"));
    c.print_at(19, 30, "        ODER        ");
    c.print_at(21, 30, "RISIKOFELDER SPIELEN?");
    return horizontal_bar(c, 1, 2, 19, 11, 32, {" MIT ", " OHNE "}) == 1 ? 1 : 0;
}

void choose_tests(Console& c, RallySetup& s) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 18, 45, 5);
    c.print_at(4, 20, cp("MÖCHTEN SIE DIE SONDERPRÜFUNGEN SELBER AUS-"));
    c.print_at(5, 20, cp("SUCHEN ODER PER ZUFALL AUSWÄHLEN LASSEN?"));
    s.test_mode = horizontal_bar(c, 1, 2, 6, 13, 30, {" AUSSUCHEN ", " ZUFALL "});
    const auto& list = test_list();
    std::array<bool, 15> taken{};
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 18, 45, 1);
    if (s.test_mode == 1) {
        c.print_at(3, 23, cp("WÄHLEN SIE FÜNF SONDERPRÜFUNGEN AUS!"));
        draw_box(c, 5, 18, 18, 14);
        draw_box(c, 5, 45, 18, 14);
        int start = 1;
        for (int k = 0; k < 5; ++k) {
            int n = 0;
            do {
                n = vertical_bar(c, start, 14, 5, 20, list);
                start = n;
            } while (taken[n]);
            taken[n] = true;
            s.chosen[k] = n;
            c.print_at(5 + n, 47, list[n - 1]);
        }
    } else {
        c.print_at(3, 28, cp("SONDERPRÜFUNGEN  Z U F A L L        "));
        draw_box(c, 5, 18, 18, 14);
        draw_box(c, 5, 45, 18, 14);
        c.set_color(7, 4);
        for (int n = 1; n <= 14; ++n) c.print_at(5 + n, 20, list[n - 1]);
        TakenSet drawn;
        for (int k = 0; k < 5; ++k) {
            // A bounded draw: should the random source keep giving taken
            // tests, the first free test in list order is taken instead.
            int n = draw_distinct(c, 14, drawn).value_or(0);
            if (n == 0) {
                n = 1;
                while (drawn.contains(n)) ++n;
                drawn.insert(n);
            }
            taken[n] = true;
            s.chosen[k] = n;
            c.print_at(5 + n, 47, list[n - 1]);
        }
    }
    // In the colour the choice left: grey on black after choosing by hand,
    // the list's grey on red after a random choice.
    draw_box(c, 21, 29, 24, 1);
    c.print_at(22, 30, cp(" BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
}

// The rally files as one set: a kill or a failure at any moment leaves the
// old rally or the whole new one, never the new VELIXE.DAT beside the old
// players. A saved rally keeps its VELIXE.DAT and SPIELER.DAT and gets only
// SONDER.DAT, still through a set so that the same rules hold.
Status write_rally_files(const DataDir& dir, const RallySetup& s, bool saved_rally) {
    FileSet set(dir);
    if (!saved_rally) {
        set.put(1, new_rally(s.humans, s.stages, s.risk_fields, s.test_mode));
        std::vector<PlayerRecord> players;
        for (int i = 0; i < 6; ++i) players.push_back(new_rally_player(s.names[i], s.difficulty[i]));
        set.put_all(players);
    }
    std::vector<SonderRecord> tests(5);
    for (int k = 0; k < 5; ++k) {
        tests[k].test_name = test_list()[s.chosen[k] - 1];
        tests[k].test_number = s.chosen[k];
    }
    set.put_all(tests);
    return set.commit();
}

}  // namespace

void report_write_failure(Console& c, const std::string& file_name) { show_write_failure(c, file_name); }

void rally_setup(Console& c, StartState& state) {
    RallySetup s;
    if (!state.saved_rally) {
        s.humans = ask_humans(c);
        ask_players(c, s);
        s.risk_fields = ask_risk_fields(c);
        s.stages = ask_stages(c);
    }
    choose_tests(c, s);
    if (Status st = write_rally_files(state.dir, s, state.saved_rally); !st) {
        report_write_failure(c, st.file);
        return;
    }
    if (!question_file_check(c, state.dir)) return;
    c.start_program("KWELMO2.QBC");
}

}  // namespace zb
