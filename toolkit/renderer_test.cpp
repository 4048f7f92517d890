#include "toolkit/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/cp437.h"

namespace zb {
namespace {

// The terminal's SGR colour number for each game colour 0..7 (black, blue,
// green, cyan, red, magenta, brown, grey).
constexpr int kTermColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A small terminal as the renderer expects it: cursor addressing, SGR
// colours, UTF-8 text, autowrap off.
struct FakeTerminal {
    struct Glyph {
        char32_t ch = U'?';
        int fg = -1, bg = -1;  // SGR numbers (30..37 / 90..97, 40..47)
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

    explicit FakeTerminal(int r = 25, int c = 80) : rows(r), cols(c), grid(static_cast<std::size_t>(r * c)) {}

    Glyph& at(int r, int c) { return grid[static_cast<std::size_t>((r - 1) * cols + (c - 1))]; }

    void sgr(const std::vector<int>& ps) {
        for (int p : ps) {
            if (p == 0) { fg = 39; bg = 49; blink = false; }
            else if (p == 5) blink = true;
            else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = p;
            else if (p >= 40 && p <= 47) bg = p;
            else if (problem.empty()) problem = "SGR " + std::to_string(p);
        }
    }

    void feed(const std::string& out) {
        std::size_t i = 0;
        while (i < out.size()) {
            const auto b = static_cast<unsigned char>(out[i]);
            if (b == 0x1b) {
                if (i + 1 >= out.size() || out[i + 1] != '[') { problem = "bare ESC"; return; }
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
                if (j >= out.size()) { problem = "cut sequence"; return; }
                const char fin = out[j];
                if (priv && ps == std::vector<int>{25} && (fin == 'h' || fin == 'l')) cursor_visible = fin == 'h';
                else if (!priv && fin == 'm') sgr(ps);
                else if (!priv && fin == 'H' && ps.size() == 2) { row = ps[0]; col = ps[1]; }
                else if (problem.empty()) problem = "unknown sequence " + out.substr(i + 1, j - i);
                i = j + 1;
                continue;
            }
            std::size_t k = i;
            char32_t ch = 0;
            const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            ch = extra == 0 ? b : (b & (0x3F >> extra));
            for (int e = 1; e <= extra; ++e) ch = (ch << 6) | (static_cast<unsigned char>(out[k + e]) & 0x3F);
            i = k + extra + 1;
            if (ch < 32) { if (problem.empty()) problem = "control byte " + std::to_string(ch); continue; }
            if (row < 1 || row > rows || col < 1 || col > cols) { if (problem.empty()) problem = "write off screen"; continue; }
            at(row, col) = Glyph{ch, fg, bg, blink};
            if (col < cols) ++col;  // autowrap off: the last column is overwritten
        }
    }
};

FakeTerminal::Glyph expected_glyph(const Cell& c) {
    const int base = c.fg % 16;
    return {cp437_to_unicode(c.ch), (base < 8 ? 30 : 90) + kTermColour[base % 8], 40 + kTermColour[c.bg], c.fg >= 16};
}

// Checks that the terminal shows `s` cell for cell (at the given origin).
void expect_shows(FakeTerminal& t, const Screen& s, int row_off = 0, int col_off = 0) {
    ASSERT_EQ(t.problem, "");
    int wrong = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            if (!(t.at(r + row_off, c + col_off) == expected_glyph(s.at(r, c))) && ++wrong <= 5)
                ADD_FAILURE() << "cell (" << r << ", " << c << ") differs";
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

TEST(Renderer, SameColourAndNeighbouringCellsNeedNoRepeats) {
    Screen s;  // all blank, grey on black
    Renderer rd;
    std::string out;
    rd.render(s, out);
    // One colour for the whole screen, one move per row (no autowrap).
    EXPECT_EQ(count(out, "m"), 1u) << "colour changes";
    EXPECT_EQ(count(out, "H"), 25u) << "cursor moves";

    const std::string word = "HALLO";
    for (std::size_t i = 0; i < word.size(); ++i) s.at(5, 10 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(word[i]);
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[5;10HHALLO");  // colour unchanged since the last cell written

    // Two colours side by side: one move, two colour changes.
    s.at(7, 1) = Cell{'A', 14, 1};
    s.at(7, 2) = Cell{'B', 7, 4};
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[7;1H\x1b[0;93;44mA\x1b[0;37;41mB");

    // Two changes far apart: two moves, no colour change.
    s.at(2, 3) = Cell{'x', 7, 4};
    s.at(20, 70) = Cell{'y', 7, 4};
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[2;3Hx\x1b[20;70Hy");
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
        EXPECT_EQ(out, std::string("\x1b[3;3H") + c.utf8) << int{c.byte};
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

    s.cursor_col = 34;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[9;34H");

    // Writing the cell under the cursor needs no move there, but the
    // cursor has to come back afterwards.
    s.at(9, 34).ch = 'a';
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "a\x1b[9;34H");

    // Past the end of a full line the cursor stands on column 80.
    s.cursor_col = 81;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[9;80H");

    s.cursor_visible = false;
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "\x1b[?25l");
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "");
}

TEST(Renderer, OriginAndInvalidateDrawTheWholeFrameAgain) {
    Screen s;
    s.at(1, 1) = Cell{'Z', 14, 1};
    s.at(25, 80) = Cell{'E', 7, 4};
    Renderer rd;
    std::string out;
    rd.render(s, out);

    rd.set_origin(3, 10);  // the terminal grew: the screen is centred
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out.rfind("\x1b[4;11H", 0), 0u) << "first cell at the offset";
    FakeTerminal big(40, 120);
    big.feed(out);
    expect_shows(big, s, 3, 10);

    rd.set_origin(3, 10);  // the same origin again changes nothing
    out.clear();
    rd.render(s, out);
    EXPECT_EQ(out, "");

    rd.invalidate();
    out.clear();
    rd.render(s, out);
    FakeTerminal fresh(40, 120);
    fresh.feed(out);
    expect_shows(fresh, s, 3, 10);
}

// Many frames of random changes: after each one the terminal shows exactly
// the screen, whatever the renderer chose to skip.
TEST(Renderer, TerminalFollowsEveryFrameOfRandomChanges) {
    std::mt19937 rng(4711);
    Screen s;
    Renderer rd;
    FakeTerminal t;
    for (int frame = 0; frame < 200; ++frame) {
        const int changes = static_cast<int>(rng() % 60);
        for (int i = 0; i < changes; ++i) {
            const int r = static_cast<int>(rng() % kRows) + 1;
            const int c = static_cast<int>(rng() % kCols) + 1;
            const int len = static_cast<int>(rng() % 12) + 1;
            const Cell cell{static_cast<std::uint8_t>(rng() % 256), static_cast<std::uint8_t>(rng() % 32),
                            static_cast<std::uint8_t>(rng() % 8)};
            for (int k = 0; k < len && c + k <= kCols; ++k) s.at(r, c + k) = cell;
        }
        s.cursor_visible = rng() % 2 == 0;
        s.cursor_row = static_cast<int>(rng() % kRows) + 1;
        s.cursor_col = static_cast<int>(rng() % (kCols + 1)) + 1;
        std::string out;
        rd.render(s, out);
        t.feed(out);
        SCOPED_TRACE("frame " + std::to_string(frame));
        expect_shows(t, s);
        if (testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace zb
