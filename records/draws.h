// The draws of records that every game shares.
//
// Each draw makes exactly the random_unit calls of its rule, one per try,
// and gives the record the rule gives. Where a rule says "draw again while
// ..." a draw could go on for ever (every question used, count 0, a missing
// file, too few records, a block or topic used up, records past the end of
// the file). Such a draw first looks whether any candidate can succeed; when
// none can it returns std::nullopt at once, without a random_unit call. When
// one can, it tries at most kMaxTries times and then returns std::nullopt
// too (only a broken random source gets there). A missing file reads as
// blank records (numbers 0), so it only ever gives a blank record or none.
//
// The random number u comes from Console::random_unit and is taken to lie in
// [0, 1); a value outside gives the nearest number in range.
#pragma once

#include <optional>
#include <vector>

#include "records/fields.h"
#include "records/questions.h"
#include "toolkit/console.h"

namespace zb {

inline constexpr int kMaxTries = 100000;

// A drawn record and its number in its file.
template <class R>
struct Drawn {
    int number = 0;
    R record{};
};

// Numbers already taken in one game (persons, words k of a block, slots).
class TakenSet {
public:
    bool contains(int n) const { return n >= 0 && n < static_cast<int>(taken_.size()) && taken_[n]; }
    void insert(int n);
    int size() const { return count_; }
    void clear() { taken_.clear(); count_ = 0; }

private:
    std::vector<bool> taken_;
    int count_ = 0;
};

// The whole part of (u x count) + 1, one call: 1 .. count. None for a count
// below 1, without a call.
std::optional<int> draw_number(Console& c, int count);

// The whole part of (u x count) + 1 again while the number is in `taken`;
// the number drawn is added to `taken`. None, without a call, when every
// number 1 .. count is taken or count < 1.
std::optional<int> draw_distinct(Console& c, int count, TakenSet& taken);

// Record draw_number(count) of the layout's file. A record past the end of
// the file comes back blank.
template <class R>
std::optional<Drawn<R>> draw_record(Console& c, const DataDir& dir, int count) {
    const auto n = draw_number(c, count);
    if (!n) return std::nullopt;
    return Drawn<R>{*n, read_record<R>(dir, *n)};
}

// draw_distinct over the records 1 .. count of the layout's file (Who's who
// persons: one game never takes a person twice).
template <class R>
std::optional<Drawn<R>> draw_distinct_record(Console& c, const DataDir& dir, int count, TakenSet& taken) {
    const auto n = draw_distinct(c, count, taken);
    if (!n) return std::nullopt;
    return Drawn<R>{*n, read_record<R>(dir, *n)};
}

// A quiz question of QUIZ.DAT records 1 .. count: drawn again while its mark
// is "J". A record past the end of the file is blank, not "J", and is taken.
// None when every record 1 .. count is marked "J" or count < 1.
std::optional<Drawn<QuizRecord>> draw_question(Console& c, const DataDir& dir, int count);

// A LETTRIX block: the whole part of (u x block_count), 0 .. block_count - 1.
// None for a block count below 1, without a call.
std::optional<int> draw_block(Console& c, int block_count);

// The words drawn from one LETTRIX block in one game.
struct BlockDraw {
    int block = 0;
    TakenSet taken;  // the k already drawn
};

// Word k (draw_distinct over 1 .. kBlockWords) of the block, record
// block_record(block, k) of LETTRIX.DAT; `number` is that record. None when
// all kBlockWords words of the block were drawn.
std::optional<Drawn<LettrixRecord>> draw_block_word(Console& c, const DataDir& dir, BlockDraw& draw);

// A topic: the whole part of (u x kTopicCount) + 1, drawn again while it is
// one of `excluded` (the solo program leaves some out). None when every
// topic is excluded.
std::optional<int> draw_topic(Console& c, const std::vector<int>& excluded = {});

// Word k (draw_distinct over 1 .. kBlockWords) of topic `topic`, record
// topic_record(topic, k) of BFIX3.DAT. None when the topic is used up.
std::optional<Drawn<Bfix3Record>> draw_topic_word(Console& c, const DataDir& dir, int topic, TakenSet& taken);

// Word k (the whole part of (u x kBlockWords) + 1) of topic `topic`, drawn
// again while its stored length is below `min_length` (repeats allowed).
// None when no word of the topic is long enough (blank records past the
// end of the file have length 0).
std::optional<Drawn<Bfix3Record>> draw_long_topic_word(Console& c, const DataDir& dir, int topic,
                                                       int min_length);

}  // namespace zb
