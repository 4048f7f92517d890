// Who's who: eight persons of WHO.DAT, their names in one table and two to
// four of their attributes (by difficulty) shuffled column by column in
// another. The player gives values to persons for as long as he likes, then
// ENDE scores every right answer and a bonus for each fully right person.
//
// The game needs eight different persons. The count from the count file is
// held to the records WHO.DAT really has (a record past the end would be a
// blank person whose blank values anyone could match); when that leaves
// fewer than eight, a German notice says so and the test scores 0 without
// drawing anything.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "records/draws.h"
#include "records/questions.h"
#include "tests_b/group_b_program.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kPersons = 8;

struct WhosWhoSettings {
    int columns, per_answer, bonus, width;
};

WhosWhoSettings settings_for(int difficulty) {
    switch (difficulty) {
        case 3: return {2, 100, 50, 49};
        case 2: return {3, 75, 25, 65};
        default: return {4, 50, 50, 75};
    }
}

// Attribute column c (1..4) of the tables.
int value_col(int c) { return 16 * c + 4; }
int value_width(int c) { return c == 4 ? 5 : 15; }

struct WhosWho {
    WhosWhoSettings s;
    WhosWhoRecord headings;
    std::array<WhoRecord, kPersons> persons;
    // shuffled[c - 1][p - 1]: entry p of the shuffled column c, as shown.
    std::array<std::array<std::string, kPersons>, 4> shuffled;
    // The value given to person p for column c; none while not given.
    std::array<std::array<std::optional<std::string>, 4>, kPersons> answers;
};

std::string heading(const WhosWho& g, int h) {  // h = 1 .. 5
    return h == 1 ? fit(g.headings.name_heading, 15) : fit(g.headings.attribute_headings[h - 2], h == 5 ? 10 : 15);
}

std::string true_value(const WhosWho& g, int p, int c) {
    return fit(g.persons[static_cast<std::size_t>(p - 1)].attributes[c - 1], value_width(c));
}

void print_headings(Console& c, const WhosWho& g) {
    c.set_color(0, 3);
    c.print_at(3, 4, heading(g, 1) + " " + heading(g, 2) + " " + heading(g, 3) + " ");
    if (g.s.columns >= 3) c.print_at(3, 52, heading(g, 4) + " ");
    if (g.s.columns == 4) c.print_at(3, 63, heading(g, 5));
}

std::string name_of(const WhosWho& g, int p) { return fit(g.persons[static_cast<std::size_t>(p - 1)].name, 15); }

// False when the persons cannot be drawn (fewer than eight).
bool draw_persons(Console& c, const GroupBContext& ctx, WhosWho& g) {
    const int count = std::min(ctx.person_count, file_of<WhoRecord>(ctx.dir).record_count());
    if (count < kPersons) return false;
    TakenSet taken;
    for (auto& person : g.persons) {
        const auto drawn = draw_distinct_record<WhoRecord>(c, ctx.dir, count, taken);
        if (!drawn) return false;
        person = drawn->record;
    }
    for (int col = 1; col <= g.s.columns; ++col) {
        TakenSet slots;
        for (int p = 1; p <= kPersons; ++p)
            g.shuffled[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(p - 1)] =
                true_value(g, draw_distinct(c, kPersons, slots).value_or(p), col);
    }
    return true;
}

// The value box and the name box (apart, so their order does not matter).
void draw_boxes(Console& c, const WhosWho& g) {
    draw_box(c, 14, 18, g.s.width - 16, 8);
    draw_box(c, 2, 2, g.s.width, 9);
}

void set_up_screen(Console& c, const WhosWho& g) {
    c.set_color(0, 7);
    c.clear_screen();
    c.set_color(7, 1);
    draw_boxes(c, g);
    draw_box(c, 21, 2, 12, 1);
    c.print_at(22, 3, " WHO'S WHO");
    c.set_color(7, 0);
    draw_box(c, 14, 2, 12, g.s.columns + 1);
    print_headings(c, g);
    c.set_color(7, 0);
    const auto entry = [&](int col, int p) {
        return g.shuffled[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(p - 1)];
    };
    for (int p = 1; p <= kPersons; ++p) {
        c.print_at(3 + p, 4, name_of(g, p));
        c.print_at(14 + p, 19, " " + entry(1, p) + " " + entry(2, p) + " ");
        if (g.s.columns >= 3) c.print_at(14 + p, 52, entry(3, p));
        if (g.s.columns == 4) c.print_at(14 + p, 67, " " + entry(4, p));
    }
    for (int col = 1; col <= g.s.columns; ++col) {
        const std::string h = heading(g, col + 1).substr(0, 10);
        c.print_at(14 + col, 3, col == 4 ? h : h + " ");
    }
}

void assign(Console& c, WhosWho& g) {
    std::vector<std::string> names, columns;
    for (int p = 1; p <= kPersons; ++p) names.push_back(name_of(g, p));
    for (int col = 1; col <= g.s.columns; ++col) columns.push_back(" " + heading(g, col + 1).substr(0, 10));
    columns.push_back(" ENDE      ");
    for (;;) {
        const int person = vertical_bar(c, 1, kPersons, 3, 4, names);
        const int col = vertical_bar(c, 1, g.s.columns + 1, 14, 3, columns);
        if (col == g.s.columns + 1) return;
        const auto& values = g.shuffled[static_cast<std::size_t>(col - 1)];
        const int item = vertical_bar(c, 1, kPersons, 14, value_col(col), {values.begin(), values.end()});
        const std::string& value = values[static_cast<std::size_t>(item - 1)];
        c.print_at(3 + person, value_col(col), value);
        g.answers[static_cast<std::size_t>(person - 1)][static_cast<std::size_t>(col - 1)] = value;
        c.print_at(14 + item, value_col(col) - 1, "*");
    }
}

int evaluate(Console& c, const WhosWho& g) {
    c.set_color(7, 1);
    draw_boxes(c, g);
    draw_box(c, 14, 2, 12, 8);
    print_headings(c, g);
    c.set_color(7, 0);
    int points = 0;
    for (int p = 1; p <= kPersons; ++p) {
        c.print_at(3 + p, 4, name_of(g, p));
        int hits = 0;
        for (int col = 1; col <= g.s.columns; ++col) {
            const auto& answer = g.answers[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(col - 1)];
            if (!answer || *answer != true_value(g, p, col)) continue;
            c.print_at(3 + p, value_col(col), *answer);
            c.print_at(14 + p, value_col(col) + 5, plain_number(g.s.per_answer));
            points += g.s.per_answer;
            ++hits;
        }
        if (hits == g.s.columns) {
            c.print_at(14 + p, 3, " BONUS " + plain_number(g.s.bonus));
            points += g.s.bonus;
        }
    }
    c.move_cursor(13, 2);
    c.print_pattern("                GRATULIERE, SIE HABEN #### PUNKTE ERREICHT.                  ", {points});
    wait_key(c);
    return points;
}

}  // namespace

int play_whos_who(Console& c, const GroupBContext& ctx) {
    WhosWho g;
    g.s = settings_for(ctx.difficulty);
    g.headings = read_record<WhosWhoRecord>(ctx.dir, 1);
    if (!draw_persons(c, ctx, g)) {
        show_group_b_notice(c, {cp("WHO.DAT ENTHÄLT WENIGER ALS ACHT PERSONEN."),
                                cp("WHO'S WHO ENTFÄLLT: 0 PUNKTE.")});
        return 0;
    }
    set_up_screen(c, g);
    assign(c, g);
    return evaluate(c, g);
}

}  // namespace zb
