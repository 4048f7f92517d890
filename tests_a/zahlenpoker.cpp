// Zahlenpoker: higher or lower over the numbers 1 to 20, each drawn at
// most once in a game; 15 calls, every wrong one costs points from 2000.
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_a/a1_common.h"
#include "tests_a/a2_common.h"
#include "tests_a/frame.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kNumbers = 20;
constexpr int kCalls = 15;
constexpr int kHigher = 1;  // bar item " HÖHER "

int line_col(int n) { return 3 * n + 7; }  // number n in the number line

void draw_screen(Console& c) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 22, 33, 1);
    c.print_at(3, 26, cp("SONDERPRÜFUNG   ZAHLENPOKER"));
    draw_box(c, 17, 9, 61, 1);
    c.print_at(18, 10, "  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 ");
    draw_box(c, 21, 32, 14, 1);
    c.print_at(22, 34, "PUNKTE: 2000");
    c.set_color(7, 1);
    draw_box(c, 6, 11, 56, 8);
    c.print_at(8, 12, cp("IST DIE NÄCHSTE ZAHL HÖHER ODER NIEDRIGER ALS"));
    c.set_color(7, 4);
    draw_box(c, 7, 59, 6, 1);
    draw_box(c, 12, 59, 6, 1);
    c.set_color(7, 0);
    draw_box(c, 9, 21, 30, 1);
}

// The current number in its box and out of the number line.
void show_current(Console& c, int n) {
    c.set_color(7, 0);
    c.print_at(8, 61, pattern_text(" ## ", {n}));
    c.set_color(7, 4);
    c.print_at(18, line_col(n), "   ");
}

}  // namespace

int play_zahlenpoker(Console& c, const PlayContext& ctx) {
    const int penalty = wrong_guess_penalty(ctx.difficulty);
    // The drawn numbers belong to this game only. One start and 15 calls
    // draw 16 of the 20 numbers, so a free one always exists; should the
    // random source never hit one, the lowest free number comes, so the
    // next number still differs from the current one.
    TakenSet drawn;
    draw_screen(c);
    int n = draw_free(c, kNumbers, drawn);
    show_current(c, n);

    int score = 2000;
    const std::vector<std::string> calls = {cp(" HÖHER "), " NIEDRIGER "};
    for (int call = 0; call < kCalls; ++call) {
        const int choice = horizontal_bar(c, 1, 2, 10, 12, 26, calls);
        const int m = draw_free(c, kNumbers, drawn);
        const bool right = choice == kHigher ? m > n : m < n;
        c.set_color(7, 1);
        c.print_at(13, 12, right ? "RICHTIG GERATEN" : "FALSCH GERATEN ");
        if (!right) score -= penalty;
        c.print_at(13, 27, cp(" - DIE NÄCHSTE ZAHL HEISST"));
        c.set_color(7, 0);
        c.print_at(13, 61, pattern_text(" ## ", {m}));
        c.set_color(7, 4);
        c.print_at(22, 42, pattern_text("####", {score}));
        c.set_color(7, 1);
        c.print_at(14, 12, cp("BITTE TASTE DRÜCKEN ..."));
        wait_key(c);

        n = m;
        show_current(c, n);
        c.print_at(13, 61, "    ");
        c.set_color(7, 1);
        c.print_at(13, 12, std::string(41, ' '));
        c.print_at(14, 12, std::string(41, ' '));
    }

    c.set_color(7, 4);
    return finish_with_result(c, 21, 1, 22, score);
}

}  // namespace zb
