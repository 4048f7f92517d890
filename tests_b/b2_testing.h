// Scripted draws for the tests of Mosquito, Grab it, Wortshake and Flash.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/fields.h"
#include "records/questions.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "tests_b/b2_field.h"
#include "tests_b/group_b.h"
#include "toolkit/screen.h"

namespace zb::test {

// The random unit whose draw "whole part of (u x count) + 1" gives `value`.
inline double unit_for(int value, int count) { return (value - 0.5) / count; }

// The two draws (row, then column) that give a field position.
inline std::vector<double> position_draws(FieldPos p) {
    return {unit_for(p.row - 2, 16), unit_for(p.col - 2, 76)};
}

inline void append(std::vector<double>& to, const std::vector<double>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

inline void append(std::vector<KeyValue>& to, const std::vector<KeyValue>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// `n` keys going left and right in turn, starting with `first`.
inline std::vector<KeyValue> to_and_fro(int n, bool left_first = true) {
    std::vector<KeyValue> keys;
    for (int i = 0; i < n; ++i) keys.push_back((i % 2 == 0) == left_first ? left() : right());
    return keys;
}

// A word of a topic fixture: its text (UTF-8) and its length field.
struct TopicWord {
    std::string word;
    int length;
};

// TRIX.DAT naming topic `topic` and BFIX3.DAT holding `words` as its first
// words (the rest of its thirty blank).
inline void write_topic(const TempDir& dir, int topic, const std::string& name, const std::vector<TopicWord>& words) {
    ASSERT_TRUE(write_record(dir.data(), topic, TrixRecord{cp(name)}));
    for (std::size_t k = 0; k < words.size(); ++k) {
        const Bfix3Record r{cp(words[k].word), Num(words[k].length)};
        ASSERT_TRUE(write_record(dir.data(), topic_record(topic, static_cast<int>(k) + 1), r));
    }
}

// The draws that shake a word of `letters` letters into `order` (the
// letter shown at each position; 1, 2, 3 ... when empty).
inline std::vector<double> shake_draws(int letters, std::vector<int> order = {}) {
    if (order.empty())
        for (int i = 1; i <= letters; ++i) order.push_back(i);
    std::vector<double> d;
    for (int j : order) d.push_back(unit_for(j, letters));
    return d;
}

// How a played test ended: its score, and how the run left.
struct Played {
    int score = -1;
    ProgramExit exit;
};

// Plays `game` on the scripted draws and keys and expects it to return on
// its own having used every draw and every key.
inline Played play_scripted(GameHarness& h, GroupBTest game, const GroupBContext& ctx,
                            const std::vector<double>& draws, const std::vector<KeyValue>& keys) {
    h.random.push(draws);
    h.keys(keys);
    Played p;
    p.exit = h.run([&] { p.score = game(h.console, ctx); });
    EXPECT_EQ(p.exit.kind, ProgramExit::kNone);
    EXPECT_EQ(h.random.left(), 0u) << "draws left over";
    EXPECT_EQ(h.terminal.keys_left(), 0u) << "keys left over";
    return p;
}

inline GroupBContext at_difficulty(int difficulty, DataDir dir = {}) {
    GroupBContext ctx;
    ctx.difficulty = difficulty;
    ctx.dir = std::move(dir);
    return ctx;
}

inline bool colour_is(const Cell& cell, int fg, int bg) { return cell.fg == fg && cell.bg == bg; }

// The `len` code page 437 bytes at (row, col) of a screen, as stored (the
// shared screen_text gives UTF-8).
inline std::string screen_bytes(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len && c <= kCols; ++c) out += static_cast<char>(s.at(row, c).ch);
    return out;
}

// The texts (column, length) of one row, joined by "|".
inline std::string fields_text(const Screen& s, int row, std::initializer_list<std::pair<int, int>> fields) {
    std::string out;
    for (const auto& [col, len] : fields) out += (out.empty() ? "" : "|") + screen_bytes(s, row, col, len);
    return out;
}

// A framed box as (top, left, inner width, inner height).
struct Box {
    int top, left, width, height;
};

// The four corners of every box, in colour (fg, bg).
inline void expect_boxes(const Screen& s, std::initializer_list<Box> boxes, int fg, int bg) {
    for (const Box& b : boxes) {
        const int bottom = b.top + b.height + 1, right = b.left + b.width + 1;
        struct Corner { int row, col; unsigned char ch; };
        for (const Corner k : {Corner{b.top, b.left, 218}, Corner{b.top, right, 191}, Corner{bottom, b.left, 192},
                               Corner{bottom, right, 217}}) {
            EXPECT_EQ(s.at(k.row, k.col).ch, k.ch) << "box at " << b.top << "," << b.left;
            EXPECT_TRUE(colour_is(s.at(k.row, k.col), fg, bg)) << "box at " << b.top << "," << b.left;
        }
    }
}

}  // namespace zb::test
