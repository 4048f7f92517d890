// The rally screen: the board with its seven sections, the status box, the
// message box and the stake box.
#include "rally/rally.h"

#include <algorithm>

#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr char kField = static_cast<char>(176);
constexpr char kMarker = static_cast<char>(1);

// The start and finish columns do not count as fields: no field character stands there that would
// have to be put back when a marker leaves.
bool on_field(int position) { return position > kStartColumn && position < kFinishColumn; }

int row_of(int p) { return 2 + p; }

}  // namespace

// Section 0 starts at column 9 and section 6 ends at column 78; the finish column 79 gives 7.
int section_of(int position) {
    // Rounded down, so column 7 and 8 give -1 and column -2 gives -2.
    const int q = position + 1;
    // Plain division rounds toward zero, so the negative side adds 9 first: column -2 gives q =
    // -1, then -(10 / 10) = -1.
    const int tens = q >= 0 ? q / 10 : -((-q + 9) / 10);
    return tens - 1;
}

// Skips the first character of the name: " MEMORY         " gives "MEMORY  ".
std::string test_label(const SonderRecord& slot) { return fit(slot.test_name, 16).substr(1, 8); }

// Starts at column 9, so the name in columns 2 to 8 stays. The place of a finished player is drawn
// by draw_rally_screen alone.
void show_status_line(Console& c, const RallyState& s, int p) {
    const PlayerRecord& pl = s.player(p);
    c.set_color(14, 1);
    c.move_cursor(11 + p, 9);
    c.print_pattern("   PUNKTE #####  QUOTE ###%", {pl.points.value(), pl.quote.value()});
}

void clear_message_box(Console& c) {
    c.set_color(0, 7);
    for (int row = 12; row <= 22; ++row) c.print_at(row, 40, std::string(40, ' '));
}

void draw_rally_screen(Console& c, const RallyState& s) {
    c.set_color(0, 4);
    c.clear_screen();
    c.set_color(0, 7);
    draw_box(c, 1, 1, 78, 7);
    draw_box(c, 11, 1, 34, 6);
    draw_box(c, 11, 39, 40, 11);
    c.set_color(7, 0);
    draw_box(c, 20, 1, 34, 2);
    // Slot k gets the column 10 + 10 * k, above section k; section 0 has no heading.
    for (int k = 1; k <= kSlots; ++k) c.print_at(2, 10 + 10 * k, test_label(s.tests[static_cast<std::size_t>(k - 1)]));
    for (int sec = 0; sec <= 6; ++sec) {
        c.set_color(0, sec + 1);
        for (int row = 3; row <= 8; ++row) c.print_at(row, 10 * sec + 9, std::string(10, kField));
    }
    c.set_color(7, 0);
    for (int p = 1; p <= kPlayers; ++p) {
        const PlayerRecord& pl = s.player(p);
        c.print_at(row_of(p), 2, fit(pl.name, 7));
        if (pl.position > kStartColumn) c.print_at(row_of(p), pl.position, std::string(1, kMarker));
    }
    c.set_color(14, 1);
    for (int p = 1; p <= kPlayers; ++p) {
        const PlayerRecord& pl = s.player(p);
        const auto i = static_cast<std::size_t>(p - 1);
        c.print_at(11 + p, 2, fit(pl.name, 7));
        c.move_cursor(11 + p, 9);
        // A place other than 0 switches the line to the total, added as long long so that two int
        // values cannot overflow.
        if (pl.place != 0)
            c.print_pattern("   PLATZ #  PUNKTZAHL #####",
                            {pl.place.value(), static_cast<long long>(s.stage_points[i]) + s.placement_points[i]});
        else
            c.print_pattern("   PUNKTE #####  QUOTE ###%", {pl.points.value(), pl.quote.value()});
    }
}

// The old field has to be repainted first, while position and section still hold the old values.
// The status line is left alone.
void move_player(Console& c, RallyState& s, int p, int n) {
    PlayerRecord& pl = s.player(p);
    if (on_field(pl.position)) {
        c.set_color(0, pl.section + 1);
        c.print_at(row_of(p), pl.position, std::string(1, kField));
    }
    // Positions come from the file clamped far inside int, and a move is at
    // most five fields, so the sum cannot overflow.
    const int to = std::clamp(pl.position + n, kLowestPosition, kFinishColumn);
    pl.position = to;
    pl.section = section_of(to);
    c.set_color(7, 0);
    if (to > kStartColumn) c.print_at(row_of(p), to, std::string(1, kMarker));
}

}  // namespace zb
