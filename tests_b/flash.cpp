// Flash: ten words of one topic hide in the ten rows of a grid. Some of
// them are flashed, each lighting its row for a moment, three times over;
// then the player picks each one's row.
#include <algorithm>
#include <string>
#include <vector>

#include "records/draws.h"
#include "toolkit/keys.h"
#include "tests_b/b2_pause.h"
#include "tests_b/b2_words.h"
#include "tests_b/group_b.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kWords = 10;
constexpr int kTopRow = 3, kBottomRow = 21;  // screen rows of grid rows 1 and 10

struct HiddenWord {
    Bfix3Record record;
    int grid_row = 1;  // 1 .. 10, a row of its own
};

int screen_row(int grid_row) { return 2 * grid_row + 1; }

// Lit in (7, 0), unlit in (0, 3); printing the row hides any letters in it.
void show_row(Console& c, int row, bool lit) {
    if (lit) c.set_color(7, 0);
    else c.set_color(0, 3);
    c.print_at(row, 3, " ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ? ");
}

void print_points(Console& c, int points) {
    c.move_cursor(21, 58);
    c.print_pattern("PUNKTE: ####", {points});
}

// Cursor up and down move the selector two screen rows, wrapping from the
// top row to the bottom one and back, until Enter.
int choose_row(Console& c, int selector) {
    for (;;) {
        c.print_at(12, 54, cp("ZEILE WÄHLEN  ..."));
        const KeyValue k = next_key(c);
        if (is_plain_key(k, kEnterKey)) return selector;
        const bool up = is_extended_key(k, kUpScan);
        if (!up && !is_extended_key(k, kDownScan)) continue;
        show_row(c, selector, false);
        if (up) selector = selector == kTopRow ? kBottomRow : selector - 2;
        else selector = selector == kBottomRow ? kTopRow : selector + 2;
        show_row(c, selector, true);
    }
}

}  // namespace

int play_flash(Console& c, const GroupBContext& ctx) {
    const int d = std::clamp(ctx.difficulty, 1, 3);
    const int asked = d == 1 ? 10 : d == 2 ? 8 : 5;
    const int per_row = 2000 / asked;  // 200, 250, 400: all right gives 2000
    int points = 0;

    new_screen(c, 0, 7, 0, 3);
    draw_box(c, 2, 53, 19, 2);
    c.print_at(3, 57, cp("SONDERPRÜFUNG"));
    c.print_at(4, 59, "F L A S H");
    draw_box(c, 2, 2, 43, 20);
    draw_box(c, 20, 57, 12, 1);
    for (int r = 1; r <= kWords; ++r) show_row(c, screen_row(r), false);
    c.set_color(7, 0);
    draw_box(c, 7, 53, 19, 1);
    draw_box(c, 11, 53, 20, 1);
    print_points(c, points);
    draw_box(c, 15, 53, 20, 1);

    const NamedTopic topic = draw_named_topic(c, ctx.dir);
    c.print_at(16, 54, topic.name);
    // Ten of a topic's thirty words and ten rows for them: both distinct
    // draws always find a free one.
    std::vector<HiddenWord> words(kWords);
    TakenSet drawn, rows;
    for (HiddenWord& w : words) {
        if (const auto k = draw_topic_word(c, ctx.dir, topic.number, drawn)) w.record = k->record;
        w.grid_row = draw_distinct(c, kWords, rows).value_or(1);
    }
    c.print_at(12, 54, cp("TASTE DRÜCKEN ..."));
    wait_key(c);
    c.print_at(12, 54, std::string(17, ' '));

    for (int pass = 1; pass <= 3; ++pass) {
        for (int w = 0; w < asked; ++w) {
            c.set_color(7, 0);
            c.print_at(8, 54, word_field(words[w].record));
            show_row(c, screen_row(words[w].grid_row), true);
            current_pause().pause(c, kFlashPause);
            show_row(c, screen_row(words[w].grid_row), false);
        }
        c.set_color(7, 0);
        c.print_at(8, 54, std::string(14, ' '));
    }

    int selector = kTopRow;  // keeps its place from one word to the next
    for (int w = 0; w < asked; ++w) {
        const HiddenWord& hidden = words[w];
        show_row(c, selector, true);
        c.print_at(8, 54, word_field(hidden.record));
        selector = choose_row(c, selector);
        const std::string text = word_field(hidden.record);
        for (int i = 1; i <= word_letters(hidden.record); ++i)
            c.print_at(screen_row(hidden.grid_row), 3 * i, std::string(" ") + text[i - 1] + " ");
        if (screen_row(hidden.grid_row) == selector) {
            c.print_at(12, 54, "RICHTIG GERATEN!  ");
            points += per_row;
        } else {
            c.print_at(12, 54, "FALSCH GERATEN!   ");
        }
        print_points(c, points);
        wait_key(c);
        show_row(c, screen_row(hidden.grid_row), false);
    }

    c.set_color(7, 4);
    show_word_result(c, 20, points);
    return points;
}

}  // namespace zb
