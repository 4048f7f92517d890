// What Mosquito and Grab it share: the field of rows 3 to 18 and columns
// 3 to 78 inside the box (2, 2, 76, 16), the player's one-position steps
// and the result line that waits for Enter.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "toolkit/keys.h"
#include "toolkit/console.h"

namespace zb {

struct FieldPos {
    int row = 0;  // 3 .. 18 on the field; 0 marks a dead mosquito
    int col = 0;  // 3 .. 78
    friend bool operator==(const FieldPos&, const FieldPos&) = default;
};

inline constexpr int kFieldTop = 3, kFieldBottom = 18;
inline constexpr int kFieldLeft = 3, kFieldRight = 78;
// Steps stay left of the last column: column 78 is reached only by a draw.
inline constexpr int kStepRight = 77;

// Two draws, the row first: rows 3 .. 18, columns 3 .. 78.
FieldPos draw_field_position(Console& c);

// draw_field_position again while it gives `avoid`. Any other position
// ends it, so a working random source ends it at once nearly always; after
// kMaxTries equal draws (a broken source) it takes the position right of
// `avoid` (left of it in column 78) without another draw.
FieldPos draw_field_position_apart(Console& c, FieldPos avoid);

// Where a cursor key moves a player standing at `from`: one position. Left
// needs column - 1 >= 3, right column + 1 <= right_bound (77, or 78 where
// a prize drawn into the last column must stay in reach), up row - 1 >= 3,
// down row + 1 <= 18. None for any other key and for a step that fails its
// bound (nothing happens then).
std::optional<FieldPos> step_target(const KeyValue& key, FieldPos from, int right_bound = kStepRight);

// `text` at the position in colour (fg, bg); the colour stays set.
void put_at(Console& c, FieldPos p, std::string_view text, int fg, int bg);

// One patterned number of the status line in row 22.
struct StatusField {
    int col;
    const char* pattern;
    int value;
};
// The fields in colour (7, 0).
void print_status_line(Console& c, std::initializer_list<StatusField> fields);

// Colour (0, 7), cleared screen, then in colour (7, 4) the field box, the
// title box (21, 2, title_width, 1) with `title` at (22, title_col) and the
// status boxes (21, left, width, 1) given as {left, width}.
void draw_field_screen(Console& c, int title_width, int title_col, std::string_view title,
                       std::initializer_list<std::pair<int, int>> status_boxes);

// The result line in a box (21, 2, 76, 1) of colour (7, 4), then read_key
// until Enter (other keys are ignored).
void show_field_result(Console& c, int points);

// The smiley the player is drawn with.
inline constexpr char kSmiley = 1;

}  // namespace zb
