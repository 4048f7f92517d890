// The key values the game acts on (the form of a key value: platform.h).
#pragma once

#include "toolkit/platform.h"

namespace zb {

// Ordinary keys: one byte.
inline constexpr char kEnterKey = 13, kBackspaceKey = 8, kSpaceKey = ' ';
// Extended keys: the byte 0 and one of these scan codes.
inline constexpr char kUpScan = 72, kDownScan = 80, kLeftScan = 75, kRightScan = 77;
inline constexpr char kHomeScan = 71, kEndScan = 79, kInsertScan = 82, kDeleteScan = 83;

inline bool is_plain_key(const KeyValue& key, char code) { return key.size() == 1 && key[0] == code; }
inline bool is_extended_key(const KeyValue& key, char scan) {
    return key.size() == 2 && key[0] == 0 && key[1] == scan;
}

}  // namespace zb
