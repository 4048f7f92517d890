#include "toolkit/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/cp437.h"

namespace zb {
namespace {

// The colours by name, once in the game's palette order and once as the
// terminal's SGR numbers name them, so that a colour swapped in the
// renderer's own table cannot pass.
const char* const kGameColour[8] = {"black", "blue", "green", "cyan", "red", "magenta", "brown", "grey"};
const char* sgr_colour_name(int code) {
    switch (code % 10) {
        case 0: return "black";
        case 1: return "red";
        case 2: return "green";
        case 3: return "brown";
        case 4: return "blue";
        case 5: return "magenta";
        case 6: return "cyan";
        case 7: return "grey";
        default: return "?";
    }
}

// A small terminal as the renderer expects it: cursor addressing (absolute,
// column only, forward, back, CR, LF, BS), SGR colours set one attribute at
// a time, the erase commands filling with the current background (as every
// modern terminal does), UTF-8 text, autowrap off.
struct FakeTerminal {
    struct Glyph {
        char32_t ch = U'?';
        int fg = -1, bg = -1;  // SGR numbers (30..37 / 90..97, 40..47); -1 never set
        bool blink = false;
        bool operator==(const Glyph&) const = default;
    };
    int rows, cols;
    std::vector<Glyph> grid;
    int row = 1, col = 1;
    int fg = 39, bg = 49;
    bool blink = false;
    bool cursor_visible = true;
    std::string problem;  // the first byte sequence it could not follow
    // Like a console whose light foregrounds are the normal colours shown
    // bold: 90..97 (and 1) switch the boldness on, and only a reset or 22
    // switch it off again, so 37 after 97 still shows white.
    bool sticky_bold = false;
    bool bold = false;
    // Like a terminal that erases in its default background, whatever
    // colour is set.
    bool erase_in_default = false;

    explicit FakeTerminal(int r = 25, int c = 80) : rows(r), cols(c), grid(static_cast<std::size_t>(r * c)) {}

    Glyph& at(int r, int c) { return grid[static_cast<std::size_t>((r - 1) * cols + (c - 1))]; }

    void complain(const std::string& what) {
        if (problem.empty()) problem = what;
    }

    void sgr(const std::vector<int>& ps) {
        for (int p : ps) {
            if (p == 0) { fg = 39; bg = 49; blink = false; bold = false; }
            else if (p == 1) bold = true;
            else if (p == 22) bold = false;
            else if (p == 5) blink = true;
            else if (p == 25) blink = false;
            else if (p >= 30 && p <= 37) fg = p;
            else if (p >= 90 && p <= 97) {
                fg = sticky_bold ? p - 60 : p;
                bold = true;
            }
            else if (p >= 40 && p <= 47) bg = p;
            else complain("SGR " + std::to_string(p));
        }
    }

    // The foreground a glyph written now shows.
    int shown_fg() const { return sticky_bold && bold && fg >= 30 && fg <= 37 ? fg + 60 : fg; }

    void erase(int r, int from, int to) {
        for (int c = from; c <= to && c <= cols; ++c)
            at(r, c) = Glyph{U' ', shown_fg(), erase_in_default ? 49 : bg, blink};
    }

    void feed(const std::string& out) {
        std::size_t i = 0;
        while (i < out.size()) {
            const auto b = static_cast<unsigned char>(out[i]);
            if (b == 0x1b) {
                if (i + 1 >= out.size() || out[i + 1] != '[') { complain("bare ESC"); return; }
                std::size_t j = i + 2;
                bool priv = j < out.size() && out[j] == '?';
                if (priv) ++j;
                std::vector<int> ps;
                int n = 0;
                bool any = false;
                while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) {
                    if (out[j] == ';') { ps.push_back(any ? n : 0); n = 0; any = false; }
                    else { n = n * 10 + (out[j] - '0'); any = true; }
                    ++j;
                }
                ps.push_back(any ? n : 0);
                if (j >= out.size()) { complain("cut sequence"); return; }
                const char fin = out[j];
                const int p1 = ps[0] == 0 ? 1 : ps[0];  // a missing or 0 count means 1
                if (priv && ps == std::vector<int>{25} && (fin == 'h' || fin == 'l')) cursor_visible = fin == 'h';
                else if (priv) complain("unknown private sequence");
                else if (fin == 'm') sgr(ps);
                else if (fin == 'H' && ps.size() <= 2) { row = p1; col = ps.size() == 2 && ps[1] ? ps[1] : 1; }
                else if (fin == 'G' && ps.size() == 1) col = p1;
                else if (fin == 'C' && ps.size() == 1) col = std::min(col + p1, cols);
                else if (fin == 'D' && ps.size() == 1) col = std::max(col - p1, 1);
                else if (fin == 'K' && ps == std::vector<int>{0}) erase(row, col, cols);
                else if (fin == 'X' && ps.size() == 1) erase(row, col, col + p1 - 1);
                else if (fin == 'J' && ps == std::vector<int>{2}) { for (int r = 1; r <= rows; ++r) erase(r, 1, cols); }
                else if (fin == 'J' && ps == std::vector<int>{0}) {
                    erase(row, col, cols);
                    for (int r = row + 1; r <= rows; ++r) erase(r, 1, cols);
                }
                else complain("unknown sequence " + out.substr(i + 1, j - i));
                i = j + 1;
                continue;
            }
            if (b == '\r') { col = 1; ++i; continue; }
            if (b == '\n') {
                if (row == rows) complain("line feed on the last row scrolls");
                else ++row;
                ++i;
                continue;
            }
            if (b == '\b') { if (col > 1) --col; ++i; continue; }
            std::size_t k = i;
            char32_t ch = 0;
            const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            ch = extra == 0 ? b : (b & (0x3F >> extra));
            for (int e = 1; e <= extra; ++e) ch = (ch << 6) | (static_cast<unsigned char>(out[k + e]) & 0x3F);
            i = k + extra + 1;
            if (ch < 32) { complain("control byte " + std::to_string(ch)); continue; }
            if (row < 1 || row > rows || col < 1 || col > cols) { complain("write off screen"); continue; }
            at(row, col) = Glyph{ch, shown_fg(), bg, blink};
            if (col < cols) ++col;  // autowrap off: the last column is overwritten
        }
    }

    // What a person sees in a cell: the glyph, the background and the
    // blinking (some terminals show it as a bright background), and the
    // foreground only where there is a glyph to see.
    std::string look(int r, int c) {
        const Glyph& g = at(r, c);
        std::string s = "'";
        append_utf8(s, g.ch);
        s += std::string("' on ") + (g.bg >= 40 && g.bg <= 47 ? sgr_colour_name(g.bg) : "none");
        if (g.ch != U' ') {
            s += std::string(" in ") + (g.fg >= 90 ? "light " : "") +
                 ((g.fg >= 30 && g.fg <= 37) || (g.fg >= 90 && g.fg <= 97) ? sgr_colour_name(g.fg) : "none");
        }
        if (g.blink) s += " blinking";
        return s;
    }
};

// The same description for a cell of the game's screen.
std::string look(const Cell& c) {
    const char32_t ch = cp437_to_unicode(c.ch);
    std::string s = "'";
    append_utf8(s, ch);
    s += std::string("' on ") + kGameColour[c.bg % 8];
    if (ch != U' ') s += std::string(" in ") + (c.fg % 16 >= 8 ? "light " : "") + kGameColour[c.fg % 8];
    if (c.fg >= 16) s += " blinking";
    return s;
}

// Checks that the terminal shows `s` cell for cell (at the given origin).
void expect_shows(FakeTerminal& t, const Screen& s, int row_off = 0, int col_off = 0) {
    ASSERT_EQ(t.problem, "");
    int wrong = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            if (t.look(r + row_off, c + col_off) != look(s.at(r, c)) && ++wrong <= 5)
                ADD_FAILURE() << "cell (" << r << ", " << c << ") shows " << t.look(r + row_off, c + col_off)
                              << ", not " << look(s.at(r, c));
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(t.cursor_visible, s.cursor_visible);
    if (s.cursor_visible) {
        EXPECT_EQ(t.row, s.cursor_row + row_off);
        EXPECT_EQ(t.col, std::min(s.cursor_col, kCols) + col_off);
    }
}

std::size_t count(const std::string& hay, const std::string& needle) {
    std::size_t n = 0;
    for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

TEST(Renderer, GameColoursMapToTerminalColours) {
    const char* fg_codes[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                                "90", "94", "92", "96", "91", "95", "93", "97"};
    const char* bg_codes[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};
    for (int fg = 0; fg < 32; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const std::string want = std::string(fg >= 16 ? "5;" : "") + fg_codes[fg % 16] + ";" + bg_codes[bg];
            EXPECT_EQ(sgr_params(fg, bg), want) << fg << "," << bg;
        }
    EXPECT_EQ(sgr_params(7, 4), "37;41");
    EXPECT_EQ(sgr_params(0, 7), "30;47");
    EXPECT_EQ(sgr_params(30, 1), "5;93;44");
}

TEST(Renderer, FirstFrameDrawsEverythingThenAnUnchangedFrameWritesNothing) {
    Screen s;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            s.at(r, c) = Cell{static_cast<std::uint8_t>((r * 80 + c) % 256), static_cast<std::uint8_t>((r + c) % 32),
                              static_cast<std::uint8_t>(r % 8)};
    for (bool cursor : {false, true}) {
        SCOPED_TRACE(cursor ? "cursor shown" : "cursor hidden");
        s.cursor_visible = cursor;
        s.cursor_row = 12;
        s.cursor_col = 40;
        Renderer rd;
        FakeTerminal t;
        std::string out;
        rd.render(s, out);
        t.feed(out);
        expect_shows(t, s);
        std::string again;
        rd.render(s, again);
        EXPECT_EQ(again.size(), 0u) << again;
    }
}

// Whatever attributes the terminal was left with, the first frame shows the
// screen: with nothing known it starts from a reset, also where the
// attributes alone would be shorter (a blinking first cell).
TEST(Renderer, FirstFrameOwesNothingToAttributesLeftOn) {
    const char* const leftovers[] = {"", "\x1b[1m", "\x1b[97m", "\x1b[5m", "\x1b[1;5;93;44m"};
    for (const char* left : leftovers) {
        SCOPED_TRACE("left on: " + testing::PrintToString(std::string(left)));
        Screen s;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) s.at(r, c) = Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), 20, 0};
        s.at(25, 80) = Cell{'z', 7, 0};
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal console;
        console.sticky_bold = true;
        console.feed(left);
        console.feed(out);
        expect_shows(console, s);
    }
}

TEST(Renderer, SameColourAndNeighbouringCellsNeedNoRepeats) {
    Screen s;  // all blank, grey on black
    Renderer rd;
    std::string out;
    rd.render(s, out);
    // A blank screen is one background (after a reset, which also makes
    // sure nothing blinks) and one erase of the display.
    EXPECT_EQ(out, "\x1b[;40m\x1b[2J\x1b[?25l");

    const std::string word = "HALLO";
    for (std::size_t i = 0; i < word.size(); ++i) s.at(5, 10 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(word[i]);
    out.clear();
    rd.render(s, out);
    // The foreground was never set (blank cells need none): grey, then the
    // word in one piece.
    EXPECT_EQ(out, "\x1b[5;10H\x1b[37mHALLO");

    // Two colours side by side: one move, two colour changes of both parts
    // (from yellow to grey through a reset, which also ends the bold some
    // consoles tie to the light colours).
    s.at(7, 1) = Cell{'A', 14, 1};
    s.at(7, 2) = Cell{'B', 7, 4};
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[7H\x1b[93;44mA\x1b[;37;41mB");

    // Two changes far apart: two moves, no colour change.
    s.at(2, 3) = Cell{'x', 7, 4};
    s.at(20, 70) = Cell{'y', 7, 4};
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[2;3Hx\x1b[20;70Hy");
}

// Each colour change sends only what differs, spelt out here as the
// terminal numbers its colours: 30 + (black, red, green, brown, blue,
// magenta, cyan, grey) for the foreground, 90 + the same for the light
// ones, 40 + the same for the background, 5 blinking, 25 steady.
TEST(Renderer, ColourChangesSendOnlyWhatDiffers) {
    struct Case { Cell from, to; const char* sgr; };
    const Case cases[] = {
        {{'a', 7, 4}, {'b', 14, 4}, "\x1b[93m"},          // grey -> yellow, red background stays
        {{'a', 7, 4}, {'b', 7, 1}, "\x1b[44m"},           // background red -> blue
        {{'a', 7, 4}, {'b', 0, 7}, "\x1b[30;47m"},        // both
        {{'a', 7, 4}, {'b', 23, 4}, "\x1b[5m"},           // grey -> blinking grey
        {{'a', 20, 0}, {'b', 4, 0}, "\x1b[25m"},          // blinking red -> red
        {{'a', 20, 0}, {'b', 12, 0}, "\x1b[25;91m"},      // blinking red -> light red
        {{'a', 1, 3}, {'b', 6, 5}, "\x1b[33;45m"},        // blue on cyan -> brown on magenta
        {{'a', 2, 6}, {'b', 9, 2}, "\x1b[94;42m"},        // green on brown -> light blue on green
        {{'a', 3, 0}, {'b', 8, 0}, "\x1b[90m"},           // cyan -> dark grey
        {{'a', 15, 0}, {'b', 13, 0}, "\x1b[95m"},         // white -> light magenta
        {{'a', 15, 0}, {'b', 11, 0}, "\x1b[96m"},         // white -> light cyan
        {{'a', 15, 0}, {'b', 10, 0}, "\x1b[92m"},         // white -> light green
        {{'a', 14, 0}, {'b', 15, 0}, "\x1b[97m"},         // yellow -> white
        {{'a', 7, 0}, {'b', 31, 7}, "\x1b[5;97;47m"},     // grey on black -> blinking white on grey
        {{'a', 31, 7}, {'b', 5, 3}, "\x1b[;35;46m"},      // a reset (empty first parameter) is shorter than 25;35;46
        // From a light foreground to a normal one the boldness some
        // terminals tie to the light colours goes too (22): 37 alone would
        // leave white there.
        {{'a', 15, 4}, {'b', 7, 4}, "\x1b[22;37m"},       // white -> grey
        {{'a', 12, 0}, {'b', 4, 0}, "\x1b[22;31m"},       // light red -> red
        {{'a', 28, 0}, {'b', 20, 0}, "\x1b[22;31m"},      // blinking light red -> blinking red
        {{'a', 8, 1}, {'b', 0, 1}, "\x1b[22;30m"},        // dark grey -> black
        {{'a', 9, 2}, {'b', 1, 4}, "\x1b[;34;41m"},       // both change: the reset is as short and clears it too
        {{'a', 7, 0}, {'b', 8, 0}, "\x1b[90m"},           // normal -> light needs nothing more
        {{'a', 7, 4}, {' ', 14, 4}, ""},                  // a blank cell needs no foreground ...
        {{'a', 7, 4}, {' ', 14, 6}, "\x1b[43m"},          // ... only its background
        {{'a', 20, 4}, {' ', 7, 4}, "\x1b[25m"},          // ... and its blinking, which some terminals
        {{'a', 7, 4}, {' ', 23, 4}, "\x1b[5m"},           //     show as a bright background
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(look(c.from) + " -> " + look(c.to));
        Screen s;
        s.at(10, 10) = c.from;  // the last cell written: the cursor stands at (10, 11)
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal t, console;
        console.sticky_bold = true;
        t.feed(out);
        console.feed(out);
        s.at(10, 11) = c.to;
        out.clear();
        rd.render(s, out);
        EXPECT_EQ(out, std::string(c.sgr) + static_cast<char>(c.to.ch));
        t.feed(out);
        expect_shows(t, s);
        console.feed(out);
        expect_shows(console, s);
    }
}

// A blank cell whose foreground alone changes looks the same: nothing to send.
TEST(Renderer, BlankCellsChangingOnlyTheirForegroundSendNothing) {
    Screen s;
    s.cells.fill(Cell{' ', 7, 4});
    Renderer rd;
    std::string out;
    rd.render(s, out);
    for (auto& cell : s.cells) cell.fg = 14;
    s.at(3, 3).ch = 0;  // byte 0 shows as a space too
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "");
}

TEST(Renderer, OneChangedCellCostsAtMost32Bytes) {
    struct Case { int row, col; Cell cell; bool cursor; };
    const Case cases[] = {
        {1, 1, {'A', 7, 0}, false},
        {25, 80, {219, 31, 7}, false},   // blinking white block, last cell
        {25, 80, {219, 31, 7}, true},    // ... and the cursor goes back
        {12, 40, {196, 15, 4}, true},
        {24, 79, {2, 28, 6}, true},
        {10, 10, {225, 0, 7}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        Screen s;
        s.cursor_visible = c.cursor;
        s.cursor_row = 1;
        s.cursor_col = 80;
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal t;
        t.feed(out);
        s.at(c.row, c.col) = c.cell;
        out.clear();
        rd.render(s, out);
        EXPECT_LE(out.size(), 32u) << out;
        t.feed(out);
        expect_shows(t, s);
    }
}

TEST(Renderer, GlyphsAreTheCodePagePicturesInUnicode) {
    struct Case { std::uint8_t byte; const char* utf8; };
    const Case cases[] = {
        {1, "☺"}, {2, "☻"}, {3, "♥"}, {24, "↑"}, {25, "↓"}, {26, "→"}, {27, "←"}, {127, "⌂"},
        {176, "░"}, {219, "█"}, {179, "│"}, {196, "─"}, {218, "┌"}, {191, "┐"}, {192, "└"},
        {217, "┘"}, {193, "┴"}, {194, "┬"}, {132, "ä"}, {148, "ö"}, {129, "ü"}, {142, "Ä"},
        {153, "Ö"}, {154, "Ü"}, {225, "ß"}, {248, "°"}, {0, " "},
    };
    Screen s;
    Renderer rd;
    std::string out;
    rd.render(s, out);
    for (const auto& c : cases) {
        s.at(3, 3).ch = 'x';  // something else first, so the glyph is a real change
        out.clear();
        rd.render(s, out);
        s.at(3, 3).ch = c.byte;
        out.clear();
        rd.render(s, out);
        // one step back over the 'x' just written, then the glyph
        EXPECT_EQ(out, std::string("\b") + c.utf8) << int{c.byte};
    }
}

TEST(Renderer, CursorIsPlacedShownAndHiddenOnlyWhenItChanges) {
    Screen s;
    Renderer rd;
    std::string out;
    rd.render(s, out);
    EXPECT_EQ(count(out, "\x1b[?25l"), 1u);

    s.cursor_visible = true;
    s.cursor_row = 9;
    s.cursor_col = 33;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[9;33H\x1b[?25h");

    s.cursor_col = 34;  // one column on: the short relative move
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[C");

    // Writing the cell under the cursor needs no move there, but the
    // cursor has to come back afterwards.
    s.at(9, 34).ch = 'a';
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[37ma\b");

    // Past the end of a full line the cursor stands on column 80.
    s.cursor_col = 81;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[80G");

    s.cursor_visible = false;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[?25l");
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "");
}

// Cursor moves: the shortest of the absolute, column-only, relative and
// line-start forms, each spelt out.
TEST(Renderer, CursorMovesTakeTheShortestForm) {
    struct Case { int from_row, from_col, to_row, to_col; const char* move; };
    const Case cases[] = {
        {5, 10, 5, 11, ""},             // the cursor is already there after the glyph
        {5, 10, 5, 13, "\x1b[2C"},      // forward on the same row
        {5, 10, 5, 9, "\b\b"},          // back over the glyph and one more: two steps
        {5, 10, 5, 1, "\r"},            // column 1 of the same row
        {5, 10, 6, 1, "\r\n"},          // column 1 of the next row
        {5, 10, 7, 1, "\x1b[7H"},       // further down
        {5, 10, 1, 1, "\x1b[H"},        // home
        {5, 10, 20, 40, "\x1b[20;40H"},
        {5, 70, 5, 20, "\x1b[20G"},     // far back on the same row: column only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to_row) + "," + std::to_string(c.to_col));
        Screen s;
        s.cells.fill(Cell{' ', 7, 0});
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal t;
        t.feed(out);
        s.at(c.from_row, c.from_col) = Cell{'a', 7, 0};
        out.clear();
        rd.render(s, out);  // sets the foreground too
        t.feed(out);
        s.at(c.to_row, c.to_col) = Cell{'b', 7, 0};
        out.clear();
        rd.render(s, out);
        EXPECT_EQ(out, std::string(c.move) + "b");
        t.feed(out);
        expect_shows(t, s);
    }
}

TEST(Renderer, ALargerTerminalShowsTheScreenCentredAndItsMarginsUntouched) {
    Screen s;
    s.cells.fill(Cell{' ', 0, 7});
    s.at(1, 1) = Cell{'Z', 14, 1};
    s.at(25, 80) = Cell{'E', 7, 4};
    for (int c = 5; c <= 80; ++c) s.at(12, c) = Cell{' ', 7, 4};  // a blank run to the line's end
    Renderer rd;
    std::string out;
    rd.render(s, out);

    rd.set_terminal_size(31, 100);  // the terminal grew: the screen is centred
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out.rfind("\x1b[4;11H", 0), 0u) << "first cell at the offset";
    // Erasing the display or to the line's end would paint the margins.
    EXPECT_EQ(count(out, "\x1b[2J"), 0u);
    EXPECT_EQ(count(out, "\x1b[K"), 0u);
    FakeTerminal big(31, 100);
    big.feed(out);
    expect_shows(big, s, 3, 10);
    for (int r = 1; r <= 31; ++r) {
        for (int c = 1; c <= 100; ++c) {
            if (r <= 3 || r > 28 || c <= 10 || c > 90) {
                ASSERT_EQ(big.at(r, c).ch, U'?') << "margin cell (" << r << ", " << c << ") was written";
            }
        }
    }

    rd.set_terminal_size(31, 100);  // the same size again changes nothing
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "");

    rd.invalidate();
    out.clear();
    rd.render(s, out);
    FakeTerminal fresh(31, 100);
    fresh.feed(out);
    expect_shows(fresh, s, 3, 10);

    // Back to exactly 80 x 25: drawn in full at the top left.
    rd.set_terminal_size(25, 80);
    out.clear();
    rd.render(s, out);
    FakeTerminal exact;
    exact.feed(out);
    expect_shows(exact, s);
}

// Frames where erasing wins, with the bytes spelt out: the erase always
// comes after the background it must fill with.
TEST(Renderer, ErasingClearsBlankRunsInTheirBackground) {
    Screen text;  // a screen full of text, grey on black
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) text.at(r, c) = Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), 7, 0};
    struct Blanked { const char* what; int row, from, to, bg; const char* out; };
    const Blanked cases[] = {
        {"a line blanked in red", 12, 1, 80, 4, "\x1b[12H\x1b[41m\x1b[K"},
        {"the end of a line blanked in blue", 3, 60, 80, 1, "\x1b[3;60H\x1b[44m\x1b[K"},
        {"thirty cells inside a line blanked in green", 7, 11, 40, 2, "\x1b[7;11H\x1b[42m\x1b[30X"},
        {"five cells: erasing them (4 bytes) beats five spaces", 7, 11, 15, 6,
         "\x1b[7;11H\x1b[43m\x1b[5X"},
        {"four cells are written as spaces", 7, 11, 14, 6, "\x1b[7;11H\x1b[43m    "},
        {"three at the line's end are written too", 9, 78, 80, 5, "\x1b[9;78H\x1b[45m   "},
        {"four at the line's end are erased", 9, 77, 80, 5, "\x1b[9;77H\x1b[45m\x1b[K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s = text;
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal t;
        t.feed(out);
        for (int col = c.from; col <= c.to; ++col) s.at(c.row, col) = Cell{' ', 7, static_cast<std::uint8_t>(c.bg)};
        out.clear();
        rd.render(s, out);
        EXPECT_EQ(out, c.out);
        t.feed(out);
        expect_shows(t, s);
    }
    {
        SCOPED_TRACE("a cleared grey screen with two boxes");
        Screen s;
        s.cells.fill(Cell{' ', 0, 7});
        for (int c = 20; c <= 61; ++c) s.at(5, c) = s.at(20, c) = Cell{196, 7, 4};
        for (int r = 6; r <= 19; ++r) {
            s.at(r, 20) = s.at(r, 61) = Cell{179, 7, 4};
            for (int c = 21; c <= 60; ++c) s.at(r, c) = Cell{' ', 7, 4};
        }
        for (int c = 3; c <= 12; ++c) s.at(23, c) = Cell{'#', 14, 1};
        Renderer rd;
        std::string out;
        rd.render(text, out);
        FakeTerminal t;
        t.feed(out);
        out.clear();
        rd.render(s, out);
        EXPECT_EQ(out.rfind("\x1b[47m\x1b[2J", 0), 0u) << "grey background, then the display erased";
        // Far below writing the 1736 blank grey cells one by one.
        EXPECT_LT(out.size(), 1000u);
        t.feed(out);
        expect_shows(t, s);
    }
}

// The rest of the screen blanked in one colour is one erase to the end of
// the display; in a larger terminal that would paint the margins, so there
// the rows are cleared one by one.
TEST(Renderer, TheRestOfTheScreenBlankedIsOneErase) {
    Screen text;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) text.at(r, c) = Cell{static_cast<std::uint8_t>('a' + (r * c) % 26), 7, 0};
    Screen s = text;
    for (int i = (20 - 1) * kCols + (5 - 1); i < kRows * kCols; ++i) s.cells[static_cast<std::size_t>(i)] = Cell{' ', 7, 1};
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "terminal of 27 x 82" : "terminal of 25 x 80");
        Renderer rd;
        FakeTerminal t(larger ? 27 : 25, larger ? 82 : 80);
        if (larger) rd.set_terminal_size(27, 82);
        std::string out;
        rd.render(text, out);
        t.feed(out);
        out.clear();
        rd.render(s, out);
        if (larger) {
            EXPECT_EQ(count(out, "\x1b[J"), 0u);
        } else {
            EXPECT_EQ(out, "\x1b[20;5H\x1b[44m\x1b[J");
        }
        t.feed(out);
        expect_shows(t, s, larger ? 1 : 0, larger ? 1 : 0);
        if (larger) {
            EXPECT_EQ(t.at(27, 82).ch, U'?') << "the margin was erased";
        }
    }
}

TEST(Renderer, AShortUnchangedGapIsWrittenAgainRatherThanMovedOver) {
    struct Case { int gap; const char* out; };
    const Case cases[] = {
        {1, "\x1b[5;10Hx-y"},            // one cell: 1 byte beats the 3-byte move ESC [ C
        {3, "\x1b[5;10Hx---y"},          // three cells: 3 bytes beat ESC [ 3 C
        {4, "\x1b[5;10Hx\x1b[4Cy"},      // four: a tie, the move is taken
        {9, "\x1b[5;10Hx\x1b[9Cy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Screen s;
        for (int col = 1; col <= kCols; ++col) s.at(5, col) = Cell{'-', 7, 0};
        s.at(9, 1) = Cell{'#', 7, 0};  // written last: the cursor leaves row 5
        Renderer rd;
        std::string out;
        rd.render(s, out);
        FakeTerminal t;
        t.feed(out);
        s.at(5, 10).ch = 'x';
        s.at(5, 11 + c.gap).ch = 'y';
        out.clear();
        rd.render(s, out);
        EXPECT_EQ(out, c.out);
        t.feed(out);
        expect_shows(t, s);
    }
}

// Many frames of random changes: after each one the terminal shows exactly
// the screen, whatever the renderer chose to skip or erase. Changes come as
// runs of one cell value, often blank, so that every way of drawing is
// taken; a terminal larger than the screen is followed as well.
TEST(Renderer, TerminalFollowsEveryFrameOfRandomChanges) {
    struct Kind { const char* what; bool larger, sticky_bold, erase_in_default; };
    const Kind kinds[] = {
        {"terminal of 80 x 25", false, false, false},
        {"terminal of 30 x 90", true, false, false},
        {"console whose light colours are bold", false, true, false},
        {"terminal that erases in its default background", false, false, true},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const bool larger = kind.larger;
        std::mt19937 rng(4711);
        Screen s;
        Renderer rd;
        FakeTerminal t(larger ? 30 : 25, larger ? 90 : 80);
        t.sticky_bold = kind.sticky_bold;
        t.erase_in_default = kind.erase_in_default;
        rd.set_background_erase(!kind.erase_in_default);
        if (larger) rd.set_terminal_size(30, 90);
        const int row_off = larger ? 2 : 0, col_off = larger ? 5 : 0;
        for (int frame = 0; frame < 300; ++frame) {
            if (frame % 50 == 49) s.cells.fill(Cell{' ', static_cast<std::uint8_t>(rng() % 32),
                                                    static_cast<std::uint8_t>(rng() % 8)});
            const int changes = static_cast<int>(rng() % 60);
            for (int i = 0; i < changes; ++i) {
                const int r = static_cast<int>(rng() % kRows) + 1;
                const int c = static_cast<int>(rng() % kCols) + 1;
                const int len = static_cast<int>(rng() % 3 == 0 ? rng() % 80 : rng() % 12) + 1;
                const std::uint8_t ch = rng() % 2 ? ' ' : static_cast<std::uint8_t>(rng() % 256);
                const Cell cell{ch, static_cast<std::uint8_t>(rng() % 32), static_cast<std::uint8_t>(rng() % 8)};
                for (int k = 0; k < len && c + k <= kCols; ++k) s.at(r, c + k) = cell;
            }
            s.cursor_visible = rng() % 2 == 0;
            s.cursor_row = static_cast<int>(rng() % kRows) + 1;
            s.cursor_col = static_cast<int>(rng() % (kCols + 1)) + 1;
            std::string out;
            rd.render(s, out);
            t.feed(out);
            SCOPED_TRACE("frame " + std::to_string(frame));
            expect_shows(t, s, row_off, col_off);
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace zb
