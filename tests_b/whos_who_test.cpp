/*
 * Plays whole games of Who's who from a script and checks scores and screens. A Game gathers
 * persons, random draws and key presses; its play() writes the persons to a data file, runs
 * play_whos_who and checks that no key or draw is left over. Draws are used up in the order they
 * were queued, so the records go in before the shuffles. item_of reads the last shuffle, and ende
 * has to follow the last give.
 */
#include <gtest/gtest.h>

#include "records/fields.h"
#include "tests_b/group_b.h"
#include "tests_b/group_b_testing.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

// A person of WHO.DAT: name and four attributes.
struct Person {
    std::string name, a1, a2, a3, a4;
};

// Fixed widths without a separator, 65 bytes in all, so records can simply be strung together.
std::string who_record(const Person& p) { return fit(p.name, 15) + fit(p.a1, 15) + fit(p.a2, 15) + fit(p.a3, 15) + fit(p.a4, 5); }

// Persons "PERSON 1" .. with values that tell them apart.
std::vector<Person> persons(int n) {
    std::vector<Person> out;
    for (int i = 1; i <= n; ++i) {
        const std::string s = std::to_string(i);
        out.push_back({"PERSON " + s, "STADT " + s, "BERUF " + s, "HOBBY " + s, "J" + s});
    }
    return out;
}

class Game {
public:
    Game(int difficulty, std::vector<Person> people, int count = -1) : people_(std::move(people)) {
        ctx_.difficulty = difficulty;
        // Counts the member, since the parameter has already been moved from. A count given
        // explicitly may disagree with the file.
        ctx_.person_count = count < 0 ? static_cast<int>(people_.size()) : count;
        columns_ = difficulty == 1 ? 4 : difficulty == 2 ? 3 : 2;
    }
    int columns() const { return columns_; }
    // Persons drawn as records r (1..), each drawn from `count` records.
    void draw_records(const std::vector<int>& rs, int count) {
        // Aims at the middle of a record's share of 0..1, away from rounding at its edges: record
        // 3 of 10 is 0.25.
        for (int r : rs) h.random.push((r - 0.5) / count);
    }
    // Column shuffles: entry p of every column shows person slots[p - 1].
    void shuffle(const std::vector<int>& slots) {
        slots_ = slots;
        // The game shuffles one column completely before the next, so the eight draws are queued
        // once per column.
        for (int c = 0; c < columns_; ++c)
            for (int s : slots) h.random.push((s - 0.5) / 8.0);
    }
    // Person p gets, in column c, the value shown as entry `item`.
    void give(int p, int c, int item) {
        // Answers three bars in turn, person, column and entry, each counted down from its top:
        // give(1, 1, 2) is Enter, Enter, Down, Enter.
        keys_ = keys_ + times(p - 1, {down()}) + Keys{enter()} + times(c - 1, {down()}) + Keys{enter()} +
                times(item - 1, {down()}) + Keys{enter()};
    }
    // The entry that shows person p's value.
    int item_of(int p) const {
        // One search serves every column because all share the same shuffle; with kReversed,
        // person 3 is found at entry 6.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] == p) return static_cast<int>(i) + 1;
        return 0;
    }
    // The game asks for a person before the column, so one is picked for nothing; ENDE lies just
    // below the last column.
    void ende() { keys_ = keys_ + Keys{enter()} + times(columns_, {down()}) + Keys{enter()}; }
    int play() {
        TempDir dir;
        std::string bytes;
        for (const auto& p : people_) bytes += who_record(p);
        dir.write("WHO.DAT", bytes);
        dir.write("WHOSWHO.DAT", fit("NAME", 15) + fit("WOHNORT", 15) + fit("BERUF", 15) + fit("HOBBY", 15) +
                                     fit("JAHRGANG99", 10) + "     ");
        ctx_.dir = dir.data();
        h.keys(keys_ + Keys{enter()});  // the result's key
        // No game returns -1, so a run that ends before the assignment cannot pass for a score of
        // 0.
        int score = -1;
        EXPECT_EQ(h.run([&] { score = play_whos_who(h.console, ctx_); }).kind, ProgramExit::kNone) << h.dump();
        // Leftovers would mean that the game asked for fewer keys or draws than the script
        // expects.
        EXPECT_EQ(h.terminal.keys_left(), 0u);
        EXPECT_EQ(h.random.left(), 0u);
        return score;
    }
    GameHarness h;

private:
    std::vector<Person> people_;
    GroupBContext ctx_;
    int columns_ = 2;
    std::vector<int> slots_;
    Keys keys_;
};

// Entry 1 shows person 8 and so on, so no entry stands at its own person's number.
const std::vector<int> kReversed = {8, 7, 6, 5, 4, 3, 2, 1};
const std::vector<int> kFirstEight = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(WhosWho, TheGameScreenAtTheFirstKey) {
    Game g(2, persons(8));
    g.draw_records(kFirstEight, 8);
    g.shuffle(kReversed);
    g.ende();
    g.play();
    // Three headings of 15 characters, each with a blank, fill columns 4 to 51; the next one
    // starts at 52.
    const std::string headings = "NAME            WOHNORT         BERUF           ";
    expect_probes(g.h.terminal.screen_at_key(0),
                  {
                      {2, 2, "┌", 7, 1}, {12, 68, "┘", 7, 1},    // the name box, 65 wide
                      {14, 18, "┌", 7, 1}, {23, 68, "┘", 7, 1},  // the value box
                      {21, 2, "┌", 7, 1}, {23, 15, "┘", 7, 1}, {22, 3, " WHO'S WHO", 7, 1},
                      {14, 2, "┌", 7, 0}, {19, 15, "┘", 7, 0},   // the column box, 3 + 1 rows
                      {3, 4, headings, 0, 3}, {3, 52, "HOBBY           ", 0, 3},
                      {5, 4, "PERSON 2       ", 7, 0}, {11, 4, "PERSON 8       ", 7, 0},
                      {15, 19, " STADT 8         BERUF 8         ", 7, 0}, {15, 52, "HOBBY 8        ", 7, 0},
                      {22, 52, "HOBBY 1        ", 7, 0},
                      {15, 3, "WOHNORT    ", 7, 0}, {16, 3, "BERUF      ", 7, 0}, {17, 3, "HOBBY      ", 7, 0},
                      {1, 1, " ", 0, 7}, {25, 80, " ", 0, 7},
                  },
                  "difficulty 2");
}

// Eight persons times answers plus bonus gives the same total each time: 8 * (4 * 50 + 50), 8 * (3
// * 75 + 25) and 8 * (2 * 100 + 50).
TEST(WhosWho, APerfectGameScores2000AtEveryDifficulty) {
    for (int difficulty : {1, 2, 3}) {
        Game g(difficulty, persons(10));
        g.draw_records({3, 1, 10, 4, 5, 6, 7, 8}, 10);
        g.shuffle(kReversed);
        // p is the place in the name table, not the record number; item_of uses the same
        // numbering.
        for (int p = 1; p <= 8; ++p)
            for (int c = 1; c <= g.columns(); ++c) g.give(p, c, g.item_of(p));
        g.ende();
        EXPECT_EQ(g.play(), 2000) << difficulty;
        EXPECT_EQ(g.h.utf8(13, 2, 77),
                  "                GRATULIERE, SIE HABEN 2000 PUNKTE ERREICHT.                  ")
            << difficulty;
        // Person 1 is record 3; every person shows the bonus.
        EXPECT_EQ(g.h.utf8(4, 4, 15), "PERSON 3       ");
        EXPECT_EQ(g.h.utf8(4, 20, 15), "STADT 3        ");
        EXPECT_EQ(g.h.utf8(15, 3, 5), " BONU");
    }
}

TEST(WhosWho, EndeAtOnceScoresNothing) {
    for (int difficulty : {1, 2, 3}) {
        Game g(difficulty, persons(8));
        g.draw_records(kFirstEight, 8);
        g.shuffle(kFirstEight);
        g.ende();
        EXPECT_EQ(g.play(), 0) << difficulty;
    }
    // Blank values are not matched by the blank of an answer never given.
    auto blank = persons(8);
    // Difficulty 3 shows just these two attributes, so every true value is blank here.
    for (auto& p : blank) p.a1 = p.a2 = "";
    Game g(3, blank);
    g.draw_records(kFirstEight, 8);
    g.shuffle(kFirstEight);
    g.ende();
    EXPECT_EQ(g.play(), 0);
}

TEST(WhosWho, TwoPersonsSharingATextAreBothRightWithEitherEntry) {
    auto people = persons(8);
    // Answers are compared as text, not by the entry they came from. Each of the two earns 100,
    // without a bonus because the second column stays open.
    people[0].a1 = people[1].a1 = "BERLIN";
    Game g(3, people);
    g.draw_records(kFirstEight, 8);
    g.shuffle(kFirstEight);
    g.give(1, 1, 2);  // the entry that came from person 2
    g.give(2, 1, 1);
    g.ende();
    EXPECT_EQ(g.play(), 200);
}

TEST(WhosWho, AValueGivenTwiceKeepsTheLastAndBothMarks) {
    struct Case {
        int first, last;  // entries given to person 1 in column 1
        int score;
    };
    // Entry 1 is right for person 1 and entry 5 is wrong, so the score shows which of the two
    // answers counted.
    for (const Case& k : {Case{5, 1, 100}, Case{1, 5, 0}}) {
        Game g(3, persons(8));
        g.draw_records(kFirstEight, 8);
        g.shuffle(kFirstEight);
        g.give(1, 1, k.first);
        g.give(1, 1, k.last);
        g.ende();
        EXPECT_EQ(g.play(), k.score) << k.first;
        // Before ENDE: the name table shows the last value, both entries
        // carry the mark.
        const Screen& before = g.h.terminal.screen_at_key(g.h.terminal.keys_given() - 4);
        // The last four keys are two Downs and Enter for ENDE, then the result's Enter, so this
        // screen has the column bar open and nothing evaluated yet.
        EXPECT_EQ(shown_text(before, 4, 20, 7), "STADT " + std::to_string(k.last));
        EXPECT_EQ(shown_text(before, 14 + k.first, 19, 1), "*");
        EXPECT_EQ(shown_text(before, 14 + k.last, 19, 1), "*");
        // An entry never given stays unmarked.
        EXPECT_EQ(shown_text(before, 14 + 3, 19, 1), " ");
    }
}

TEST(WhosWho, FewerThanEightPersonsGiveANoticeAndNoGame) {
    struct Case {
        int in_file, count;
        bool plays;
    };
    // A game needs at least eight in the smaller of the two numbers: 8 in the file with a count of
    // 7 fails, as does 7 with 50, while 10 with 50 plays.
    for (const Case& k : {Case{7, 7, false}, Case{8, 7, false}, Case{7, 50, false}, Case{8, 8, true},
                          Case{10, 50, true}}) {
        Game g(3, persons(k.in_file), k.count);
        if (k.plays) {
            // Drawn from the records the file has, not from the count.
            g.draw_records(kFirstEight, k.in_file);
            g.shuffle(kFirstEight);
            g.ende();
        }
        // Both outcomes score 0, so the notice and the name table have to tell them apart.
        EXPECT_EQ(g.play(), 0) << k.in_file << " " << k.count;
        const bool notice = g.h.dump().find("WENIGER ALS ACHT PERSONEN") != std::string::npos;
        EXPECT_EQ(notice, !k.plays) << k.in_file << " " << k.count;
        if (k.plays) {
            EXPECT_EQ(g.h.utf8(11, 4, 15), "PERSON 8       ");
        }
    }
}

}  // namespace
}  // namespace zb
