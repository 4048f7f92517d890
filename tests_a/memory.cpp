// Memory: pairs of lettered cards turned two at a time on a grid of six
// columns; from the fourth attempt on every wrong pair costs 50 of 2000.
#include <algorithm>
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_a/a1_common.h"
#include "tests_a/a2_common.h"
#include "tests_a/frame.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kColumns = 6;
constexpr int kStartScore = 2000;
constexpr int kWrongCost = 50;
constexpr int kFreeAttempts = 3;
constexpr char kFaceDown = 1;  // the smiley on the back of a card


struct Card {
    char letter = 0;
    bool open = false;
};

struct Board {
    int rows = 2;                 // card rows 2..4
    std::vector<Card> cards;      // card c at index c - 1
    int cursor = 1;               // card number
};

int card_row(int card) { return 5 + 2 * ((card - 1) / kColumns + 1); }
int card_col(int card) { return 20 + 5 * ((card - 1) % kColumns + 1); }

void show_card(Console& c, const Board& b, int card, int fg, int bg) {
    const Card& k = b.cards[static_cast<std::size_t>(card - 1)];
    c.set_color(fg, bg);
    c.print_at(card_row(card), card_col(card), std::string{' ', k.open ? k.letter : kFaceDown, ' '});
}


// Moves the cursor with the cursor keys until Enter on a face-down card.
// Moves that would leave the grid are ignored.
int pick(Console& c, Board& b) {
    const int lowest_row = 5 + 2 * b.rows;
    for (;;) {
        show_card(c, b, b.cursor, 7, 0);
        const KeyValue k = next_key(c);
        if (is_plain_key(k, kEnterKey)) {
            if (!b.cards[static_cast<std::size_t>(b.cursor - 1)].open) return b.cursor;
            continue;
        }
        int next = b.cursor;
        if (is_extended_key(k, kLeftScan) && card_col(b.cursor) - 5 >= 25) next = b.cursor - 1;
        else if (is_extended_key(k, kRightScan) && card_col(b.cursor) + 5 <= 50) next = b.cursor + 1;
        else if (is_extended_key(k, kUpScan) && card_row(b.cursor) - 2 >= 7) next = b.cursor - kColumns;
        else if (is_extended_key(k, kDownScan) && card_row(b.cursor) + 2 <= lowest_row) next = b.cursor + kColumns;
        if (next == b.cursor) continue;
        show_card(c, b, b.cursor, 1, 7);
        b.cursor = next;
    }
}

// Turns the chosen card face up, its letter black on white.
void turn_up(Console& c, Board& b, int card) {
    b.cards[static_cast<std::size_t>(card - 1)].open = true;
    c.set_color(7, 0);
    c.print_at(card_row(card), card_col(card) + 1, std::string(1, b.cards[static_cast<std::size_t>(card - 1)].letter));
}

}  // namespace

int play_memory(Console& c, const PlayContext& ctx) {
    const int d = std::clamp(ctx.difficulty, 1, 3);
    Board b;
    b.rows = 5 - d;
    const int pairs = 3 * b.rows;
    const int cards = 2 * pairs;
    b.cards.assign(static_cast<std::size_t>(cards), Card{});

    // Every draw takes a card without a letter; 2K cards take 2K letters,
    // so there is always a free one. Should the random source never hit it,
    // the lowest free card is taken: every letter still lies on exactly two
    // cards, or the game could never be finished.
    TakenSet dealt;
    for (int i = 1; i <= pairs; ++i) {
        for (int twice = 0; twice < 2; ++twice) {
            const int card = draw_free(c, cards, dealt);
            b.cards[static_cast<std::size_t>(card - 1)].letter = static_cast<char>(64 + i);
        }
    }

    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 22, 32, 1);
    c.print_at(3, 25, cp("SONDERPRÜFUNG   M E M O R Y "));
    c.set_color(7, 1);
    draw_box(c, 6, 22, 32, 9 - 2 * d);
    for (int card = 1; card <= cards; ++card) show_card(c, b, card, 1, 7);
    c.set_color(7, 4);
    draw_box(c, 16, 22, 32, 3);
    c.print_at(19, 31, "PUNKTE:  2000");

    int score = kStartScore;
    int attempts = 0;
    int found = 0;
    while (found < pairs) {
        const int first = pick(c, b);
        turn_up(c, b, first);
        const int second = pick(c, b);
        turn_up(c, b, second);
        ++attempts;
        const bool same = b.cards[static_cast<std::size_t>(first - 1)].letter ==
                          b.cards[static_cast<std::size_t>(second - 1)].letter;
        c.set_color(7, 4);
        if (same) {
            ++found;
            c.print_at(17, 23, "SIE HABEN RICHTIG GERATEN.");
            c.print_at(18, 23, cp("BITTE TASTE DRÜCKEN ...         "));
            wait_key(c);
        } else {
            b.cards[static_cast<std::size_t>(first - 1)].open = false;
            b.cards[static_cast<std::size_t>(second - 1)].open = false;
            c.print_at(17, 23, "SIE HABEN LEIDER FALSCH GERATEN.");
            c.print_at(18, 23, cp("BITTE TASTE DRÜCKEN ...         "));
            if (attempts > kFreeAttempts) {
                score -= kWrongCost;
                c.print_at(19, 40, pattern_text("####", {score}));
            }
            wait_key(c);
            show_card(c, b, first, 1, 7);
            show_card(c, b, second, 7, 0);
        }
        c.set_color(7, 4);
        c.print_at(17, 23, std::string(32, ' '));
        c.print_at(18, 23, std::string(32, ' '));
    }

    c.set_color(7, 4);
    return finish_with_result(c, 16, 3, 18, score);
}

}  // namespace zb
