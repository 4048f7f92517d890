// Turns the in-memory screen into terminal output, writing close to the
// fewest bytes that change what the terminal shows.
//
// The renderer keeps a copy of what the terminal shows (the front buffer)
// and, for each frame, emits only what differs visibly from it. A blank cell
// (space or byte 0) shows only its background (and its blinking, which some
// terminals show as a bright background), so its foreground colour is never
// written. Per row it picks between writing glyphs, stepping over a short
// unchanged gap by writing it again, a cursor move (the shortest of the
// absolute and the relative forms), erasing characters (ECH), erasing to the
// end of the line (EL) and, for a blank run that reaches the end of the
// screen, erasing to the end of the display (ED); a frame that changes most
// of the screen may start with erasing the whole display. Every erase is
// issued with the background it must leave, because terminals fill erased
// cells with the current background colour, and only over steady blank
// cells (whether an erase keeps the blinking differs between terminals). EL
// and ED reach past the game's 80 x 25 cells, so they are used only when the
// terminal is exactly that size. A colour change sends only the attributes
// that differ, or a reset and the pair when that is shorter. An unchanged
// frame emits nothing; the caller's output string is appended to, with no
// temporary string per cell.
//
// The terminal is assumed to have autowrap off (the Terminal sets it) and
// output processing that leaves "\r" and "\n" meaning "column 1" and "one
// row down".
#pragma once

#include <string>

#include "toolkit/screen.h"

namespace zb {

// SGR parameters for a colour pair of the game ("37;41" for (7, 4); a
// blinking foreground 16..31 adds "5;").
std::string sgr_params(int fg, int bg);

class Renderer {
public:
    // The terminal's size in cells. A larger terminal shows the screen
    // centred; erasing that would reach the margins is then avoided. A
    // smaller one is the caller's business (nothing sensible can be drawn).
    void set_terminal_size(int rows, int cols);
    // Whether the terminal fills erased cells with the background colour
    // set (on by default). A terminal that erases in its own default
    // background instead (a multiplexer configured so, as GNU screen is
    // unless told otherwise) gets no erase commands: blank cells are
    // written as spaces.
    void set_background_erase(bool on);
    // Forgets what the terminal shows: the next frame is drawn in full.
    void invalidate();
    // Appends to `out` the bytes that make the terminal show `screen`.
    void render(const Screen& screen, std::string& out);

private:
    // What the terminal is known to have; -1 for unknown.
    struct TermState {
        int row = -1, col = -1;
        int fg = -1;     // foreground colour 0..15
        int blink = -1;  // 0 steady, 1 blinking
        int bg = -1;
    };
    // Draws the rows that differ from `have` (nullptr: nothing is known).
    void render_rows(const Screen& want, const Cell* have, TermState& st, std::string& out) const;
    // `below_from`: the first column of this row from which every cell to
    // the end of the screen is blank in one background (kCols + 1: none).
    // Returns true when it erased the rest of the display.
    bool render_row(int row, const Cell* want, const Cell* have, int below_from, bool later_changes, TermState& st,
                    std::string& out) const;
    int move_cost(const TermState& st, int row, int col) const;
    void move_to(TermState& st, int row, int col, std::string& out) const;

    Screen front_{};
    bool valid_ = false;
    int row_off_ = 0, col_off_ = 0;
    bool exact_fit_ = true;  // the terminal is exactly 80 x 25
    bool erase_ = true;      // erasing fills with the background set
    TermState term_{};
    int term_cursor_visible_ = -1;
    // Reused between frames for comparing the two ways of drawing a frame.
    std::string plain_, erased_;
    Screen blank_{};
};

}  // namespace zb
