/*
 * Checks the draws by queueing chosen units in a GameHarness and comparing the numbers that come
 * out. Where a test also looks at random.left(), it fixes how many units a draw may use: a unit
 * still queued after a nullopt shows that the draw gave up before asking for one. Tests that
 * depend on record contents write them to a TempDir first, and the units are picked so that u x
 * count lands on a known number.
 */
#include "records/draws.h"

#include <gtest/gtest.h>

#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using test::GameHarness;
using test::TempDir;

// The mark decides whether draw_question passes over the record; the first line tells which record
// came back.
QuizRecord question(const char* mark, const char* first_line) {
    QuizRecord q;
    q.mark = mark;
    q.answer = "A";
    q.lines[0] = first_line;
    return q;
}

// The words become records 1, 2 and so on of the topic, in list order. The function returns void
// because ASSERT_TRUE needs that; a failed write ends this helper but not the test that called it.
void write_topic_words(const TempDir& dir, int topic, const std::vector<std::pair<const char*, int>>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        Bfix3Record r;
        r.word = words[i].first;
        r.length = words[i].second;
        ASSERT_TRUE(write_record(dir.data(), topic_record(topic, static_cast<int>(i) + 1), r));
    }
}

TEST(DrawNumber, WholePartOfUnitTimesCountPlusOne) {
    struct Case { double u; int count; int expected; };
    // 0.5 x 868 is 434, so 435 is drawn. The last two units lie outside [0, 1) and give the ends
    // of the range, 5 and 1.
    for (const Case c : {Case{0.0, 10, 1}, Case{0.999, 10, 10}, Case{0.5, 868, 435}, Case{0.7, 1, 1},
                         Case{1.0, 5, 5}, Case{-0.2, 5, 1}}) {
        GameHarness h;
        h.random.push(c.u);
        EXPECT_EQ(draw_number(h.console, c.count), c.expected) << c.u << " x " << c.count;
        EXPECT_EQ(h.random.left(), 0u);
    }
}

TEST(DrawNumber, NoCountNoDraw) {
    GameHarness h;
    h.random.push(0.5);
    EXPECT_EQ(draw_number(h.console, 0), std::nullopt);
    EXPECT_EQ(draw_number(h.console, -3), std::nullopt);
    // The unit is still there, so neither call reached the random source.
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawRecord, ReadsTheDrawnRecordAndBlankPastTheEnd) {
    TempDir dir;
    FixRecord f;
    f.term = "OPER";
    ASSERT_TRUE(write_record(dir.data(), 2, f));
    GameHarness h;
    // 0.5 x 3 is 1.5, which gives record 2; 0.9 x 10 is 9, which gives record 10, past the last
    // one written.
    h.random.push({0.5, 0.9});
    const auto hit = draw_record<FixRecord>(h.console, dir.data(), 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->number, 2);
    EXPECT_EQ(hit->record.term, "OPER");
    const auto past = draw_record<FixRecord>(h.console, dir.data(), 10);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->number, 10);
    EXPECT_EQ(past->record.term, "");
}

TEST(DrawQuestion, DrawsAgainWhileMarkedJ) {
    TempDir dir;
    ASSERT_TRUE(write_records(dir.data(), std::vector<QuizRecord>{question("J", "eins"), question("N", "zwei"),
                                                                   question("J", "drei")}));
    GameHarness h;
    h.random.push({0.0, 0.7, 0.4});  // records 1 (J), 3 (J), 2
    const auto q = draw_question(h.console, dir.data(), 3);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->number, 2);
    EXPECT_EQ(q->record.lines[0], "zwei");
    EXPECT_EQ(h.random.left(), 0u);
}

TEST(DrawQuestion, GivesUpWithoutADrawWhenNoneIsOpen) {
    TempDir dir;
    ASSERT_TRUE(write_records(dir.data(), std::vector<QuizRecord>{question("J", "a"), question("J", "b")}));
    GameHarness h;
    // One unit stands ready for both calls. The first finds only J marks and the second has no
    // records to choose from, so it must stay unused.
    h.random.push(0.1);
    EXPECT_EQ(draw_question(h.console, dir.data(), 2), std::nullopt);
    EXPECT_EQ(draw_question(h.console, dir.data(), 0), std::nullopt);
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawQuestion, ACountPastTheFileTakesABlankRecord) {
    TempDir dir;
    ASSERT_TRUE(write_records(dir.data(), std::vector<QuizRecord>{question("J", "a")}));
    GameHarness h;
    // 0.0 gives record 1, which is marked J. 0.9 x 4 is 3.6, which gives record 4; that was not
    // written and is accepted as blank.
    h.random.push({0.0, 0.9});
    const auto q = draw_question(h.console, dir.data(), 4);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->number, 4);
    EXPECT_EQ(q->record.mark, "");
}

TEST(DrawDistinct, DrawsAgainWhileTakenAndRemembers) {
    GameHarness h;
    TakenSet taken;
    taken.insert(1);
    taken.insert(2);
    h.random.push({0.0, 0.3, 0.6});  // 1, 2, 3 of 4
    EXPECT_EQ(draw_distinct(h.console, 4, taken), 3);
    EXPECT_TRUE(taken.contains(3));
    EXPECT_EQ(taken.size(), 3);
    // 0.0 gives 1, which is taken; 0.9 x 4 is 3.6, which gives 4, the last free number.
    h.random.push({0.0, 0.9});
    EXPECT_EQ(draw_distinct(h.console, 4, taken), 4);
    h.random.push(0.5);
    EXPECT_EQ(draw_distinct(h.console, 4, taken), std::nullopt);  // all four taken: no draw
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawDistinct, GivesUpAfterTheBoundedSearch) {
    GameHarness h;
    TakenSet taken;
    taken.insert(1);
    h.random.push(std::vector<double>(kMaxTries, 0.0));  // a source stuck on the taken number
    EXPECT_EQ(draw_distinct(h.console, 2, taken), std::nullopt);
    // Exactly kMaxTries units were queued, so none left means the loop ran to its limit. It
    // started at all because 2 was still free.
    EXPECT_EQ(h.random.left(), 0u);
}

TEST(DrawDistinct, EightPersonsNeedEightRecords) {
    // The directory stays empty: blank records are enough, as only the numbers matter here.
    TempDir dir;
    GameHarness h;
    TakenSet taken;
    for (int i = 0; i < 7; ++i) {
        // i / 7.0 is the lower edge of number i + 1, and 0.01 moves the unit inside so that
        // rounding cannot give i. For i = 3, about 0.4386 x 7 is 3.07, which gives 4.
        h.random.push(i / 7.0 + 0.01);
        const auto p = draw_distinct_record<WhoRecord>(h.console, dir.data(), 7, taken);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->number, i + 1);
    }
    // No unit is queued for the eighth person; with 1 .. 7 taken the draw must end without one.
    EXPECT_EQ(draw_distinct_record<WhoRecord>(h.console, dir.data(), 7, taken), std::nullopt);
}

TEST(DrawBlock, NumberedFromZero) {
    struct Case { double u; int blocks; std::optional<int> expected; };
    // 0.5 x 34 is 17 and stays 17. 0.999 x 3 is 2.997, which gives 2, the last of three blocks.
    for (const Case c : {Case{0.99, 1, 0}, Case{0.5, 34, 17}, Case{0.999, 3, 2}, Case{0.5, 0, std::nullopt}}) {
        GameHarness h;
        h.random.push(c.u);
        EXPECT_EQ(draw_block(h.console, c.blocks), c.expected) << c.u << " x " << c.blocks;
    }
}

TEST(DrawBlockWord, WordsOfTheBlockNeverTwiceUntilUsedUp) {
    TempDir dir;
    LettrixRecord w;
    w.word = "HUND";
    w.length = 4;
    ASSERT_TRUE(write_record(dir.data(), block_record(1, 1), w));
    GameHarness h;
    // Block 1 is the second block, so its first word is expected at record 31.
    BlockDraw draw{1, {}};
    h.random.push(0.0);
    const auto first = draw_block_word(h.console, dir.data(), draw);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, 31);
    EXPECT_EQ(first->record.word, "HUND");
    EXPECT_EQ(first->record.length.value(), 4);
    for (int k = 2; k <= kBlockWords; ++k) {
        // The added 0.001 keeps rounding from landing below k: for k = 2, about 0.0343 x 30 is
        // 1.03, which gives 2.
        h.random.push({0.0, (k - 1) / 30.0 + 0.001});  // k = 1 again, then k
        const auto next = draw_block_word(h.console, dir.data(), draw);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->number, 30 + k);
    }
    h.random.push(0.0);
    EXPECT_EQ(draw_block_word(h.console, dir.data(), draw), std::nullopt);
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawTopic, PassesOverExcludedTopics) {
    GameHarness h;
    // The two ends of the range: 0.999 x 66 is 65.934, which gives 66.
    h.random.push({0.0, 0.999});
    EXPECT_EQ(draw_topic(h.console), 1);
    EXPECT_EQ(draw_topic(h.console), 66);
    // 0.1 x 66 is 6.6, which gives 7, and 0.0 gives 1; 0.5 x 66 is 33, which gives 34, the first
    // topic not excluded.
    h.random.push({0.1, 0.0, 0.5});  // 7 and 1 are left out
    EXPECT_EQ(draw_topic(h.console, {7, 1}), 34);
    std::vector<int> all;
    for (int a = 1; a <= kTopicCount; ++a) all.push_back(a);
    h.random.push(0.5);
    EXPECT_EQ(draw_topic(h.console, all), std::nullopt);
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawTopicWord, RecordOfTheTopicsBlock) {
    TempDir dir;
    write_topic_words(dir, 2, {{"KATZE", 5}, {"MAUS", 4}});
    GameHarness h;
    TakenSet taken;
    h.random.push({0.04, 0.0, 0.04});  // k = 2, then 1 and 2 again
    const auto a = draw_topic_word(h.console, dir.data(), 2, taken);
    ASSERT_TRUE(a);
    // Topics count from 1, so topic 2 begins at record 31 and its second word is record 32.
    EXPECT_EQ(a->number, 32);
    EXPECT_EQ(a->record.word, "MAUS");
    const auto b = draw_topic_word(h.console, dir.data(), 2, taken);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->number, 31);
    // The second call takes 0.0 at once because word 1 is free, so the last 0.04 is never asked
    // for.
    EXPECT_EQ(h.random.left(), 1u);
}

TEST(DrawLongTopicWord, DrawsAgainWhileTheStoredLengthIsShort) {
    TempDir dir;
    write_topic_words(dir, 1, {{"KATZE", 5}, {"HAMSTER", 7}});
    GameHarness h;
    h.random.push({0.0, 0.0, 0.04});  // KATZE twice, then HAMSTER
    // The minimum is inclusive: a stored length of 7 passes, 5 does not. 0.04 x 30 is 1.2, which
    // gives word 2.
    const auto w = draw_long_topic_word(h.console, dir.data(), 1, 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->number, 2);
    EXPECT_EQ(w->record.word, "HAMSTER");
    EXPECT_EQ(h.random.left(), 0u);
}

TEST(DrawLongTopicWord, NoLongWordOrNoFileGivesNoneWithoutADraw) {
    TempDir dir;
    write_topic_words(dir, 1, {{"KATZE", 5}});
    GameHarness h;
    // This unit must outlast all three calls: the only word written has length 5, and the other
    // records read have length 0.
    h.random.push(0.0);
    EXPECT_EQ(draw_long_topic_word(h.console, dir.data(), 1, 7), std::nullopt);
    EXPECT_EQ(draw_long_topic_word(h.console, dir.data(), 2, 7), std::nullopt);  // past the end
    TempDir empty;
    EXPECT_EQ(draw_long_topic_word(h.console, empty.data(), 1, 7), std::nullopt);
    EXPECT_EQ(h.random.left(), 1u);
}

}  // namespace
}  // namespace zb
