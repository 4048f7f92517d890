// Punktesammeln: a grid of 6 rows by 11 columns of point values; the token
// goes from the top left cell to the bottom right one, only right or down,
// and collects every cell it enters. The harder settings hide some values.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "records/draws.h"
#include "tests_a/a2_common.h"
#include "tests_a/frame.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kGridRows = 6, kGridCols = 11;
constexpr int kCells = kGridRows * kGridCols;  // cell 1 is the start and has no value
constexpr int kEntries = kCells - 1;
constexpr char kToken = 1, kArrowRight = 26, kArrowDown = 25;

// The values dealt onto cells 2 .. 66, as text, in the order they are dealt.
std::array<std::string_view, kEntries> value_list() {
    std::array<std::string_view, kEntries> list{};
    std::size_t i = 0;
    for (auto [text, times] : {std::pair{"250", 3}, {"100", 6}, {"75", 9}, {"50", 12}, {"25", 15}, {"10", 15},
                               {"0", 5}})
        for (int n = 0; n < times; ++n) list[i++] = text;
    return list;
}

int hidden_count(int difficulty) {
    switch (difficulty) {
        case 1: return 10;
        case 2: return 5;
        default: return 0;
    }
}

int screen_row(int r) { return 2 * r + 2; }
int screen_col(int k) { return 4 * k; }

struct Grid {
    std::array<int, kCells + 1> value{};  // by cell number 1 .. 66
    int r = 1, k = 1;                     // the token's grid row and column
    int score = 0;

    int cell() const { return (r - 1) * kGridCols + k; }
};


void blank_cell(Console& c, int r, int k) { c.print_at(screen_row(r), screen_col(k) - 1, "   "); }

// The hidden marks first, then each entry of the list onto a free cell
// 2 .. 66: the whole part of (u x 65 + 2), again while the cell is taken.
// There are as many entries as cells, so a cell is always free.
void deal(Console& c, Grid& g, int difficulty) {
    TakenSet hidden;
    for (int n = 0; n < hidden_count(difficulty); ++n) draw_free(c, kEntries, hidden);

    const auto list = value_list();
    TakenSet taken;  // cell number - 1, so that 1 .. 65 stand for cells 2 .. 66
    for (int i = 1; i <= kEntries; ++i) {
        const int cell = draw_free(c, kEntries, taken) + 1;
        const auto text = list[static_cast<std::size_t>(i - 1)];
        g.value[static_cast<std::size_t>(cell)] = read_number_text(text);
        const int r = (cell - 1) / kGridCols + 1, k = cell - kGridCols * (r - 1);
        if (hidden.contains(i))
            c.print_at(screen_row(r), screen_col(k), " ? ");
        else
            c.print_at(screen_row(r), screen_col(k) + 2 - static_cast<int>(text.size()), text);
    }
}

void show_score(Console& c, int score) {
    c.move_cursor(12, 61);
    c.print_pattern("####", {score});
}

}  // namespace

int play_punktesammeln(Console& c, const PlayContext& ctx) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 3, 53, 17, 2);
    c.print_at(4, 56, cp("SONDERPRÜFUNG"));
    c.print_at(5, 56, "PUNKTESAMMELN");
    draw_box(c, 3, 2, 44, 11);
    draw_box(c, 9, 56, 11, 3);

    Grid g;
    c.print_at(screen_row(1), screen_col(1), std::string(1, kToken));
    deal(c, g, ctx.difficulty);

    // Every move goes right or down, and the edges refuse the rest, so the
    // last cell is reached after exactly 10 moves right and 5 down.
    while (g.cell() != kCells) {
        c.print_at(10, 58, "PUNKTZAHL");
        show_score(c, g.score);
        const KeyValue key = next_key(c);
        const bool go_right = is_extended_key(key, kRightScan), go_down = is_extended_key(key, kDownScan);
        if (!go_right && !go_down) continue;
        if ((go_right && g.k == kGridCols) || (go_down && g.r == kGridRows)) {
            c.beep();
            continue;
        }
        blank_cell(c, g.r, g.k);
        c.print_at(screen_row(g.r), screen_col(g.k), std::string(1, go_right ? kArrowRight : kArrowDown));
        if (go_right)
            ++g.k;
        else
            ++g.r;
        g.score += g.value[static_cast<std::size_t>(g.cell())];  // hidden values count as well
        blank_cell(c, g.r, g.k);
        c.print_at(screen_row(g.r), screen_col(g.k), std::string(1, kToken));
    }
    c.beep();
    show_score(c, g.score);

    draw_box(c, 17, 21, 44, 1);
    c.print_at(18, 22, cp("GRATULIERE, SIE HABEN") + plain_number(g.score) + cp(" PUNKTE ERREICHT."));
    wait_key(c);
    return g.score;
}

}  // namespace zb
