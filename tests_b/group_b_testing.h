// Small helpers the group-B test files share: key lists joined and
// repeated, and text of a screen as shown at some key.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/scripted.h"
#include "toolkit/cp437.h"

namespace zb::test {

using Keys = std::vector<KeyValue>;

inline Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Keys times(int n, const Keys& ks) {
    Keys out;
    for (int i = 0; i < n; ++i) out = out + ks;
    return out;
}

// `len` cells at (row, col) of `s`, as UTF-8. (Named apart from the raw
// screen_text of the other group-B test files: one test binary holds both,
// and two inline functions of one name and signature would be one function.)
inline std::string shown_text(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += static_cast<char>(s.at(row, col + i).ch);
    return cp437_to_utf8(out);
}

// Text (UTF-8) that a screen must show at (row, col) in one colour pair.
struct Probe {
    int row, col;
    std::string text;
    int fg, bg;
};

// Every probe's text and colour on `s`, failures tagged with `what`.
inline void expect_probes(const Screen& s, const std::vector<Probe>& probes, const std::string& what) {
    for (const Probe& p : probes) {
        const int len = static_cast<int>(cp(p.text).size());
        EXPECT_EQ(shown_text(s, p.row, p.col, len), p.text) << what << " at " << p.row << "," << p.col;
        for (int i = 0; i < len; ++i) {
            const Cell& cell = s.at(p.row, p.col + i);
            EXPECT_EQ(cell.fg, p.fg) << what << " at " << p.row << "," << p.col + i;
            EXPECT_EQ(cell.bg, p.bg) << what << " at " << p.row << "," << p.col + i;
        }
    }
}

}  // namespace zb::test
