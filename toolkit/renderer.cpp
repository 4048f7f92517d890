#include "toolkit/renderer.h"

#include "toolkit/cp437.h"

namespace zb {

namespace {
// The game's palette order (black, blue, green, cyan, red, magenta, brown,
// grey) against the terminal's (black, red, green, yellow, blue, magenta,
// cyan, white).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

std::string sgr_params(int fg, int bg) {
    std::string s;
    if (fg >= 16) s += "5;";
    const int base = fg % 16;
    s += std::to_string((base < 8 ? 30 : 90) + kAnsi[base % 8]);
    s += ';';
    s += std::to_string(40 + kAnsi[bg % 8]);
    return s;
}

void Renderer::set_origin(int row_offset, int col_offset) {
    if (row_offset != row_off_ || col_offset != col_off_) {
        row_off_ = row_offset;
        col_off_ = col_offset;
        invalidate();
    }
}

void Renderer::invalidate() {
    valid_ = false;
    term_row_ = term_col_ = -1;
    term_fg_ = term_bg_ = -1;
    term_cursor_visible_ = -1;
}

void Renderer::move_to(int row, int col, std::string& out) {
    if (row == term_row_ && col == term_col_) return;
    out += "\x1b[" + std::to_string(row + row_off_) + ';' + std::to_string(col + col_off_) + 'H';
    term_row_ = row;
    term_col_ = col;
}

void Renderer::render(const Screen& screen, std::string& out) {
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const Cell& want = screen.at(row, col);
            Cell& have = front_.at(row, col);
            if (valid_ && want == have) continue;
            move_to(row, col, out);
            if (want.fg != term_fg_ || want.bg != term_bg_) {
                out += "\x1b[0;" + sgr_params(want.fg, want.bg) + 'm';
                term_fg_ = want.fg;
                term_bg_ = want.bg;
            }
            append_utf8(out, cp437_to_unicode(want.ch));
            have = want;
            // With autowrap off the terminal cursor stays on column 80.
            term_col_ = col < kCols ? col + 1 : -1;
        }
    }
    valid_ = true;
    const int visible = screen.cursor_visible ? 1 : 0;
    if (visible) {
        const int col = screen.cursor_col > kCols ? kCols : screen.cursor_col;
        move_to(screen.cursor_row, col, out);
        if (term_cursor_visible_ != 1) {
            out += "\x1b[?25h";
            term_cursor_visible_ = 1;
        }
    } else if (term_cursor_visible_ != 0) {
        out += "\x1b[?25l";
        term_cursor_visible_ = 0;
    }
}

}  // namespace zb
