// Turns the in-memory screen into terminal output, writing only what changed.
//
// The renderer keeps a copy of what the terminal shows (the front buffer)
// and, for each frame, emits the cells that differ from it: one cursor move
// per run of changed neighbouring cells, one colour change per change of
// colour, the glyphs as UTF-8. An unchanged frame emits nothing.
#pragma once

#include <string>

#include "toolkit/screen.h"

namespace zb {

// SGR parameters for a colour pair of the game ("37;41" for (7, 4); a
// blinking foreground 16..31 adds "5;").
std::string sgr_params(int fg, int bg);

class Renderer {
public:
    // Where the 80 x 25 screen sits in a larger terminal (0-based offsets).
    void set_origin(int row_offset, int col_offset);
    // Forgets what the terminal shows: the next frame is drawn in full.
    void invalidate();
    // Appends to `out` the bytes that make the terminal show `screen`.
    void render(const Screen& screen, std::string& out);

private:
    void move_to(int row, int col, std::string& out);

    Screen front_{};
    bool valid_ = false;
    int row_off_ = 0, col_off_ = 0;
    // What the terminal is known to have; -1 for unknown.
    int term_row_ = -1, term_col_ = -1;
    int term_fg_ = -1, term_bg_ = -1;
    int term_cursor_visible_ = -1;
};

}  // namespace zb
