// The keys Mosquito, Grab it and Flash act on.
#pragma once

#include "toolkit/platform.h"

namespace zb {

inline constexpr char kEnterKey = 13;
inline constexpr char kSpaceKey = ' ';
// Scan codes of the cursor keys.
inline constexpr char kUpScan = 72, kDownScan = 80, kLeftScan = 75, kRightScan = 77;

inline bool is_plain_key(const KeyValue& key, char code) { return key.size() == 1 && key[0] == code; }
inline bool is_extended_key(const KeyValue& key, char scan) {
    return key.size() == 2 && key[0] == 0 && key[1] == scan;
}

}  // namespace zb
