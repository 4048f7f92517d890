// The screen toolkit shared by all five programs: framed boxes, waiting for
// a key, the choice bars and the line input field. Every routine works on
// the Console it is given; texts are code page 437 bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/console.h"

namespace zb {

// Character sets of the input field, as code page 437 bytes.
const std::string& digits_set();   // "1234567890."
const std::string& text_set();     // signs, space, letters, äöüÄÖÜß (79)
const std::string& answer_set();   // "ABCD"
const std::string& letters_set();  // space, comma, letters, äöüÄÖÜß (61)
const std::string& signs_set();    // the 30 sign bytes

// Framed box at (top, left) with the given inner width and height, in the
// current colour; the inside is cleared to the current background.
void draw_box(Console& c, int top, int left, int width, int height);

// Discards every key already waiting, then waits for a new one and returns it.
KeyValue wait_key(Console& c);

// Waits for the next key without discarding waiting ones. Both waits sleep
// until a key arrives; they never spin.
KeyValue next_key(Console& c);

// set_color(fg, bg), clear_screen, set_color(draw_fg, draw_bg).
void new_screen(Console& c, int fg, int bg, int draw_fg, int draw_bg);

// Called with the selection each time a bar highlights an item (the rally's
// stake display hangs here); the bar's colour is restored afterwards.
using HighlightHook = std::function<void(int selection)>;

// Vertical choice bar: item i at (base_row + i, col). Items from `start` on
// are drawn in (7, 0), the selection in (0, 7); up/down move with wrap-around,
// Enter returns the selection (1..n). Ends with colour (7, 0).
int vertical_bar(Console& c, int start, int n, int base_row, int col,
                 const std::vector<std::string>& items);

// Horizontal choice bar: item i at (row, (i - 1) * step + first_col); left
// and right move. `hook`, when set, runs after every highlight.
int horizontal_bar(Console& c, int start, int n, int row, int step, int first_col,
                   const std::vector<std::string>& items, const HighlightHook& hook = {});

// Line input field of `length` characters at (row, col), accepting only the
// bytes of `allowed`; edits with left/right/Home/End/Delete/Backspace/Insert,
// ends on Enter. Returns the text without trailing spaces. The preset must
// not be longer than the field (a longer one is cut). Prints in the current
// colour and leaves it unchanged.
std::string input_field(Console& c, int row, int col, int length, std::string_view allowed,
                        std::string_view preset = {});

// input_field with digits_set and an empty preset, read as a number
// (empty gives 0).
int read_number(Console& c, int row, int col, int length);

// a..z to A..Z and ä ö ü to Ä Ö Ü; everything else (ß included) unchanged.
std::string upper_case(std::string_view text);

}  // namespace zb
