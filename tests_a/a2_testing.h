// Checks and scripts shared by the tests of Step by Step, Punktesammeln and
// Würfelpoker. Included by test files only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests_a/frame.h"
#include "testsupport/scripted.h"

namespace zb::test {

// What a play operation is given: a difficulty and where it is played.
inline PlayContext context(int difficulty, PlayMode mode = PlayMode::kRally) {
    PlayContext ctx;
    ctx.difficulty = difficulty;
    ctx.mode = mode;
    return ctx;
}

// A random unit that the draw "whole part of (u x n) + 1" turns into k.
inline double unit_for(int k, int n) { return (k - 0.5) / n; }

// Units that make draws of 1 .. n give first..last in turn.
inline std::vector<double> units_for(int first, int last, int n) {
    std::vector<double> u;
    for (int k = first; k <= last; ++k) u.push_back(unit_for(k, n));
    return u;
}

// A fixed stream of whole numbers 0 .. n - 1 for games played with keys
// and draws made up in bulk; the same seed always gives the same game.
class Stream {
public:
    explicit Stream(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    int next(int n) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(n));
    }
    double unit() { return (next(10000) + 0.5) / 10000.0; }

private:
    unsigned state_;
};

// Keys that pick item `item` of a horizontal bar whose selection starts at 1.
inline std::vector<KeyValue> pick(int item) {
    std::vector<KeyValue> keys(static_cast<std::size_t>(item - 1), right());
    keys.push_back(enter());
    return keys;
}

// Key lists one after the other, and one key n times.
inline std::vector<KeyValue> concat(std::initializer_list<std::vector<KeyValue>> parts) {
    std::vector<KeyValue> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline std::vector<KeyValue> repeat(const KeyValue& k, int n) {
    return std::vector<KeyValue>(static_cast<std::size_t>(n), k);
}

// Pushes `keys` with `extra` typed ahead just before key `at`: it is
// already waiting when the game looks for key `at`, as a key pressed too
// early is. A wait that throws away what was typed before it leaves the
// game exactly `keys`; the screen when key `at` is taken is then
// screen_at_key(at + 1), the extra key being handed out first.
inline void push_with_key_ahead(GameHarness& h, const std::vector<KeyValue>& keys, std::size_t at,
                                const KeyValue& extra) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i == at) h.terminal.push_waiting(extra);
        h.terminal.push(keys[i]);
    }
}

// The framed box of the given inner size at (top, left) in (fg, bg), corners
// and edges; `where` names the box in a failure.
inline void expect_box(const Screen& s, int top, int left, int width, int height, int fg, int bg,
                       const std::string& where) {
    const int bottom = top + height + 1, right_col = left + width + 1;
    auto expect = [&](int r, int c, int ch) {
        const Cell& cell = s.at(r, c);
        EXPECT_EQ(cell.ch, ch) << where << " at " << r << "," << c;
        EXPECT_EQ(cell.fg, fg) << where << " at " << r << "," << c;
        EXPECT_EQ(cell.bg, bg) << where << " at " << r << "," << c;
    };
    expect(top, left, 218);
    expect(top, right_col, 191);
    expect(bottom, left, 192);
    expect(bottom, right_col, 217);
    expect(top, left + 1, 196);
    expect(bottom, right_col - 1, 196);
    for (int r = top + 1; r < bottom; ++r) {
        expect(r, left, 179);
        expect(r, right_col, 179);
    }
}

// The text of `len` cells at (row, col) of a screen, as code page 437 bytes.
inline std::string text_of(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len && c <= kCols; ++c) out += static_cast<char>(s.at(row, c).ch);
    return out;
}

// Every cell of `len` at (row, col) has the colour (fg, bg).
inline void expect_colour(const Screen& s, int row, int col, int len, int fg, int bg, const std::string& where) {
    for (int c = col; c < col + len; ++c) {
        EXPECT_EQ(s.at(row, c).fg, fg) << where << " at " << row << "," << c;
        EXPECT_EQ(s.at(row, c).bg, bg) << where << " at " << row << "," << c;
    }
}

}  // namespace zb::test
