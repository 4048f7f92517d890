// Bytes the terminal receives for four updates of the start program, each
// beside the least number of bytes that make the same change (goal: at most
// 1.15 x the least):
//   first title frame, one Down in the main menu, NEUES SPIEL to its first
//   question, one letter typed into a name field.
//
//   build/bench/zb_bytes_bench
//
// The screens come from the real start program on a scripted terminal; our
// bytes from the renderer drawing every frame in turn, as the terminal
// would. The least is searched here from the two screens alone, without the
// renderer: an exact search over every way of drawing the rows top to
// bottom, each left to right, with the commands an 80 x 25 terminal with
// autowrap off understands:
//   glyph bytes (UTF-8), SGR with only the attributes that change or a reset
//   and the full pair, cursor moves (CUP, CHA, VPA, CUF, CUB, CUD, CUU, BS,
//   CR, CR LF), erasing characters (ECH), to the end of the line (EL), from
//   the cursor to the end of the display and the whole display (ED, in any
//   background), showing and hiding the cursor.
// What the terminal has before an update: the earlier screen, the cursor
// where that screen shows it (unknown when hidden), the colours unknown; for
// the first frame nothing at all. With ZB_DUMP=1 each frame's bytes go to
// standard error.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/start_frames.h"
#include "toolkit/cp437.h"
#include "toolkit/renderer.h"

namespace {

using zb::Cell;
using zb::Screen;
constexpr int kRows = zb::kRows, kCols = zb::kCols;
constexpr int kInf = INT_MAX / 4;

// ---- the least bytes --------------------------------------------------------

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

bool blank(const Cell& c) { return zb::cp437_to_unicode(c.ch) == U' '; }
bool looks_same(const Cell& a, const Cell& b) {
    if (a.bg != b.bg || blank(a) != blank(b) || (a.fg >= 16) != (b.fg >= 16)) return false;
    return blank(a) || (a.ch == b.ch && a.fg == b.fg);
}
int glyph_len(const Cell& c) {
    std::string s;
    zb::append_utf8(s, zb::cp437_to_unicode(c.ch));
    return static_cast<int>(s.size());
}

// The terminal's colours: foreground colour 0..15 (-1: unknown, or its own
// default after a reset), blinking (-1 unknown, 0, 1), background 0..7 (-1
// unknown).
struct Ink {
    int fg = -1, blink = -1, bg = -1;
    bool operator==(const Ink&) const = default;
};
// What a cell needs: its foreground colour (-1: any, the cell is blank; a
// space shows no foreground but does show blinking, as a bright background
// on some terminals), its blinking and its background.
struct Need {
    int fg, blink, bg;
};
Need need_of(const Cell& c) { return {blank(c) ? -1 : c.fg % 16, c.fg >= 16 ? 1 : 0, c.bg}; }
// An erase leaves blank, steady cells of the current background.
bool erasable(const Cell& c) { return blank(c) && c.fg < 16; }

int fg_code_len(int) { return 2; }  // 30..37 and 90..97
int bg_code_len(int) { return 2; }  // 40..47

// The two ways to the colours a cell needs: sending only what differs, or a
// reset (an empty first parameter) and what is needed. Each gives its bytes
// and the colours after it; a way of 0 bytes means nothing to send.
struct Way {
    int bytes;
    Ink after;
};
int sgr_ways(const Ink& from, const Need& n, Way ways[2]) {
    const bool fg_change = n.fg >= 0 && n.fg != from.fg;
    const bool blink_change = n.blink != from.blink;
    const bool bg_change = n.bg != from.bg;
    if (!fg_change && !blink_change && !bg_change) {
        ways[0] = {0, from};
        return 1;
    }
    int params = 0, len = 0;
    auto add = [&](int l) { len += (params++ ? 1 : 0) + l; };
    if (blink_change) add(n.blink ? 1 : 2);
    if (fg_change) add(fg_code_len(n.fg));
    if (bg_change) add(bg_code_len(n.bg));
    ways[0] = {3 + len, Ink{n.fg >= 0 ? n.fg : from.fg, n.blink, n.bg}};
    const int reset = 3 + (n.blink ? 2 : 0) + (n.fg >= 0 ? 1 + fg_code_len(n.fg) : 0) + 1 + bg_code_len(n.bg);
    ways[1] = {reset, Ink{n.fg, n.blink, n.bg}};
    return 2;
}

// Bytes of the cheapest move from (r0, c0) to (r, c); r0 or c0 of 0 when
// unknown.
int move_len(int r0, int c0, int r, int c) {
    if (r0 == r && c0 == c) return 0;
    int best = 3 + (r == 1 && c == 1 ? 0 : digits(r) + (c == 1 ? 0 : 1 + digits(c)));  // CUP
    if (r0 == r) {
        best = std::min(best, 3 + (c == 1 ? 0 : digits(c)));  // CHA
        if (c == 1) best = std::min(best, 1);                  // CR
        if (c0 > 0 && c > c0) best = std::min(best, 3 + (c - c0 == 1 ? 0 : digits(c - c0)));  // CUF
        if (c0 > 0 && c < c0) best = std::min({best, c0 - c, 3 + (c0 - c == 1 ? 0 : digits(c0 - c))});  // BS, CUB
    } else if (r0 > 0) {
        if (c == 1 && r == r0 + 1) best = std::min(best, 2);  // CR LF
        if (c0 == c) {
            best = std::min(best, 3 + (r == 1 ? 0 : digits(r)));                               // VPA
            best = std::min(best, 3 + (std::abs(r - r0) == 1 ? 0 : digits(std::abs(r - r0))));  // CUD, CUU
        }
    }
    return best;
}

// The colours a terminal has after `out`, from the SGR sequences in it. The
// terminal numbers its eight colours black, red, green, brown, blue,
// magenta, cyan, grey; the game numbers them black, blue, green, cyan, red,
// magenta, brown, grey.
void follow_colours(const std::string& out, Ink& ink) {
    constexpr int kGame[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t j = i + 2;
        while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
        if (j >= out.size() || out[j] != 'm') continue;
        std::string params = out.substr(i + 2, j - i - 2) + ";";
        int n = 0;
        for (char ch : params) {
            if (ch != ';') {
                n = n * 10 + (ch - '0');
                continue;
            }
            if (n == 0) ink = Ink{-1, 0, -1};
            else if (n == 5) ink.blink = 1;
            else if (n == 25) ink.blink = 0;
            else if (n >= 30 && n <= 37) ink.fg = kGame[n - 30];
            else if (n >= 90 && n <= 97) ink.fg = 8 + kGame[n - 90];
            else if (n >= 40 && n <= 47) ink.bg = kGame[n - 40];
            n = 0;
        }
    }
}

// The least bytes that take a terminal showing `from` (nullptr: unknown) in
// colours `ink` to showing `to`.
int least_bytes(const Screen* from, const Ink& ink, const Screen& to) {
    // Every colour state a way of drawing can reach: the start, and the
    // foregrounds and backgrounds of the new screen, steady or blinking.
    std::vector<int> fgs = {-1, ink.fg}, bgs = {-1, ink.bg};
    for (const Cell& c : to.cells) {
        if (!blank(c)) fgs.push_back(c.fg % 16);
        bgs.push_back(c.bg);
    }
    for (int b = 0; b < 8; ++b) bgs.push_back(b);  // an erase of the display may use any
    std::sort(fgs.begin(), fgs.end());
    fgs.erase(std::unique(fgs.begin(), fgs.end()), fgs.end());
    std::sort(bgs.begin(), bgs.end());
    bgs.erase(std::unique(bgs.begin(), bgs.end()), bgs.end());
    const int nf = static_cast<int>(fgs.size()), nb = static_cast<int>(bgs.size());
    auto index = [&](const Ink& k) {
        const int fi = static_cast<int>(std::lower_bound(fgs.begin(), fgs.end(), k.fg) - fgs.begin());
        const int bi = static_cast<int>(std::lower_bound(bgs.begin(), bgs.end(), k.bg) - bgs.begin());
        return (fi * 3 + (k.blink + 1)) * nb + bi;
    };
    auto ink_of = [&](int s) {
        return Ink{fgs[static_cast<std::size_t>(s / nb / 3)], s / nb % 3 - 1, bgs[static_cast<std::size_t>(s % nb)]};
    };
    const int S = nf * 3 * nb;
    // cursor column p: 0 = not in this row (or unknown), 1..80, 81 = in this
    // row at an unknown column (after writing the last column).
    constexpr int P = kCols + 2;
    int best_total = kInf;
    for (int ed = -1; ed < 8; ++ed) {
        Screen shown;
        const Screen* have = from;
        // state before row 1: cost[s][p], with the cursor in row `cur_row`
        std::vector<int> cost(static_cast<std::size_t>(S * P), kInf);
        int cur_row = 0;
        std::vector<std::pair<int, Ink>> starts = {{0, ink}};
        if (ed >= 0) {
            shown.cells.fill(Cell{' ', 7, static_cast<std::uint8_t>(ed)});
            have = &shown;
            Way ways[2];
            const int n = sgr_ways(ink, Need{-1, 0, ed}, ways);
            starts.clear();
            for (int w = 0; w < n; ++w) starts.push_back({ways[w].bytes + 4, ways[w].after});
        } else if (from && from->cursor_visible) {
            cur_row = from->cursor_row;
        }
        const int cur_col = (ed < 0 && from && from->cursor_visible) ? std::min(from->cursor_col, kCols) : 0;
        const bool was_visible = ed < 0 && from ? from->cursor_visible : false;
        const int toggle = !from || to.cursor_visible != was_visible ? 6 : 0;
        // What it costs to end with the cursor at column p of `row`.
        auto finish = [&](int base, int row, int p) {
            if (!to.cursor_visible) return base + toggle;
            return base + toggle + move_len(row, p == kCols + 1 ? 0 : p, to.cursor_row, std::min(to.cursor_col, kCols));
        };
        // Erasing to the end of the display ends a frame early: from the cell
        // where the blank run of one background that ends the screen begins.
        int below = kRows * kCols;
        while (below > 0 && erasable(to.cells[static_cast<std::size_t>(below - 1)]) &&
               to.cells[static_cast<std::size_t>(below - 1)].bg == to.cells[kRows * kCols - 1].bg)
            --below;
        int best_early = kInf;
        for (const auto& [bytes, k] : starts) {
            int& c0 = cost[static_cast<std::size_t>(index(k) * P + cur_col)];
            c0 = std::min(c0, bytes);
        }
        for (int r = 1; r <= kRows; ++r) {
            const Cell* want = to.cells.data() + (r - 1) * kCols;
            const Cell* old = have ? have->cells.data() + (r - 1) * kCols : nullptr;
            bool changed[kCols + 2] = {};
            bool any = false;
            for (int c = 1; c <= kCols; ++c) any |= changed[c] = !old || !looks_same(old[c - 1], want[c - 1]);
            if (!any) continue;
            // Entering the row: entry[s][c] = cheapest way to stand at (r, c)
            // in colour state s from the states before the row.
            std::vector<int> entry(static_cast<std::size_t>(S * P), kInf);
            for (int s = 0; s < S; ++s)
                for (int p = 0; p < P; ++p) {
                    const int base = cost[static_cast<std::size_t>(s * P + p)];
                    if (base >= kInf) continue;
                    const int c0 = p == kCols + 1 ? 0 : p;
                    for (int c = 1; c <= kCols; ++c) {
                        const int m = base + move_len(cur_row, c0, r, c);
                        int& e = entry[static_cast<std::size_t>(s * P + c)];
                        e = std::min(e, m);
                    }
                }
            // For each column: whether a blank run of its background reaches
            // the line's end, and where an erase of characters from it may
            // stop (the last changed cell of the run, or of its first
            // changed stretch).
            bool to_end[kCols + 2] = {};
            int run_end[kCols + 2] = {}, stretch_end[kCols + 2] = {};
            for (int c = kCols; c >= 1; --c) {
                const Cell& w = want[c - 1];
                if (!erasable(w)) continue;
                const bool joins = c < kCols && erasable(want[c]) && want[c].bg == w.bg;
                to_end[c] = c == kCols || (joins && to_end[c + 1]);
                run_end[c] = changed[c] ? c : 0;
                if (joins && run_end[c + 1] > 0) run_end[c] = run_end[c + 1];
                stretch_end[c] = !changed[c] ? 0 : (joins && stretch_end[c + 1] > 0 ? stretch_end[c + 1] : c);
            }
            // dp[c][s][p]: cells before c done.
            std::vector<int> dp(static_cast<std::size_t>((kCols + 2) * S * P), kInf);
            auto at = [&](int c, int s, int p) -> int& { return dp[static_cast<std::size_t>((c * S + s) * P + p)]; };
            for (int s = 0; s < S; ++s) at(1, s, 0) = 0;
            std::vector<int> row_end(static_cast<std::size_t>(S * P), kInf);
            // The cost of standing at column c with colour s, from p.
            auto move_in = [&](int s, int p, int c) {
                if (p == 0) return entry[static_cast<std::size_t>(s * P + c)];
                return move_len(r, p == kCols + 1 ? 0 : p, r, c);
            };
            for (int c = 1; c <= kCols + 1; ++c) {
                for (int s = 0; s < S; ++s) {
                    for (int p = 0; p < P; ++p) {
                        const int here = at(c, s, p);
                        if (here >= kInf) continue;
                        if (c == kCols + 1) {
                            int& e = row_end[static_cast<std::size_t>(s * P + p)];
                            e = std::min(e, here);
                            continue;
                        }
                        const Cell& w = want[c - 1];
                        if (!changed[c]) {
                            int& n = at(c + 1, s, p);
                            n = std::min(n, here);
                        }
                        const int m = move_in(s, p, c);
                        if (m >= kInf) continue;
                        Way ways[2];
                        const int nw = sgr_ways(ink_of(s), need_of(w), ways);
                        for (int k = 0; k < nw; ++k) {  // write the glyph
                            int& n = at(c + 1, index(ways[k].after), c < kCols ? c + 1 : kCols + 1);
                            n = std::min(n, here + m + ways[k].bytes + glyph_len(w));
                        }
                        if (!erasable(w)) continue;
                        const int ne = sgr_ways(ink_of(s), Need{-1, 0, w.bg}, ways);
                        for (int k = 0; k < ne; ++k) {
                            const int ns = index(ways[k].after);
                            const int set = here + m + ways[k].bytes;
                            if ((r - 1) * kCols + (c - 1) >= below) best_early = std::min(best_early, finish(set + 3, r, c));
                            if (to_end[c]) {
                                int& e = row_end[static_cast<std::size_t>(ns * P + c)];
                                e = std::min(e, set + 3);
                            }
                            for (int last : {run_end[c], stretch_end[c]}) {
                                if (last < c + 1) continue;
                                int& e = at(last + 1, ns, c);
                                e = std::min(e, set + 3 + digits(last - c + 1));
                            }
                        }
                    }
                }
            }
            cost = row_end;
            cur_row = r;
        }
        // the cursor as the new screen wants it
        int total = best_early;
        for (int s = 0; s < S; ++s)
            for (int p = 0; p < P; ++p) {
                const int base = cost[static_cast<std::size_t>(s * P + p)];
                if (base < kInf) total = std::min(total, finish(base, cur_row, p));
            }
        best_total = std::min(best_total, total);
    }
    return best_total;
}

}  // namespace

int main() {
    const zb::bench::StartFrames term = zb::bench::start_program_frames();
    if (term.frame_at_key.size() < 7) {
        std::fprintf(stderr, "the start program took only %zu keys\n", term.frame_at_key.size());
        return 1;
    }
    // Our bytes for every frame, drawn in turn.
    zb::Renderer renderer;
    std::vector<std::size_t> bytes;
    std::vector<Ink> colours_after;  // the terminal's colours after each frame
    std::string out;
    Ink ink;
    for (const Screen& s : term.frames) {
        out.clear();
        renderer.render(s, out);
        bytes.push_back(out.size());
        if (std::getenv("ZB_DUMP")) { std::fwrite(out.data(), 1, out.size(), stderr); std::fputs("\n=====\n", stderr); }
        follow_colours(out, ink);
        colours_after.push_back(ink);
    }
    struct Update { const char* what; int from_key, to_key; };  // -1: nothing shown before
    const Update updates[] = {
        {"first title frame", -1, 0},
        {"one Down in the main menu", 1, 2},
        {"NEUES SPIEL, first question screen", 2, 3},
        {"one letter typed into the name field", 5, 6},
    };
    std::printf("%-40s %7s %7s %6s\n", "update", "ours", "least", "ratio");
    bool ok = true;
    for (const auto& u : updates) {
        const std::size_t to = term.frame_at_key[static_cast<std::size_t>(u.to_key)];
        const std::size_t from = u.from_key < 0 ? 0 : term.frame_at_key[static_cast<std::size_t>(u.from_key)];
        std::size_t ours = 0;
        for (std::size_t f = u.from_key < 0 ? 0 : from + 1; f <= to; ++f) ours += bytes[f];
        const Ink known = u.from_key < 0 ? Ink{} : colours_after[to - 1];
        const int least = least_bytes(u.from_key < 0 ? nullptr : &term.frames[from], known, term.frames[to]);
        const double ratio = static_cast<double>(ours) / least;
        ok &= ratio <= 1.15;
        std::printf("%-40s %7zu %7d %6.2f\n", u.what, ours, least, ratio);
    }
    std::printf("goal: at most 1.15 x the least on each: %s\n", ok ? "met" : "NOT met");

    // Beyond the four: screens like the game's (a cleared screen, framed
    // boxes, texts, a few colours), each changed into the next. A ratio a
    // little below 1 is the renderer knowing where it left a hidden cursor,
    // which the search does not assume.
    std::mt19937 rng(2027);
    Screen before;
    before.cells.fill(Cell{' ', 0, 7});
    zb::Renderer r;
    out.clear();
    r.render(before, out);
    Ink now;
    follow_colours(out, now);
    std::vector<double> ratios;
    for (int frame = 0; frame < 40; ++frame) {
        Screen s = before;
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        if (pick(4) == 0) s.cells.fill(Cell{' ', 0, static_cast<std::uint8_t>(pick(2) ? 7 : 0)});
        for (int box = pick(3); box >= 0; --box) {
            const int top = 1 + pick(15), left = 1 + pick(40), w = 2 + pick(35), h = pick(8);
            const std::uint8_t fg = static_cast<std::uint8_t>(pick(2) ? 7 : 14), bg = static_cast<std::uint8_t>(pick(2) ? 4 : 1);
            for (int row = top; row <= top + h + 1 && row <= kRows; ++row)
                for (int col = left; col <= left + w + 1 && col <= kCols; ++col) {
                    const bool edge = row == top || row == top + h + 1 || col == left || col == left + w + 1;
                    s.at(row, col) = Cell{static_cast<std::uint8_t>(edge ? 196 : ' '), fg, bg};
                }
            const int text_row = std::min(top + 1, kRows);
            for (int k = 0; k < w && left + 1 + k <= kCols; ++k)
                s.at(text_row, left + 1 + k).ch = static_cast<std::uint8_t>('A' + pick(26));
        }
        s.cursor_visible = pick(2) == 0;
        s.cursor_row = 1 + pick(kRows);
        s.cursor_col = 1 + pick(kCols);
        out.clear();
        r.render(s, out);
        const int least = least_bytes(&before, now, s);
        if (least > 0) ratios.push_back(static_cast<double>(out.size()) / least);
        follow_colours(out, now);
        before = s;
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty())
        std::printf("%zu game-like screens: ours / least from %.2f to %.2f, median %.2f\n", ratios.size(),
                    ratios.front(), ratios.back(), ratios[ratios.size() / 2]);
    return 0;
}
