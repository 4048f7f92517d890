// Step by Step: the player's token goes down the ladder, the computer's
// ("COMPI") comes up; neither may reach or pass the other. When they stand
// on neighbouring fields the player scores the value of his field.
#include <algorithm>
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_a/a2_common.h"
#include "tests_a/a2_step_by_step.h"
#include "tests_a/frame.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr char kPlayerFace = 1, kComputerFace = 2;
constexpr int kTokenCol = 18;

int token_row(int position) { return position + 2; }

void show_player(Console& c, int p) {
    c.print_at(token_row(p), kTokenCol, std::string(1, kPlayerFace) + " SPIELER");
}

void show_computer(Console& c, int pos) {
    c.print_at(token_row(pos), kTokenCol, std::string(1, kComputerFace) + " COMPI");
}

// The computer moves 1 to 3 fields, drawn again while it would reach or
// pass the player. It is only asked while at least one field lies between
// the tokens, so 1 always fits and the draw ends; after kMaxTries misses
// (a broken random source) it moves 1.
int computer_step(Console& c, const StepGame& g) {
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const int d = draw_number(c, 3).value_or(1);
        if (g.c - d > g.p) return d;
    }
    return 1;
}

}  // namespace

std::array<int, kStepFields + 1> deal_step_values(Console& c) {
    std::vector<int> values;
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 7; ++i) values.push_back(i * 250);
    for (int v : {100, 100, 50, 50, 2000}) values.push_back(v);

    std::array<int, kStepFields + 1> field{};
    TakenSet taken;
    // 19 values on 19 fields: a field is always free, draw_free never gives 0.
    for (int v : values) field[static_cast<std::size_t>(draw_free(c, kStepFields, taken))] = v;
    return field;
}

void draw_step_screen(Console& c, const StepGame& g) {
    new_screen(c, 0, 7, 7, 1);
    draw_box(c, 15, 39, 31, 1);
    c.print_at(16, 42, cp("SONDERPRÜFUNG  STEP BY STEP"));
    draw_box(c, 1, 8, 20, 21);
    draw_box(c, 2, 32, 39, 3);
    for (int i = 1; i <= kStepFields; ++i) {
        c.move_cursor(i + 2, 10);
        c.print_pattern("#,###", {g.value[static_cast<std::size_t>(i)]});
    }
    show_player(c, g.p);
    show_computer(c, g.c);
}

int play_step_moves(Console& c, StepGame& g) {
    static const std::vector<std::string> kChoices = {" 1 ", " 2 ", " 3 "};
    c.set_color(7, 1);
    while (g.p + 1 < g.c) {
        // The player: a move that would reach or pass the computer beeps
        // and is asked again; a move of 1 always fits here.
        for (;;) {
            c.print_at(3, 33, cp("WIEVIEL FELDER MÖCHTEN SIE VORRÜCKEN?  "));
            const int k = horizontal_bar(c, 1, 3, 5, 14, 35, kChoices);
            c.set_color(7, 1);  // the bar leaves grey on black
            if (g.p + k < g.c) {
                c.print_at(token_row(g.p), kTokenCol, std::string(9, ' '));
                g.p += k;
                show_player(c, g.p);
                break;
            }
            c.beep();
        }
        if (g.p + 1 == g.c) break;

        const int d = computer_step(c, g);
        c.print_at(5, 33, cp("DER COMPUTER RÜCKT ") + plain_number(d) + cp(" FELD(ER) VOR."));
        c.print_at(token_row(g.c), kTokenCol, std::string(10, ' '));
        g.c -= d;
        show_computer(c, g.c);
        if (g.p + 1 == g.c) break;

        wait_key(c);
        c.print_at(3, 33, std::string(38, ' '));
        c.print_at(5, 33, std::string(38, ' '));
    }

    draw_box(c, 9, 32, 45, 1);
    const bool on_ladder = g.p >= 1 && g.p <= kStepFields;
    const int score = on_ladder ? g.value[static_cast<std::size_t>(g.p)] : 0;
    print_erzielt(c, 10, 33, score);
    wait_key(c);
    return score;
}

// The difficulty changes nothing in this test.
int play_step_by_step(Console& c, const PlayContext&) {
    StepGame g;
    g.value = deal_step_values(c);
    draw_step_screen(c, g);
    return play_step_moves(c, g);
}

}  // namespace zb
