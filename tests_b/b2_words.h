// What Wortshake and Flash share: a topic of TRIX.DAT with its thirty words
// in BFIX3.DAT, the trust placed in a word record, and the result line.
#pragma once

#include <string>

#include "records/questions.h"
#include "records/record_file.h"
#include "toolkit/console.h"

namespace zb {

struct NamedTopic {
    int number = 1;    // 1 .. kTopicCount
    std::string name;  // the 20-character field as stored
};

// One draw: the whole part of (u x 66) + 1, and its name read from TRIX.DAT
// (blank when the file lacks it).
NamedTopic draw_named_topic(Console& c, const DataDir& dir);

// The 14-character word field, blank-padded, as the games show it.
std::string word_field(const Bfix3Record& w);

// The letters the games take a word to have: its length field, cut to the
// 14 places of the word field (a longer one would run out of its box) and
// to 0 when it is not positive.
int word_letters(const Bfix3Record& w);

// In the current colour the box (box_top, 2, 68, 1) and at (box_top + 1, 13)
// "GRATULIERE, SIE HABEN ", the points as a plain numeric print and
// " PUNKTE ERZIELT."; then wait_key.
void show_word_result(Console& c, int box_top, int points);

}  // namespace zb
