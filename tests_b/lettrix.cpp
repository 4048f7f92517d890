// Lettrix: words of one LETTRIX.DAT block are laid into a hidden grid of
// 8 x 14 cells; by the difficulty only some letters stay, 20 points each.
// Six words are given with their direction, then the player picks words from
// a list of nine and the direction himself, until 2000 points or ENDE.
//
// Where the block runs out or a word cannot be laid, the test never waits on
// something that cannot happen:
// - a given word (first phase) that fits nowhere in the grid in its
//   direction is passed over with a notice and counts as one of the six;
// - a block with no word left (all 30 drawn) leaves the list item empty:
//   choosing an empty item beeps, ENDE always ends.
// The block count from the count file is held to the whole blocks
// LETTRIX.DAT really has (a block past the end of the file would be 30
// blank records, a game without a word), and a count below 1 draws block 0
// (records 1 .. 30), as the block draw gives for a count of 1.
// A record with a blank word or a stored length below 1 (past the end of
// the file, say) is no word: a given one is passed over without a notice
// (its direction is drawn all the same, so the draws that follow stay in
// step), in the list it is an empty item. A length above what the grid
// holds never fits.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_b/group_b_program.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kGridCols = 14;
constexpr int kGridRows = 8;
constexpr int kGridCells = kGridCols * kGridRows;
constexpr int kListItems = 9;
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

struct Word {
    std::string text;  // the 14-character word and its 3-character length text
    int length = 0;
    bool empty = true;  // no word: the block is used up
};

struct Lettrix {
    std::array<bool, kGridCells + 1> filled{};  // index 1..112
    int cell = 1;
    int points = 0;
    int difficulty = 1;
    bool solo = false;
    BlockDraw block;
};

int grid_row(int cell) { return (cell - 1) / kGridCols + 1; }
int grid_col(int cell) { return (cell - 1) % kGridCols + 1; }
int screen_row(int cell) { return 2 * grid_row(cell) + 1; }
int screen_col(int cell) { return 3 * grid_col(cell); }

const std::string& spaces31() {
    static const std::string s(31, ' ');
    return s;
}

const std::string& press_key() {
    static const std::string s = cp(" BITTE TASTE DRÜCKEN ...              ");
    return s;
}

bool is_vowel(unsigned char ch) {
    for (unsigned char v : std::string("AEIOU") + cp("ÄÖÜ"))
        if (ch == v) return true;
    return false;
}

// Which letters of a laid word fill their cells.
bool stays(unsigned char ch, int difficulty) {
    if (difficulty == 3) return true;
    if (difficulty == 2) return !is_vowel(ch);
    return is_vowel(ch);
}

Word draw_word(Console& c, const DataDir& dir, Lettrix& g) {
    const auto drawn = draw_block_word(c, dir, g.block);
    if (!drawn || drawn->record.word.empty() || drawn->record.length < 1) return {};
    Word w;
    w.text = fit(drawn->record.word, 14) + fit(drawn->record.length.text(), 3);
    w.length = drawn->record.length;
    w.empty = false;
    return w;
}

int letter_cell(int start, int direction, int i) { return start + (direction == kHorizontal ? i : kGridCols * i); }

bool fits(const Lettrix& g, int start, int length, int direction) {
    if (direction == kHorizontal ? screen_col(start) + 3 * length > 45 : screen_row(start) + 2 * length > 19)
        return false;
    for (int i = 0; i < length; ++i)
        if (g.filled[static_cast<std::size_t>(letter_cell(start, direction, i))]) return false;
    return true;
}

bool fits_anywhere(const Lettrix& g, int length, int direction) {
    for (int cell = 1; cell <= kGridCells; ++cell)
        if (fits(g, cell, length, direction)) return true;
    return false;
}

void draw_cell(Console& c, const Lettrix& g, int cell) {
    if (g.filled[static_cast<std::size_t>(cell)]) {
        c.set_color(0, 7);
        c.print_at(screen_row(cell), screen_col(cell) + 1, std::string(1, static_cast<char>(219)));
    } else {
        c.set_color(7, 4);
        c.print_at(screen_row(cell), screen_col(cell), " ? ");
    }
}

// Moves the cursor until Enter; in the second phase Enter on a filled cell
// only beeps.
void move_cursor(Console& c, Lettrix& g, bool second_phase) {
    for (;;) {
        c.set_color(7, 0);
        c.print_at(screen_row(g.cell), screen_col(g.cell), std::string(" \x01 "));
        const KeyValue key = c.read_key();
        if (key == "\r") {
            c.print_at(21, 8, spaces31());
            if (second_phase && g.filled[static_cast<std::size_t>(g.cell)]) {
                c.beep();
                continue;
            }
            return;
        }
        if (key.size() != 2 || key[0] != '\0') continue;
        int target = 0;
        if (key[1] == kLeftScan && screen_col(g.cell) - 3 >= 3) target = g.cell - 1;
        if (key[1] == kRightScan && screen_col(g.cell) + 3 <= 42) target = g.cell + 1;
        if (key[1] == kUpScan && screen_row(g.cell) - 2 >= 3) target = g.cell - kGridCols;
        if (key[1] == kDownScan && screen_row(g.cell) + 2 <= 17) target = g.cell + kGridCols;
        if (target == 0) continue;
        draw_cell(c, g, g.cell);
        g.cell = target;
    }
}

void lay(Console& c, Lettrix& g, const Word& w, int direction) {
    c.set_color(7, 0);
    for (int i = 0; i < w.length; ++i) {
        const int cell = letter_cell(g.cell, direction, i);
        c.print_at(screen_row(cell), screen_col(cell), std::string(" ") + w.text[static_cast<std::size_t>(i)] + " ");
    }
    c.print_at(21, 8, press_key());
    wait_key(c);
    c.print_at(21, 8, spaces31());
    for (int i = 0; i < w.length; ++i) {
        const int cell = letter_cell(g.cell, direction, i);
        if (stays(static_cast<unsigned char>(w.text[static_cast<std::size_t>(i)]), g.difficulty)) {
            g.filled[static_cast<std::size_t>(cell)] = true;
            c.set_color(7, 0);
            c.print_at(screen_row(cell), screen_col(cell), "   ");
            g.points += 20;
        } else {
            c.set_color(7, 4);
            c.print_at(screen_row(cell), screen_col(cell), " ? ");
        }
    }
}

void refuse(Console& c) {
    c.beep();
    c.print_at(21, 8, press_key());
    wait_key(c);
}

// The start of every turn: at 2000 points or more the points are cut to
// 2000 and the test ends (true).
bool reached_goal(Console& c, Lettrix& g) {
    if (g.points >= 2000) {
        g.points = 2000;
        return true;
    }
    c.set_color(7, 0);
    c.move_cursor(21, 58);
    c.print_pattern("PUNKTE: ####", {g.points});
    return false;
}

// The six given words; false when the test ended on the way.
bool first_phase(Console& c, const DataDir& dir, Lettrix& g) {
    for (int n = 1; n <= 6; ++n) {
        const Word w = draw_word(c, dir, g);
        int direction = draw_number(c, 2).value_or(kHorizontal);
        if (w.empty) continue;
        if (w.length > 8) direction = kHorizontal;
        // The solo program shows the word in whatever colour the last cell
        // left; the rally program sets white on black.
        if (!g.solo) c.set_color(7, 0);
        c.print_at(8, 55, w.text);
        c.print_at(10, 55, direction == kHorizontal ? "WAAGRECHT" : "SENKRECHT");
        g.cell = 1;
        c.print_at(21, 8, spaces31());
        if (!fits_anywhere(g, w.length, direction)) {
            const int fg = c.fg(), bg = c.bg();
            c.set_color(7, 0);
            c.print_at(21, 8, cp("WORT PASST NIRGENDS: TASTE ..."));
            c.beep();
            wait_key(c);
            c.print_at(21, 8, spaces31());
            c.set_color(fg, bg);
            continue;
        }
        for (;;) {
            if (reached_goal(c, g)) return false;
            move_cursor(c, g, false);
            if (fits(g, g.cell, w.length, direction)) break;
            refuse(c);
            c.print_at(21, 8, spaces31());
        }
        lay(c, g, w, direction);
    }
    return true;
}

void second_phase(Console& c, const DataDir& dir, Lettrix& g) {
    std::vector<Word> list;
    for (int i = 0; i < kListItems; ++i) list.push_back(draw_word(c, dir, g));
    g.cell = 1;
    for (;;) {
        if (reached_goal(c, g)) return;
        c.print_at(21, 8, cp("BITTE WORT AUSWÄHLEN ...     "));
        std::vector<std::string> items;
        for (const Word& w : list) items.push_back(w.empty ? std::string(17, ' ') : w.text);
        items.push_back("ENDE            ");
        const int choice = vertical_bar(c, 1, kListItems + 1, 7, 55, items);
        if (choice == kListItems + 1) return;
        Word& w = list[static_cast<std::size_t>(choice - 1)];
        if (w.empty) {
            c.beep();
            continue;
        }
        move_cursor(c, g, true);
        const int direction = horizontal_bar(c, 1, 2, 21, 20, 8, {" WAAGRECHT ", " SENKRECHT "});
        if (!fits(g, g.cell, w.length, direction)) {
            refuse(c);
            continue;
        }
        lay(c, g, w, direction);
        w = draw_word(c, dir, g);
    }
}

void set_up(Console& c) {
    c.set_color(0, 7);
    c.clear_screen();
    c.set_color(7, 4);
    draw_box(c, 2, 53, 19, 2);
    c.print_at(3, 57, cp("SONDERPRÜFUNG"));
    c.print_at(4, 57, "L E T T R I X");
    draw_box(c, 2, 2, 43, 15);
    draw_box(c, 20, 57, 12, 1);
    for (int cell = 1; cell <= kGridCells; ++cell) c.print_at(screen_row(cell), screen_col(cell), " ? ");
    c.set_color(7, 0);
    draw_box(c, 7, 53, 19, 10);
    draw_box(c, 20, 2, 43, 1);
}

}  // namespace

int play_lettrix(Console& c, const GroupBContext& ctx) {
    Lettrix g;
    g.difficulty = ctx.difficulty;
    g.solo = mode_row(ctx.mode).lettrix_word_in_last_colour;
    set_up(c);
    const int blocks_in_file = file_of<LettrixRecord>(ctx.dir).record_count() / kBlockWords;
    g.block.block = draw_block(c, std::clamp(ctx.block_count, 1, std::max(1, blocks_in_file))).value_or(0);
    if (first_phase(c, ctx.dir, g)) second_phase(c, ctx.dir, g);
    c.set_color(7, 4);
    draw_box(c, 20, 2, 68, 1);
    c.move_cursor(21, 13);
    c.print("GRATULIERE, SIE HABEN ");
    c.print_number(g.points);
    c.print(" PUNKTE ERZIELT.");
    wait_key(c);
    return g.points;
}

}  // namespace zb
