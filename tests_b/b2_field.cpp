/*
 * Draws positions on the playing field, checks single steps of the player and paints the screens
 * around them. Positions come from the random source as a row and then a column. The print helpers
 * set their own colour and leave it set for whatever is printed next.
 */
#include "tests_b/b2_field.h"

#include "records/draws.h"
#include "toolkit/toolkit.h"

namespace zb {

FieldPos draw_field_position(Console& c) {
    // There are 18 - 3 + 1 = 16 rows, so a draw of 1 gives row 3 and a draw of 16 gives row 18.
    const int row = *draw_number(c, kFieldBottom - kFieldTop + 1) + kFieldTop - 1;
    const int col = *draw_number(c, kFieldRight - kFieldLeft + 1) + kFieldLeft - 1;
    return {row, col};
}

FieldPos draw_field_position_apart(Console& c, FieldPos avoid) {
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const FieldPos p = draw_field_position(c);
        if (p != avoid) return p;
    }
    // Either branch changes the column, so the result differs from `avoid` and stays on the field:
    // 40 becomes 41, 78 becomes 77.
    return {avoid.row, avoid.col < kFieldRight ? avoid.col + 1 : avoid.col - 1};
}

std::optional<FieldPos> step_target(const KeyValue& key, FieldPos from, int right_bound) {
    // Only the coordinate that changes is checked, so a player who landed in
    // column 78 can still step up and down there.
    FieldPos to = from;
    bool inside = false;
    // The step is made first and then checked. From column 77 with bound 77, right gives 78,
    // `inside` stays false and the changed copy is dropped.
    if (is_extended_key(key, kLeftScan)) inside = --to.col >= kFieldLeft;
    else if (is_extended_key(key, kRightScan)) inside = ++to.col <= right_bound;
    else if (is_extended_key(key, kUpScan)) inside = --to.row >= kFieldTop;
    else if (is_extended_key(key, kDownScan)) inside = ++to.row <= kFieldBottom;
    if (!inside) return std::nullopt;
    return to;
}

void put_at(Console& c, FieldPos p, std::string_view text, int fg, int bg) {
    c.set_color(fg, bg);
    c.print_at(p.row, p.col, text);
}

void print_status_line(Console& c, std::initializer_list<StatusField> fields) {
    c.set_color(7, 0);
    for (const StatusField& f : fields) {
        c.move_cursor(22, f.col);
        c.print_pattern(f.pattern, {f.value});
    }
}

void draw_field_screen(Console& c, int title_width, int title_col, std::string_view title,
                       std::initializer_list<std::pair<int, int>> status_boxes) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 2, 76, 16);
    draw_box(c, 21, 2, title_width, 1);
    c.print_at(22, title_col, title);
    for (const auto& [left, width] : status_boxes) draw_box(c, 21, left, width, 1);
}

void show_field_result(Console& c, int points) {
    c.set_color(7, 4);
    // This box spans columns 2 to 79 from row 21, so it covers the title and status boxes.
    draw_box(c, 21, 2, 76, 1);
    c.move_cursor(22, 6);
    c.print_pattern("GRATULIERE, SIE HABEN #### PUNKTE ERREICHT.    WEITER MIT  - RETURN - ", {points});
    while (!is_plain_key(next_key(c), kEnterKey)) {
    }
}

}  // namespace zb
