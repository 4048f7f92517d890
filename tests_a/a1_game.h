// Test support for the group-A play operations: one game on scripted keys
// and draws over a fresh data directory, checked to use up exactly the keys
// and draws it was given (so a draw too many or too few shows).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_a/frame.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb::test {

// The draw that gives number k of 1..n from "whole part of (u x n) + 1".
inline double pick_of(int k, int n) { return (k - 0.5) / n; }

// A random source stuck on one value for every try a bounded draw makes.
inline std::vector<double> stuck_on(double u) { return std::vector<double>(kMaxTries, u); }

// Text of `len` cells of a shown screen at (row, col) as UTF-8.
inline std::string screen_text(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int k = col; k < col + len && k <= kCols; ++k) out += static_cast<char>(s.at(row, k).ch);
    return cp437_to_utf8(out);
}

struct A1Game {
    TempDir dir;
    GameHarness h;
    PlayContext ctx;
    int score = -1;

    A1Game() { ctx.dir = dir.data(); }
    void keys(const std::vector<std::vector<KeyValue>>& groups) {
        for (const auto& g : groups) h.keys(g);
    }
    // Plays one game; `result_key` adds the key the result line waits for.
    void play(PlayOperation op, bool result_key = true) {
        if (result_key) h.keys({enter()});
        const auto exit = h.run([&] { score = op(h.console, ctx); });
        EXPECT_EQ(exit.kind, ProgramExit::kNone);
        EXPECT_EQ(h.random.left(), 0u) << "draws left unused";
        EXPECT_EQ(h.terminal.keys_left(), 0u) << "keys left unused";
    }
    std::string shown(int key, int row, int col, int len) const {
        return screen_text(h.terminal.screen_at_key(key), row, col, len);
    }
};

}  // namespace zb::test
