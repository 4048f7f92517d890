// Small helpers the group-B test files share: key lists joined and
// repeated, and text of a screen as shown at some key.
#pragma once

#include <string>
#include <vector>

#include "testsupport/scripted.h"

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

// `len` cells at (row, col) of `s`, as UTF-8.
inline std::string screen_text(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) out += static_cast<char>(s.at(row, col + i).ch);
    return cp437_to_utf8(out);
}

}  // namespace zb::test
