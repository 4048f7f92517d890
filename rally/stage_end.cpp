// A player's finish, the end of a stage with its result and standings, the
// save between stages and the choice of the next stage's special tests.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rally/rally.h"
#include "records/draws.h"
#include "tests_a/frame.h"
#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace zb {

Step finish(Console& c, RallyState& s);
Step stage_end(Console& c, RallyState& s);

namespace {

// The fourteen tests in number order, as the lists show them.
std::vector<std::string> test_names() {
    std::vector<std::string> names;
    for (int n = 1; n <= kTestCount; ++n) names.emplace_back(test_info(n)->menu_name);
    return names;
}

void choose_stage_tests(Console& c, RallyState& s) {
    const std::vector<std::string> names = test_names();
    std::array<bool, kTestCount + 1> taken{};
    new_screen(c, 0, 1, 7, 4);
    draw_box(c, 2, 18, 45, 5);
    c.print_at(4, 20, cp("MÖCHTEN SIE DIE SONDERPRÜFUNGEN SELBER AUS-"));
    c.print_at(5, 20, cp("SUCHEN ODER PER ZUFALL AUSWÄHLEN LASSEN?"));
    const bool by_hand = horizontal_bar(c, 1, 2, 6, 13, 30, {" AUSSUCHEN ", " ZUFALL "}) == 1;
    new_screen(c, 0, 1, 7, 4);
    if (by_hand) {
        s.rally.test_selection_mode = 1;
        c.print_at(3, 23, cp("WÄHLEN SIE FÜNF SONDERPRÜFUNGEN AUS!"));
    } else if (s.rally.test_selection_mode == 0) {
        // A random choice keeps the mode, but 0 would make the next start
        // after a group-B test pass over the tests just chosen.
        s.rally.test_selection_mode = 2;
    }
    draw_box(c, 5, 18, 18, 14);
    draw_box(c, 5, 45, 18, 14);
    if (!by_hand)
        for (int i = 1; i <= kTestCount; ++i) c.print_at(5 + i, 20, names[static_cast<std::size_t>(i - 1)]);
    TakenSet drawn;
    int start = 1;
    for (int k = 0; k < kSlots; ++k) {
        int i = 0;
        if (by_hand) {
            // A test already chosen for this stage is not taken; the bar is
            // offered again, from the item chosen last.
            do {
                i = vertical_bar(c, start, kTestCount, 5, 20, names);
                start = i;
            } while (taken[static_cast<std::size_t>(i)]);
        } else {
            // Fourteen tests, five slots: a free one is always left.
            i = draw_distinct(c, kTestCount, drawn).value_or(k + 1);
        }
        taken[static_cast<std::size_t>(i)] = true;
        s.tests[static_cast<std::size_t>(k)].test_name = names[static_cast<std::size_t>(i - 1)];
        s.tests[static_cast<std::size_t>(k)].test_number = i;
        c.print_at(5 + i, 47, names[static_cast<std::size_t>(i - 1)]);
    }
    if (!by_hand) wait_key(c);
}

[[noreturn]] void leave(Console& c) {
    c.set_color(7, 0);
    c.clear_screen();
    c.end_program();
}

// Writes with `save` until it succeeds; after each failure the player reads
// which file failed and what is not saved (`unsaved`), and chooses to try
// again or to end the program, which then ends without claiming more was
// saved than was.
template <class Save>
void save_or_leave(Console& c, const std::string& unsaved, Save save) {
    for (;;) {
        const Status st = save();
        if (st) return;
        show_write_failure(c, st.file);
        new_screen(c, 0, 7, 7, 4);
        draw_box(c, 10, 20, 40, 3);
        c.print_at(11, 22, unsaved);
        c.print_at(12, 22, "NOCHMAL VERSUCHEN ODER BEENDEN?");
        if (horizontal_bar(c, 1, 2, 13, 16, 24, {" NOCHMAL ", " BEENDEN "}) == 2) leave(c);
    }
}

void show_stage_result(Console& c, RallyState& s) {
    c.set_color(0, 7);
    c.clear_screen();
    draw_box(c, 1, 1, 78, 21);
    c.set_color(0, 3);
    draw_box(c, 2, 2, 46, 15);
    c.set_color(0, 5);
    draw_box(c, 2, 52, 26, 15);
    c.set_color(7, 0);
    const int stage = s.rally.stage_number;
    c.move_cursor(3, 11);
    c.print_pattern(" ERGEBNIS DER #. ETAPPE ", {stage});
    c.print_at(5, 3, " NAME   ETAPPENPUNKTE PLATZPUNKTE GESAMTPUNKTE");
    c.move_cursor(3, 53);
    c.print_pattern(" STAND NACH DER #. ETAPPE ", {stage});
    c.print_at(5, 54, " PLATZ  NAME      PUNKTE");
    std::vector<int> order;
    for (int p = 1; p <= kPlayers; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        PlayerRecord& pl = s.player(p);
        s.stage_points[i] = finish_stage_points(pl);
        const long long stage_total = static_cast<long long>(s.stage_points[i]) + s.placement_points[i];
        c.print_at(2 * p + 5, 3, " " + fit(pl.name, 7) + "   ");
        c.move_cursor(2 * p + 5, 14);
        c.print_pattern("  ######      ######      ######  ", {s.stage_points[i], s.placement_points[i], stage_total});
        pl.total = static_cast<int>(std::clamp(pl.total + stage_total, -999999LL, 999999LL));
        order.push_back(p);
    }
    // Highest total first; equal totals keep the order of the players.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.player(a).total > s.player(b).total; });
    for (int place = 1; place <= kPlayers; ++place) {
        const PlayerRecord& pl = s.player(order[static_cast<std::size_t>(place - 1)]);
        c.print_at(2 * place + 5, 54, plain_number(place) + "      " + fit(pl.name, 7) + "   ");
        c.move_cursor(2 * place + 5, 69);
        c.print_pattern("   ##### ", {pl.total.value()});
    }
}

}  // namespace

Step finish(Console& c, RallyState& s) {
    const int p = s.current();
    PlayerRecord& pl = s.player(p);
    const auto i = static_cast<std::size_t>(p - 1);
    s.rally.finished_count = std::min(s.rally.finished_count + 1, kPlayers);
    pl.place = s.rally.finished_count.value();
    s.stage_points[i] = finish_stage_points(pl);
    s.placement_points[i] = 7000 - 1000 * pl.place;
    // In the colour the turn left: (0, 7) after a person, (14, 1) after a
    // computer player.
    c.print_at(12, 50, " G R A T U L I E R E ");
    c.print_at(14, 47, fit(pl.name, 7) + " IST ALS" + plain_number(pl.place) + ". IM ZIEL.");
    c.move_cursor(16, 48);
    c.print_pattern("ETAPPENPUNKTE:     ######", {s.stage_points[i]});
    c.move_cursor(17, 48);
    c.print_pattern("PLAZIERUNGSPUNKTE: ######", {s.placement_points[i]});
    c.move_cursor(19, 48);
    c.print_pattern("GESAMTPUNKTE:      ######", {static_cast<long long>(s.stage_points[i]) + s.placement_points[i]});
    c.print_at(22, 48, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
    draw_rally_screen(c, s);
    clear_message_box(c);
    return Step::kNextTurn;
}

Step stage_end(Console& c, RallyState& s) {
    show_stage_result(c, s);
    if (s.rally.stage_number >= s.rally.stage_count) {
        c.set_color(7, 4);
        draw_box(c, 20, 2, 75, 1);
        c.print_at(21, 4, cp(" SPIELENDE   -  BITTE TASTE DRÜCKEN ...  "));
        wait_key(c);
        leave(c);
    }
    draw_box(c, 20, 2, 75, 1);
    c.print_at(21, 4, cp(" MÖCHTEN SIE DAS SPIEL HIER ABSPEICHERN? "));
    const bool save_and_leave = horizontal_bar(c, 1, 2, 21, 11, 50, {"  JA  ", " NEIN "}) == 1;
    begin_next_stage(s);
    save_or_leave(c, "DER SPIELSTAND IST NICHT GESPEICHERT.", [&] { return save_stage_start(s); });
    if (save_and_leave) leave(c);
    choose_stage_tests(c, s);
    // The next stage's start is saved by now; only its tests are missing,
    // and the start program has them chosen again when the rally goes on.
    save_or_leave(c, cp("SONDERPRÜFUNGEN NICHT GESPEICHERT."), [&] { return save_test_list(s); });
    draw_rally_screen(c, s);
    return Step::kNextTurn;
}

}  // namespace zb
