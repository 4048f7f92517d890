/*
 * Turns random units into record numbers and reads the records they name. A unit is first scaled
 * to a number; draws with a condition go through draw_until, which differs between them only in
 * the predicate. What was drawn is remembered only in the TakenSet the caller passes in, so one
 * set has to last as long as its numbers must not repeat.
 */
#include "records/draws.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zb {

namespace {

// Floors and checks the product as a double, so the cast only sees values that fit. With count 10,
// u = 0.999 and u = 1.0 both give 9, and u = -0.2 gives 0. count must be at least 1: 0 would give
// -1.
int scaled(double u, int count) {
    const double w = std::floor(u * count);
    if (!(w >= 0)) return 0;  // also NaN
    return w >= count ? count - 1 : static_cast<int>(w);
}

// Draws 1 .. count until `fits`; none at once when no number fits.
std::optional<int> draw_until(Console& c, int count, const std::function<bool(int)>& fits) {
    // fits runs here before any random call and again for each try, so it must only look and not
    // change what it tests.
    bool any = false;
    for (int n = 1; n <= count && !any; ++n) any = fits(n);
    if (!any) return std::nullopt;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const int n = scaled(c.random_unit(), count) + 1;
        if (fits(n)) return n;
    }
    return std::nullopt;
}

}  // namespace

void TakenSet::insert(int n) {
    if (n < 0) return;
    if (n >= static_cast<int>(taken_.size())) taken_.resize(static_cast<std::size_t>(n) + 1, false);
    // Inserting a number twice leaves count_ alone, so size() counts distinct numbers.
    if (!taken_[n]) {
        taken_[n] = true;
        ++count_;
    }
}

std::optional<int> draw_number(Console& c, int count) {
    if (count < 1) return std::nullopt;
    return scaled(c.random_unit(), count) + 1;
}

std::optional<int> draw_distinct(Console& c, int count, TakenSet& taken) {
    const auto n = draw_until(c, count, [&](int k) { return !taken.contains(k); });
    if (n) taken.insert(*n);
    return n;
}

std::optional<Drawn<QuizRecord>> draw_question(Console& c, const DataDir& dir, int count) {
    if (count < 1) return std::nullopt;
    // One read serves both the scan and the tries; record k sits at index k - 1, and only the
    // chosen one is decoded.
    const auto raw = file_of<QuizRecord>(dir).read_range(1, count);
    const auto n = draw_until(c, count, [&](int k) { return raw[k - 1][0] != 'J'; });
    if (!n) return std::nullopt;
    return Drawn<QuizRecord>{*n, decode<QuizRecord>(raw[*n - 1])};
}

std::optional<int> draw_block(Console& c, int block_count) {
    if (block_count < 1) return std::nullopt;
    // No 1 is added, unlike the other draws: blocks count from 0.
    return scaled(c.random_unit(), block_count);
}

std::optional<Drawn<LettrixRecord>> draw_block_word(Console& c, const DataDir& dir, BlockDraw& draw) {
    // The word is marked as taken before its record is read, so a blank record uses up its k too.
    const auto k = draw_distinct(c, kBlockWords, draw.taken);
    if (!k) return std::nullopt;
    const int n = block_record(draw.block, *k);
    return Drawn<LettrixRecord>{n, read_record<LettrixRecord>(dir, n)};
}

std::optional<int> draw_topic(Console& c, const std::vector<int>& excluded) {
    return draw_until(c, kTopicCount,
                      [&](int a) { return std::find(excluded.begin(), excluded.end(), a) == excluded.end(); });
}

std::optional<Drawn<Bfix3Record>> draw_topic_word(Console& c, const DataDir& dir, int topic, TakenSet& taken) {
    if (topic < 1) return std::nullopt;
    const auto k = draw_distinct(c, kBlockWords, taken);
    if (!k) return std::nullopt;
    const int n = topic_record(topic, *k);
    return Drawn<Bfix3Record>{n, read_record<Bfix3Record>(dir, n)};
}

std::optional<Drawn<Bfix3Record>> draw_long_topic_word(Console& c, const DataDir& dir, int topic,
                                                       int min_length) {
    if (topic < 1) return std::nullopt;
    // All words of the topic are read once, so neither the scan nor a repeated try goes back to
    // the file.
    const auto words = read_records<Bfix3Record>(dir, topic_record(topic, 1), kBlockWords);
    const auto k = draw_until(c, kBlockWords, [&](int i) { return words[i - 1].length.value() >= min_length; });
    if (!k) return std::nullopt;
    return Drawn<Bfix3Record>{topic_record(topic, *k), words[*k - 1]};
}

}  // namespace zb
