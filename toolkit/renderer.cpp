#include "toolkit/renderer.h"

#include <array>

#include "toolkit/cp437.h"

namespace zb {

namespace {

// The game's palette order (black, blue, green, cyan, red, magenta, brown,
// grey) against the terminal's (black, red, green, yellow, blue, magenta,
// cyan, white).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int fg_code(int fg) {
    const int base = fg % 16;
    return (base < 8 ? 30 : 90) + kAnsi[base % 8];
}
int bg_code(int bg) { return 40 + kAnsi[bg % 8]; }

// A short escape sequence built on the stack, so that no cell costs a
// temporary string.
struct Seq {
    char s[40];
    int n = 0;
    void put(char c) { s[n++] = c; }
    void put(const char* t) {
        while (*t) s[n++] = *t++;
    }
    void num(int v) {
        char d[12];
        int k = 0;
        do {
            d[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (k > 0) s[n++] = d[--k];
    }
    void param(int v) {
        if (n > 2) put(';');
        num(v);
    }
    void append_to(std::string& out) const { out.append(s, static_cast<std::size_t>(n)); }
};

// The UTF-8 bytes of every code page 437 glyph, worked out once.
struct Glyph {
    char bytes[4];
    std::uint8_t len;
};
const std::array<Glyph, 256>& glyphs() {
    static const std::array<Glyph, 256> table = [] {
        std::array<Glyph, 256> t{};
        std::string s;
        for (int b = 0; b < 256; ++b) {
            s.clear();
            append_utf8(s, cp437_to_unicode(static_cast<std::uint8_t>(b)));
            t[b].len = static_cast<std::uint8_t>(s.size());
            for (std::size_t i = 0; i < s.size() && i < 4; ++i) t[b].bytes[i] = s[i];
        }
        return t;
    }();
    return table;
}

// A space and byte 0 both show as an empty cell: only the background (and
// the blinking) is seen.
bool blank(std::uint8_t ch) { return ch == ' ' || ch == 0; }
bool blinks(const Cell& c) { return c.fg >= 16; }
// A cell an erase may produce: blank and steady.
bool erasable(const Cell& c) { return blank(c.ch) && !blinks(c); }

bool same_look(const Cell& a, const Cell& b) {
    if (a.bg != b.bg || blinks(a) != blinks(b)) return false;
    if (blank(a.ch)) return blank(b.ch);
    return a.ch == b.ch && a.fg == b.fg;
}

// The colours a cell needs from the terminal: foreground colour 0..15 (-1:
// any, the cell is blank), blinking, background.
struct Need {
    int fg, blink, bg;
};
Need need_of(const Cell& c) { return {blank(c.ch) ? -1 : c.fg % 16, blinks(c) ? 1 : 0, c.bg % 8}; }

// The SGR sequence that takes the terminal's colours (fg, blink, bg) to
// `n`: either only the attributes that differ, or a reset (an empty first
// parameter) and what is needed, whichever is shorter. Updates the colours.
// Some consoles show a light foreground (90..97) as the normal colour in
// bold and keep the bold through a later 30..37, until a reset or 22: a
// change from a light foreground to a normal one therefore sends 22 too.
// While nothing is known of the terminal's colours (blink < 0) the reset
// form is taken, as other attributes may be on as well.
void colour_seq(int& fg, int& blink, int& bg, const Need& n, Seq& q) {
    const bool fg_needed = n.fg >= 0 && n.fg != fg;
    const bool blink_needed = n.blink != blink;
    const bool bg_needed = n.bg != bg;
    if (!fg_needed && !blink_needed && !bg_needed) return;
    Seq inc;
    inc.put("\x1b[");
    if (blink_needed) inc.param(n.blink ? 5 : 25);
    if (fg_needed && fg >= 8 && n.fg < 8) inc.param(22);
    if (fg_needed) inc.param(fg_code(n.fg));
    if (bg_needed) inc.param(bg_code(n.bg));
    inc.put('m');
    Seq rst;
    rst.put("\x1b[");
    if (n.blink) rst.put(";5");
    if (n.fg >= 0) {
        rst.put(';');
        rst.num(fg_code(n.fg));
    }
    rst.put(';');
    rst.num(bg_code(n.bg));
    rst.put('m');
    if (rst.n < inc.n || blink < 0) {
        q = rst;
        fg = n.fg;  // -1: the terminal's own default foreground now
    } else {
        q = inc;
        if (n.fg >= 0) fg = n.fg;
    }
    blink = n.blink;
    bg = n.bg;
}

}  // namespace

std::string sgr_params(int fg, int bg) {
    std::string s;
    if (fg >= 16) s += "5;";
    s += std::to_string(fg_code(fg));
    s += ';';
    s += std::to_string(bg_code(bg));
    return s;
}

void Renderer::set_terminal_size(int rows, int cols) {
    const int row_off = rows > kRows ? (rows - kRows) / 2 : 0;
    const int col_off = cols > kCols ? (cols - kCols) / 2 : 0;
    const bool exact = rows == kRows && cols == kCols;
    if (row_off != row_off_ || col_off != col_off_ || exact != exact_fit_) {
        row_off_ = row_off;
        col_off_ = col_off;
        exact_fit_ = exact;
        invalidate();
    }
}

void Renderer::set_background_erase(bool on) {
    if (on != erase_) {
        erase_ = on;
        invalidate();
    }
}

void Renderer::invalidate() {
    valid_ = false;
    term_ = TermState{};
    term_cursor_visible_ = -1;
}

namespace {

// The shortest way from the known cursor position to (row, col) of the game
// screen, in terminal coordinates offset by (row_off, col_off).
void make_move(int st_row, int st_col, int row, int col, int row_off, int col_off, Seq& q) {
    if (st_row == row && st_col == col) return;
    const int r = row + row_off, c = col + col_off;
    q.put("\x1b[");
    if (r != 1 || c != 1) q.num(r);
    if (c != 1) {
        q.put(';');
        q.num(c);
    }
    q.put('H');
    auto consider = [&q](const Seq& other) {
        if (other.n < q.n) q = other;
    };
    if (st_row == row) {
        Seq cha;
        cha.put("\x1b[");
        if (c != 1) cha.num(c);
        cha.put('G');
        consider(cha);
        if (c == 1) {
            Seq cr;
            cr.put('\r');
            consider(cr);
        }
        if (st_col > 0 && col > st_col) {
            Seq cuf;
            cuf.put("\x1b[");
            if (col - st_col > 1) cuf.num(col - st_col);
            cuf.put('C');
            consider(cuf);
        } else if (st_col > 0 && col < st_col) {
            Seq cub;
            if (st_col - col <= 3) {
                for (int k = col; k < st_col; ++k) cub.put('\b');
            } else {
                cub.put("\x1b[");
                cub.num(st_col - col);
                cub.put('D');
            }
            consider(cub);
        }
    } else if (st_row > 0 && row == st_row + 1 && c == 1) {
        // One row down to column 1; never from the game's last row, so the
        // line feed cannot scroll.
        Seq crlf;
        crlf.put("\r\n");
        consider(crlf);
    }
}

}  // namespace

int Renderer::move_cost(const TermState& st, int row, int col) const {
    Seq q;
    make_move(st.row, st.col, row, col, row_off_, col_off_, q);
    return q.n;
}

void Renderer::move_to(TermState& st, int row, int col, std::string& out) const {
    Seq q;
    make_move(st.row, st.col, row, col, row_off_, col_off_, q);
    q.append_to(out);
    st.row = row;
    st.col = col;
}

namespace {

template <class State>
void set_colour(State& st, const Need& n, std::string& out) {
    Seq q;
    colour_seq(st.fg, st.blink, st.bg, n, q);
    q.append_to(out);
}

// The bytes of the colour change to `n`; the colours are updated as if sent.
int colour_cost(int& fg, int& blink, int& bg, const Need& n) {
    Seq q;
    colour_seq(fg, blink, bg, n, q);
    return q.n;
}

// Background `bg`, steady, any foreground: what an erase needs.
Need erase_need(int bg) { return {-1, 0, bg}; }

int ech_len(int n) { return 3 + (n >= 100 ? 3 : n >= 10 ? 2 : 1); }

}  // namespace

bool Renderer::render_row(int row, const Cell* want, const Cell* have, int below_from, bool later_changes,
                          TermState& st, std::string& out) const {
    const auto& glyph = glyphs();
    // changed[c] for columns 1..80
    bool changed[kCols + 2] = {};
    int first = 0, last = 0;
    for (int c = 1; c <= kCols; ++c) {
        changed[c] = have == nullptr || !same_look(want[c - 1], have[c - 1]);
        if (changed[c]) {
            if (first == 0) first = c;
            last = c;
        }
    }
    if (first == 0) return false;
    // The run of blank cells of one background that reaches the end of the
    // line, which erasing to the end of the line can clear in 3 bytes.
    int tail = kCols + 1;
    if (erase_ && exact_fit_ && erasable(want[kCols - 1])) {
        const int bg = want[kCols - 1].bg;
        tail = kCols;
        while (tail > 1 && erasable(want[tail - 2]) && want[tail - 2].bg == bg) --tail;
    }
    auto write_cell = [&](int c) {
        const Cell& w = want[c - 1];
        set_colour(st, need_of(w), out);
        const Glyph& g = glyph[w.ch];
        out.append(g.bytes, g.len);
        st.col = c < kCols ? c + 1 : -1;  // autowrap off: the cursor sticks at the last column
    };
    int c = first;
    for (;;) {
        const Cell& w = want[c - 1];
        int next = c + 1;  // the first column not yet handled
        if (c >= below_from && (later_changes || last - c + 1 > 3)) {
            // Erasing from here to the end of the display also clears every
            // row below, at the price of erasing to the end of this line.
            move_to(st, row, c, out);
            set_colour(st, erase_need(w.bg), out);
            out += "\x1b[J";
            return true;
        }
        if (c >= tail && last - c + 1 > 3) {
            move_to(st, row, c, out);
            set_colour(st, erase_need(w.bg), out);
            out += "\x1b[K";
            return false;
        }
        bool erased = false;
        if (erasable(w)) {
            // The blank run of this background from c only has to reach the
            // last changed cell in it.
            int end = c;
            for (int e = c + 1; e <= kCols && erasable(want[e - 1]) && want[e - 1].bg == w.bg; ++e)
                if (changed[e]) end = e;
            const int n = end - c + 1;
            if (erase_ && n > 4) {
                int d = end + 1;
                while (d <= last && !changed[d]) ++d;
                TermState at_start = st, after_spaces = st;
                at_start.row = after_spaces.row = row;
                at_start.col = c;
                after_spaces.col = end < kCols ? end + 1 : -1;
                const int via_ech = ech_len(n) + (d <= last ? move_cost(at_start, row, d) : 0);
                const int via_spaces = n + (d <= last ? move_cost(after_spaces, row, d) : 0);
                if (via_ech < via_spaces) {
                    move_to(st, row, c, out);
                    set_colour(st, erase_need(w.bg), out);
                    Seq q;
                    q.put("\x1b[");
                    q.num(n);
                    q.put('X');
                    q.append_to(out);
                    next = end + 1;
                    erased = true;
                }
            }
        }
        if (!erased) {
            move_to(st, row, c, out);
            write_cell(c);
        }
        int d = next;
        while (d <= last && !changed[d]) ++d;
        if (d > last) return false;
        // A short unchanged gap is written again when that is cheaper than
        // moving over it, counting the colour the next changed cell needs
        // after either.
        if (d > next && d - next <= 8 && st.row == row && st.col == next) {
            int cost = 0;
            int fg = st.fg, blink = st.blink, bg = st.bg;
            for (int k = next; k < d; ++k) cost += colour_cost(fg, blink, bg, need_of(want[k - 1])) + glyph[want[k - 1].ch].len;
            cost += colour_cost(fg, blink, bg, need_of(want[d - 1]));
            fg = st.fg, blink = st.blink, bg = st.bg;
            const int moved = move_cost(st, row, d) + colour_cost(fg, blink, bg, need_of(want[d - 1]));
            if (cost < moved)
                for (int k = next; k < d; ++k) write_cell(k);
        }
        c = d;
    }
}

void Renderer::render_rows(const Screen& want, const Cell* have, TermState& st, std::string& out) const {
    // Where the blank run of one background that ends the screen begins
    // (as a cell index; kRows * kCols when the last cell is not blank), and
    // the last row with a change.
    const int total = kRows * kCols;
    int below = total;
    if (erase_ && exact_fit_ && erasable(want.cells[total - 1])) {
        const int bg = want.cells[total - 1].bg;
        while (below > 0 && erasable(want.cells[below - 1]) && want.cells[below - 1].bg == bg) --below;
    }
    int last_row = 0;
    for (int i = total - 1; i >= 0 && last_row == 0; --i)
        if (!have || !same_look(want.cells[i], have[i])) last_row = i / kCols + 1;
    for (int row = 1; row <= last_row; ++row) {
        const int at = (row - 1) * kCols;
        const int below_from = below >= at + kCols ? kCols + 1 : std::max(below - at, 0) + 1;
        if (render_row(row, want.cells.data() + at, have ? have + at : nullptr, below_from, row < last_row, st, out))
            return;
    }
}

void Renderer::render(const Screen& screen, std::string& out) {
    int changes = kRows * kCols;
    if (valid_) {
        changes = 0;
        for (std::size_t i = 0; i < screen.cells.size(); ++i)
            if (!same_look(screen.cells[i], front_.cells[i])) ++changes;
    }
    const Cell* have = valid_ ? front_.cells.data() : nullptr;
    if (changes == 0) {
        // nothing to draw
    } else if (erase_ && exact_fit_ && changes >= kRows * kCols / 8) {
        // A new screen: compare drawing it over what is there with erasing
        // the display in its most common blank background first.
        int count[8] = {};
        for (const Cell& cell : screen.cells)
            if (erasable(cell)) ++count[cell.bg % 8];
        int bg = 0;
        for (int b = 1; b < 8; ++b)
            if (count[b] > count[bg]) bg = b;
        plain_.clear();
        TermState plain_state = term_;
        render_rows(screen, have, plain_state, plain_);
        erased_.clear();
        TermState erased_state = term_;
        set_colour(erased_state, erase_need(bg), erased_);
        erased_ += "\x1b[2J";
        erased_state.row = erased_state.col = -1;  // some terminals home the cursor
        blank_.cells.fill(Cell{' ', 7, static_cast<std::uint8_t>(bg)});
        render_rows(screen, blank_.cells.data(), erased_state, erased_);
        if (erased_.size() < plain_.size()) {
            out += erased_;
            term_ = erased_state;
        } else {
            out += plain_;
            term_ = plain_state;
        }
    } else {
        render_rows(screen, have, term_, out);
    }
    front_.cells = screen.cells;
    valid_ = true;
    const int visible = screen.cursor_visible ? 1 : 0;
    if (visible) {
        const int col = screen.cursor_col > kCols ? kCols : screen.cursor_col;
        move_to(term_, screen.cursor_row, col, out);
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
