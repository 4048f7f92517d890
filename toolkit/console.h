// The console layer every program of the game talks through.
//
// A Console owns the in-memory screen and the current colour pair and cursor;
// it borrows the backend (terminal), the random source, the date source and
// the program starter, which must outlive it. Game code only writes the
// screen through these operations and reads keys; the backend shows the
// screen whenever a key is read, a wait happens or the program ends.
//
// Text is code page 437 bytes throughout. Positions are 1-based (row 1..25,
// column 1..80); a print runs to the right and is cut at column 80.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/cp437.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace zb {

// Plain number text: the shortest decimal form with a space before a value
// that is not negative and a minus sign before a negative one (2 -> " 2",
// -5 -> "-5").
std::string plain_number(long long value);

// Reads number text back: leading and trailing spaces are ignored, a leading
// sign and the digits that follow count, anything after them is ignored;
// blank or non-numeric text reads as 0. The result is clamped to 32 bits.
int read_number_text(std::string_view text);

// Patterned number text: each run of '#' (a ',' inside a run asks for
// thousands separators) shows the next number right-aligned in as many
// columns as the run has; everything else is copied. A number too wide for
// its run is shown in full (the field grows), a missing number as 0.
std::string pattern_text(std::string_view pattern, std::initializer_list<long long> numbers);

class Console {
public:
    Console(Backend& backend, RandomSource& random, DateSource& date, ProgramStarter& starter);

    void set_color(int fg, int bg);
    int fg() const { return fg_; }
    int bg() const { return bg_; }

    // Fills all cells with spaces in the current background (foreground
    // from the current pair) and puts the cursor at (1, 1).
    void clear_screen();
    void move_cursor(int row, int col);
    void show_cursor(bool on);

    // Writes `text` at the cursor in the current colour. The cursor then
    // stands right after it, or at column 1 of the next row when the print
    // ends the line (on row 25 it stays on row 25).
    void print(std::string_view text, bool ends_line = false);
    // print at (row, col), continuing the line.
    void print_at(int row, int col, std::string_view text);
    // A plain numeric print: the plain number text and one space.
    void print_number(long long value, bool ends_line = false);
    void print_pattern(std::string_view pattern, std::initializer_list<long long> numbers,
                       bool ends_line = false);

    // The next waiting key or an empty value; shows the screen first.
    // When a signal asked the program to end, ends it here.
    KeyValue read_key();
    // Like read_key, but never blocks even briefly: for throwing away keys
    // that were typed before a question was shown.
    KeyValue read_waiting_key();
    // Shows the screen and sleeps until a key arrives or a signal or a
    // resize wakes the program; returns the key, or an empty value after
    // such a wake (callers that want a key loop). Ends the program when a
    // signal asked for that. For prompts; loops that animate use read_key.
    KeyValue wait_for_key();
    void beep();

    double random_unit();
    void seed_random_from_clock();
    std::string today();

    // Shows the last frame and ends the program with status 0.
    [[noreturn]] void end_program();
    // Ends this program and starts the named program of the game.
    [[noreturn]] void start_program(const std::string& file_name);

    // Shows the screen now (before a long piece of work, say).
    void refresh() { present(); }

    const Screen& screen() const { return screen_; }
    Backend& backend() { return backend_; }

private:
    void present();

    Backend& backend_;
    RandomSource& random_;
    DateSource& date_;
    ProgramStarter& starter_;
    Screen screen_;
    int fg_ = 7;
    int bg_ = 0;
    bool dirty_ = true;
};

}  // namespace zb
