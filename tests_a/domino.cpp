// Domino: a chain of two-digit stones laid outwards from a start stone in
// the middle of a strip of 25 cells; the values of the two cells where the
// chain ends are the score. The difficulty changes nothing.
#include <array>
#include <string>
#include <vector>

#include "records/draws.h"
#include "records/questions.h"
#include "tests_a/a2_common.h"
#include "tests_a/frame.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kCells = 25;
constexpr int kMiddle = 13;
constexpr int kHand = 5;
constexpr int kNew = 6;   // bar item " NEU"
constexpr int kStop = 7;  // bar item " AUS"

// A stone is 1..99, tens digit the left half. A value outside 0..99 from
// the file reads as 0, an empty slot, so nonsense never shows as a stone.
int stone_of(int value) { return value >= 0 && value <= 99 ? value : 0; }

struct DominoGame {
    std::array<int, kCells + 1> value{};               // cell 1..25
    std::array<int, kDominoStones + 1> stone{};        // stone index 1..36
    TakenSet used;                                     // stone indices dealt or laid
    int pool = 0;                                      // stones not dealt
    std::array<int, kHand> hand{};                     // 0 = empty slot
    std::vector<std::string> items;                    // the seven bar texts
    int left = kMiddle, right = kMiddle;               // end cells
    int left_digit = 0, right_digit = 0;               // open halves
};

int hand_col(int slot) { return 11 * slot - 5; }  // slot 1..5

void show_stone_in_cell(Console& c, int cell, int stone) {
    c.set_color(0, 7);
    const std::string digits = {static_cast<char>('0' + stone / 10), static_cast<char>('0' + stone % 10)};
    c.print_at(8, 3 * cell, digits);
}

void draw_strip(Console& c) {
    const char h = static_cast<char>(196), v = static_cast<char>(179);
    c.print_at(7, 2, std::string{static_cast<char>(218), h});
    c.print_at(7, 76, std::string{h, static_cast<char>(191)});
    c.print_at(8, 2, std::string{v, ' '});
    c.print_at(8, 76, std::string{' ', v});
    c.print_at(9, 2, std::string{static_cast<char>(192), h});
    c.print_at(9, 76, std::string{h, static_cast<char>(217)});
    for (int m = 1; m <= 24; ++m) {
        c.print_at(7, 3 * m + 1, std::string{h, static_cast<char>(194), h});
        c.print_at(8, 3 * m + 1, std::string{' ', v, ' '});
        c.print_at(9, 3 * m + 1, std::string{h, static_cast<char>(193), h});
    }
    // Odd cells are linked to the values on row 4, even cells to row 12.
    for (int m = 1; m <= 13; ++m) {
        c.print_at(5, 6 * m - 3, std::string(2, v));
        c.print_at(6, 6 * m - 3, std::string(2, static_cast<char>(25)));
    }
    for (int m = 1; m <= 12; ++m) {
        c.print_at(11, 6 * m, std::string(2, v));
        c.print_at(10, 6 * m, std::string(2, static_cast<char>(24)));
    }
}

// Records 1..14 in order; record 14, read last, replaces record 12 in
// cells 12 and 14 and on the screen. A missing file gives 0 everywhere.
void read_values(Console& c, const std::vector<DominoRecord>& recs, DominoGame& g) {
    for (int r = 1; r <= kDominoCells; ++r) {
        const int v = recs[static_cast<std::size_t>(r - 1)].value;
        const int row = r % 2 == 1 ? 4 : 12;
        c.print_at(row, 3 * r - 1, plain_number(v));
        c.print_at(row, 77 - 3 * r, plain_number(v));
        const int cell = r == 14 ? 12 : r;
        g.value[static_cast<std::size_t>(cell)] = v;
        g.value[static_cast<std::size_t>(kCells + 1 - cell)] = v;
    }
}

// A free stone. The pool count is exactly the number of stones not yet
// used, and this is only called while it is above 0, so a free index always
// exists; should the random source never hit one, the lowest free stone
// comes, so the pool count stays true.
int draw_free_stone(Console& c, DominoGame& g) {
    return g.stone[static_cast<std::size_t>(draw_free(c, kDominoStones, g.used))];
}

std::string item_of(int stone) { return stone == 0 ? " 0  " : plain_number(stone) + " "; }

// Puts a fresh stone into slot i (from 0) as the deal does.
void deal_slot(Console& c, DominoGame& g, int i) {
    const int s = draw_free_stone(c, g);
    g.hand[static_cast<std::size_t>(i)] = s;
    c.print_at(15, hand_col(i + 1), plain_number(s));
    g.items[static_cast<std::size_t>(i)] = plain_number(s) + " ";
}

void set_up(Console& c, const PlayContext& ctx, DominoGame& g) {
    new_screen(c, 0, 7, 7, 0);
    draw_box(c, 1, 26, 25, 1);
    c.print_at(2, 29, cp("SONDERPRÜFUNG  DOMINO"));
    draw_strip(c);
    const auto recs = read_records<DominoRecord>(ctx.dir, 1, kDominoCells + kDominoStones);
    read_values(c, recs, g);
    for (int i = 1; i <= kDominoStones; ++i)
        g.stone[static_cast<std::size_t>(i)] = stone_of(recs[static_cast<std::size_t>(kDominoCells + i - 1)].value);

    c.set_color(0, 7);
    const int start = draw_free_stone(c, g);
    show_stone_in_cell(c, kMiddle, start);
    g.left_digit = start / 10;
    g.right_digit = start % 10;

    for (int m = 1; m <= 7; ++m) {
        const int col = 11 * m - 6;
        c.print_at(14, col, std::string(1, static_cast<char>(218)) + std::string(4, static_cast<char>(196)) +
                                static_cast<char>(191));
        c.print_at(15, col, std::string(1, static_cast<char>(179)) + "    " + static_cast<char>(179));
        c.print_at(16, col, std::string(1, static_cast<char>(192)) + std::string(4, static_cast<char>(196)) +
                                static_cast<char>(217));
    }
    g.items.assign(7, "");
    g.items[kNew - 1] = " NEU";
    g.items[kStop - 1] = " AUS";
    for (int i = 0; i < kHand; ++i) deal_slot(c, g, i);
    g.pool = kDominoStones - 1 - kHand;
}

// Places the stone on the chosen side; false when it does not fit there.
bool place(Console& c, DominoGame& g, int stone, bool to_left) {
    if (to_left) {
        if (g.left == 1 || stone % 10 != g.left_digit) return false;
        --g.left;
        show_stone_in_cell(c, g.left, stone);
        g.left_digit = stone / 10;
    } else {
        if (g.right == kCells || stone / 10 != g.right_digit) return false;
        ++g.right;
        show_stone_in_cell(c, g.right, stone);
        g.right_digit = stone % 10;
    }
    return true;
}

// The placed stone leaves slot `slot` (from 0); a stone from the pool
// fills the hand up again while there is one.
void take_from_hand(Console& c, DominoGame& g, int slot) {
    for (int i = slot; i + 1 < kHand; ++i) g.hand[static_cast<std::size_t>(i)] = g.hand[static_cast<std::size_t>(i + 1)];
    g.hand[kHand - 1] = 0;
    c.set_color(7, 0);
    for (int i = 0; i < kHand; ++i) {
        const int s = g.hand[static_cast<std::size_t>(i)];
        c.print_at(15, hand_col(i + 1), s == 0 ? std::string("   ") : plain_number(s));
        g.items[static_cast<std::size_t>(i)] = item_of(s);
    }
    if (g.pool == 0) return;
    --g.pool;
    // While the pool is not empty the hand is full before a placement, so
    // the first empty slot is always the last.
    deal_slot(c, g, kHand - 1);
}

}  // namespace

int play_domino(Console& c, const PlayContext& ctx) {
    DominoGame g;
    set_up(c, ctx, g);
    const std::vector<std::string> sides = {" LINKS ", " RECHTS "};
    bool fresh_turn = true;
    for (;;) {
        if (fresh_turn) {
            c.set_color(7, 1);
            draw_box(c, 19, 5, 9, 1);
            draw_box(c, 19, 66, 8, 1);
            draw_box(c, 18, 18, 44, 3);
        }
        fresh_turn = true;
        c.print_at(19, 24, cp("WELCHEN STEIN MÖCHTEN SIE SETZEN?  "));
        const int choice = horizontal_bar(c, 1, 7, 15, 11, 6, g.items);
        if (choice == kStop) break;
        if (choice == kNew) {
            if (g.pool < kHand) {
                c.beep();
                c.set_color(7, 1);
                c.print_at(19, 24, "ES GIBT NICHT MEHR GENUG STEINE. ");
                wait_key(c);
            } else {
                c.set_color(7, 0);
                for (int i = 0; i < kHand; ++i) deal_slot(c, g, i);
                g.pool -= kHand;
            }
        } else {
            const int slot = choice - 1;
            const int stone = g.hand[static_cast<std::size_t>(slot)];
            if (stone == 0) {
                // Asked again at once, now on red.
                c.beep();
                c.print_at(15, 50, "   ");
                c.set_color(7, 4);
                fresh_turn = false;
                continue;
            }
            c.set_color(7, 1);
            c.print_at(21, 26, cp("WOHIN MÖCHTEN SIE IHN SETZEN?"));
            const bool to_left = horizontal_bar(c, 1, 2, 20, 60, 7, sides) == 1;
            if (place(c, g, stone, to_left)) take_from_hand(c, g, slot);
            else c.beep();
        }
        c.set_color(7, 1);
        c.print_at(21, 24, std::string(36, ' '));
    }

    int score = g.value[static_cast<std::size_t>(g.left)] + g.value[static_cast<std::size_t>(g.right)];
    if (score < 0) score = 0;
    c.set_color(7, 1);
    c.print_at(19, 21, "GRATULIERE, SIE HABEN" + plain_number(score) + " PUNKTE ERZIELT.");
    c.print_at(21, 28, cp("BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
    return score;
}

}  // namespace zb
