// Würfelpoker: five ten-sided dice, up to 20 levels. Each level's accepted
// sum must reach the one before (10 on the first level); a shortfall may be
// paid from the bonus points. Every level passed is worth 100 points.
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "tests_a/a2_common.h"
#include "tests_a/frame.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kDice = 5, kLevels = 20, kRethrows = 5, kFirstTarget = 10;
constexpr int kNewItem = 6, kAcceptItem = 7;
constexpr char kHeldMark = 1;

// Everything one game knows; a new game starts from a new value, so
// nothing (the bonus least of all) carries over from an earlier game.
struct DiceGame {
    std::array<int, kDice> die{};
    std::array<bool, kDice> held{};
    std::vector<std::string> items = std::vector<std::string>(kAcceptItem);
    int alt = kFirstTarget;  // the sum to reach
    int neu = 0;             // the sum of the dice
    int wurf = kRethrows;    // re-throws left on this level
    int level = 0;
    int score = 0;
    int bonus = 0;
};

int start_bonus(int difficulty) {
    switch (difficulty) {
        case 1: return 0;
        case 2: return 10;
        default: return 20;
    }
}

int die_col(int d) { return 8 * d + 16; }  // d from 1

void show_sums(Console& c, const DiceGame& g) {
    c.move_cursor(17, 35);
    c.print_pattern(" ALT: ##    NEU: ##   WURF: # ", {g.alt, g.neu, g.wurf});
}

void set_item(DiceGame& g, int d) {
    const auto i = static_cast<std::size_t>(d - 1);
    g.items[i] = plain_number(g.die[i]) + (g.held[i] ? kHeldMark : ' ');
}

// Every die that is not held gets the whole part of (u x 10), 0 to 9.
void throw_dice(Console& c, DiceGame& g) {
    for (int d = 1; d <= kDice; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        if (g.held[i]) continue;
        const int v = static_cast<int>(c.random_unit() * 10);
        g.die[i] = v < 0 ? 0 : (v > 9 ? 9 : v);
        c.print_at(12, die_col(d), plain_number(g.die[i]));
        set_item(g, d);
    }
    g.neu = std::accumulate(g.die.begin(), g.die.end(), 0);
    show_sums(c, g);
}

void draw_screen(Console& c) {
    new_screen(c, 0, 7, 7, 1);
    draw_box(c, 2, 34, 30, 1);
    c.print_at(3, 37, cp("SONDERPRÜFUNG  WÜRFELPOKER"));
    draw_box(c, 2, 10, 8, 20);
    for (int i = 1; i <= kLevels; ++i) {
        c.move_cursor(i + 2, 12);
        c.print_pattern("####", {100 * i});
    }
    draw_box(c, 6, 34, 30, 1);
    draw_box(c, 16, 34, 30, 1);
    draw_box(c, 20, 28, 44, 2);
    const std::string line(4, static_cast<char>(196));
    for (int m = 1; m <= 7; ++m) {
        const int col = 8 * m + 15;
        c.print_at(11, col, static_cast<char>(218) + line + static_cast<char>(191));
        c.print_at(12, col, static_cast<char>(179) + std::string(4, ' ') + static_cast<char>(179));
        c.print_at(13, col, static_cast<char>(192) + line + static_cast<char>(217));
    }
}

// One level: throws, holds and re-throws until the sum is accepted.
// Returns false when the sum falls short by more than the bonus covers.
bool play_level(Console& c, DiceGame& g) {
    c.move_cursor(7, 35);
    c.print_pattern(" PUNKTE: ####      BONUS:  ##", {g.score, g.bonus});
    g.wurf = kRethrows;
    g.held.fill(false);
    throw_dice(c, g);
    for (;;) {
        const int choice = horizontal_bar(c, 1, kAcceptItem, 12, 8, 24, g.items);
        c.set_color(7, 1);  // the bar leaves grey on black; the test's own texts stay on blue
        if (choice == kAcceptItem) break;
        if (choice == kNewItem) {
            // Once the re-throws are used up the item does nothing, and the
            // count stays at 0.
            if (g.wurf > 0) {
                --g.wurf;
                throw_dice(c, g);
            }
            continue;
        }
        const auto i = static_cast<std::size_t>(choice - 1);
        g.held[i] = !g.held[i];
        if (g.held[i])
            c.print_at(12, die_col(choice) + 2, std::string(1, kHeldMark));
        else
            c.print_at(12, die_col(choice), plain_number(g.die[i]));
        set_item(g, choice);
    }

    ++g.level;
    if (g.neu < g.alt) {
        const int shortfall = g.alt - g.neu;
        if (shortfall > g.bonus) {
            c.print_at(21, 29, cp(" DIE ZAHL IST ZU KLEIN, UND KANN AUCH NICHT"));
            c.print_at(22, 29, cp(" MIT BONUSPUNKTEN AUFGEFÜLLT WERDEN.       "));
            return false;
        }
        g.bonus -= shortfall;
        g.neu = g.alt;
        c.print_at(21, 32, cp(" DIE ZAHL IST ZU KLEIN, KANN ABER MIT "));
        c.print_at(22, 32, cp(" BONUSPUNKTEN AUFGEFÜLLT WERDEN.      "));
        wait_key(c);
    }
    c.move_cursor(g.level + 2, 11);
    c.print_pattern("  ##  ", {g.neu});
    g.alt = g.neu;
    g.score += 100;
    return true;
}

}  // namespace

int play_wuerfelpoker(Console& c, const PlayContext& ctx) {
    draw_screen(c);
    DiceGame g;
    g.items[kNewItem - 1] = " NEU";
    g.items[kAcceptItem - 1] = " AUS";
    g.bonus = start_bonus(ctx.difficulty);

    // At most 20 levels: every level raises the counter or ends the game.
    while (play_level(c, g) && g.level < kLevels) {
        c.print_at(21, 29, std::string(43, ' '));
        c.print_at(22, 29, std::string(43, ' '));
    }

    wait_key(c);
    if (ctx.mode == PlayMode::kRally)
        c.set_color(3, 0);
    else
        c.set_color(7, 1);
    draw_box(c, 16, 28, 44, 1);
    c.set_color(7, 1);
    print_erzielt(c, 17, 29, g.score);
    wait_key(c);
    return g.score;
}

}  // namespace zb
