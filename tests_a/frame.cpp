/*
 * Looks up the special tests in one fixed table, starts those of group A and draws a computer
 * player's result. The rally introduction is written in two steps. show_rally_introduction comes
 * first, then either show_rally_test_name or show_computer_result, which both fill row 16 and end
 * by waiting for a key.
 */
#include "tests_a/frame.h"

#include <algorithm>
#include <array>

#include "toolkit/toolkit.h"

namespace zb {

namespace {

const std::array<TestInfo, kTestCount>& tests() {
    // Entries stay in number order, since test_info indexes by n - 1 and does not compare the
    // number field.
    static const std::array<TestInfo, kTestCount> table = {{
        {1, " DOMINO         ", true, play_domino},
        {2, " BUCHSTABENFIX  ", true, play_buchstabenfix},
        {3, " MEMORY         ", true, play_memory},
        {4, " ZAHLENPOKER    ", true, play_zahlenpoker},
        {5, " STEP BY STEP   ", true, play_step_by_step},
        {6, " PUNKTESAMMELN  ", true, play_punktesammeln},
        {7, " W\x9ARFELPOKER    ", true, play_wuerfelpoker},
        {8, " LETTRIX        ", false, nullptr},
        {9, " LABYRINTH      ", false, nullptr},
        {10, " WHO' S WHO     ", false, nullptr},
        {11, " MOSQUITO       ", false, nullptr},
        {12, " GRAB IT        ", false, nullptr},
        {13, " WORTSHAKE      ", false, nullptr},
        {14, " FLASH          ", false, nullptr},
    }};
    return table;
}

}  // namespace

const TestInfo* test_info(int n) {
    if (n < 1 || n > kTestCount) return nullptr;
    return &tests()[static_cast<std::size_t>(n - 1)];
}

int play_group_a(Console& c, int n, const PlayContext& ctx) {
    const TestInfo* t = test_info(n);
    // Entries 8..14 hold a null play pointer, so they must be replaced before the call below.
    if (t == nullptr || !t->group_a) t = test_info(1);
    return t->play(c, ctx);
}

int computer_test_result(Console& c, int difficulty) {
    const int d = std::clamp(difficulty, 1, 3);
    // Integer division gives 7 draws for difficulty 1, 4 for 2 and 3 for 3.
    const int draws = 6 / d + 1;
    int best = 0;
    for (int i = 0; i < draws; ++i) {
        // A unit value of 0.5 gives 11; 1.0 would give 21, which the clamp cuts to 20.
        const int v = static_cast<int>(c.random_unit() * 20) + 1;
        best = std::max(best, std::clamp(v, 1, 20));
    }
    return 100 * best;
}

int test_to_play(int n) { return n >= 1 && n <= kTestCount ? n : 1; }

namespace {
constexpr int kIntroColumn = 45;
void key_prompt(Console& c) { c.print_at(22, kIntroColumn, cp("BITTE TASTE DRÜCKEN ...")); }
}  // namespace

void show_rally_introduction(Console& c, const std::string& player_name) {
    c.set_color(0, 7);
    c.print_at(12, kIntroColumn, cp(" S O N D E R P R Ü F U N G "));
    c.print_at(14, kIntroColumn, cp(" FÜR ") + fit(player_name, 7));
}

// Sets no colour itself, so the one from show_rally_introduction must still be active.
void show_rally_test_name(Console& c, const std::string& test_name) {
    c.print_at(16, kIntroColumn, fit(test_name, 16));
    key_prompt(c);
    wait_key(c);
}

int show_computer_result(Console& c, int difficulty) {
    const int result = computer_test_result(c, difficulty);
    c.move_cursor(16, kIntroColumn);
    c.print_pattern(" ERREICHTE PUNKTE:   ####", {result});
    key_prompt(c);
    wait_key(c);
    return result;
}

}  // namespace zb
