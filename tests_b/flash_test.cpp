#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests_b/b2_pause.h"
#include "tests_b/b2_testing.h"
#include "tests_b/group_b.h"

namespace zb {
namespace {

using test::append;
using test::colour_is;
using test::TopicWord;
using test::unit_for;

constexpr int kTopic = 12;
const KeyValue kAnyKey = KeyValue("x");

const std::vector<TopicWord> kWords = {
    {"KROKODIL", 8}, {"PINGUIN", 7}, {"ELEFANT", 7},   {"DROMEDAR", 8}, {"LEOPARD", 7},
    {"HAMSTER", 7},  {"OTTER", 5},   {"NASHORN", 7},   {"TAPIR", 5},    {"ERDMAENNCHEN", 12}};
// The grid row each of the ten words is given.
const std::vector<int> kRows = {10, 1, 5, 3, 7, 2, 9, 4, 8, 6};

int screen_row(int grid_row) { return 2 * grid_row + 1; }

// Records, for every pause, which grid rows were lit and which word stood
// in the word box; it never sleeps.
class PauseLog final : public Pause {
public:
    struct Moment {
        std::vector<int> lit;
        std::string word;
        std::string message;
        std::chrono::milliseconds length;
    };
    void pause(Console& c, std::chrono::milliseconds length) override {
        Moment m{{}, test::screen_bytes(c.screen(), 8, 54, 14), test::screen_bytes(c.screen(), 12, 54, 17), length};
        for (int r = 1; r <= 10; ++r)
            if (colour_is(c.screen().at(screen_row(r), 4), 7, 0)) m.lit.push_back(r);
        moments.push_back(m);
    }
    std::vector<Moment> moments;
};

struct Game {
    test::TempDir dir;
    test::GameHarness h;
    PauseLog log;
    ScopedPause seam{log};
    std::vector<double> draws = {unit_for(kTopic, 66)};
    std::vector<KeyValue> keys = {kAnyKey};  // "TASTE DRÜCKEN ..."

    Game() {
        test::write_topic(dir, kTopic, "TIERE", kWords);
        // Word k drawn is record 11 - k: the draws need not run in order.
        for (int w = 0; w < 10; ++w) {
            draws.push_back(unit_for(10 - w, 30));
            // The first row drawn twice is drawn again.
            if (w == 1) draws.push_back(unit_for(kRows[0], 10));
            draws.push_back(unit_for(kRows[static_cast<std::size_t>(w)], 10));
        }
    }
    // Word w (from 0) as shown and typed: word 1 is record 10.
    static const TopicWord& word(int w) { return kWords[static_cast<std::size_t>(9 - w)]; }
    test::Played play(int difficulty) {
        keys.push_back(kAnyKey);  // the result screen
        return test::play_scripted(h, play_flash, test::at_difficulty(difficulty, dir.data()), draws, keys);
    }
};

// The keys that move the selector from one screen row to another the
// short way round, then Enter and the key after the verdict.
std::vector<KeyValue> pick(int from_row, int to_row) {
    const int down = ((to_row - from_row) / 2 + 10) % 10;
    const bool go_down = down <= 5;
    const int presses = go_down ? down : 10 - down;
    std::vector<KeyValue> keys(static_cast<std::size_t>(presses), go_down ? test::down() : test::up());
    keys.push_back(test::enter());
    keys.push_back(kAnyKey);
    return keys;
}

TEST(Flash, AllRowsRightGiveTwoThousand) {
    struct Case { int difficulty, asked; std::string per_row; };
    for (const Case& k : {Case{1, 10, " 200"}, Case{2, 8, " 250"}, Case{3, 5, " 400"}}) {
        Game g;
        int selector = 3;
        for (int w = 0; w < k.asked; ++w) {
            const int target = screen_row(kRows[static_cast<std::size_t>(w)]);
            append(g.keys, pick(selector, target));
            selector = target;
        }
        const test::Played r = g.play(k.difficulty);
        EXPECT_EQ(r.score, 2000) << k.difficulty;
        ASSERT_EQ(g.log.moments.size(), static_cast<std::size_t>(3 * k.asked)) << k.difficulty;
        for (std::size_t i = 0; i < g.log.moments.size(); ++i) {
            const int w = static_cast<int>(i) % k.asked;
            EXPECT_EQ(g.log.moments[i].lit, std::vector<int>{kRows[static_cast<std::size_t>(w)]}) << i;
            EXPECT_EQ(g.log.moments[i].word, fit(cp(Game::word(w).word), 14)) << i;
            // A pause a person can read: one and a half seconds.
            EXPECT_EQ(g.log.moments[i].length, std::chrono::milliseconds(1500));
        }
        // The verdict after the first word.
        const Screen& first = g.h.terminal.screen_at_key(static_cast<int>(pick(3, screen_row(kRows[0])).size()));
        EXPECT_EQ(test::screen_bytes(first, 12, 54, 18), "RICHTIG GERATEN!  ") << k.difficulty;
        EXPECT_EQ(test::screen_bytes(first, 21, 58, 12), "PUNKTE: " + k.per_row) << k.difficulty;
        test::expect_boxes(g.h.console.screen(), {{20, 2, 68, 1}}, 7, 4);
        EXPECT_EQ(g.h.text(21, 13, 44), "GRATULIERE, SIE HABEN  2000  PUNKTE ERZIELT.") << k.difficulty;
        EXPECT_TRUE(colour_is(g.h.cell(21, 13), 7, 4));
    }
}

TEST(Flash, Screen) {
    Game g;
    g.h.console.print_at(1, 1, "OLD SCREEN");
    for (int w = 0; w < 5; ++w) append(g.keys, {test::enter(), kAnyKey});
    g.play(3);
    const Screen& s = g.h.terminal.screen_at_key(0);
    EXPECT_TRUE(colour_is(s.at(1, 1), 0, 7));
    test::expect_boxes(s, {{2, 53, 19, 2}, {2, 2, 43, 20}, {20, 57, 12, 1}}, 0, 3);
    test::expect_boxes(s, {{7, 53, 19, 1}, {11, 53, 20, 1}, {15, 53, 20, 1}}, 7, 0);
    EXPECT_EQ(test::screen_bytes(s, 3, 57, 13), cp("SONDERPRÜFUNG"));
    EXPECT_EQ(test::screen_bytes(s, 4, 59, 9), "F L A S H");
    EXPECT_TRUE(colour_is(s.at(3, 57), 0, 3));
    EXPECT_EQ(test::screen_bytes(s, 21, 58, 12), "PUNKTE:    0");
    EXPECT_TRUE(colour_is(s.at(21, 58), 7, 0));
    EXPECT_EQ(test::screen_bytes(s, 16, 54, 20), "TIERE               ");
    EXPECT_TRUE(colour_is(s.at(16, 54), 7, 0));
    EXPECT_EQ(test::screen_bytes(s, 12, 54, 17), cp("TASTE DRÜCKEN ..."));
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(test::screen_bytes(s, screen_row(r), 3, 42), " ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ?  ? ");
        EXPECT_TRUE(colour_is(s.at(screen_row(r), 3), 0, 3));
        EXPECT_TRUE(colour_is(s.at(screen_row(r), 44), 0, 3));
    }
    ASSERT_FALSE(g.log.moments.empty());
    EXPECT_EQ(g.log.moments[0].message, std::string(17, ' '));
}

// Up from the top row goes to the bottom one and down from the bottom to
// the top; the selector stays where the last answer left it; other keys
// do nothing. A wrong row shows the word in its true row and scores nothing.
TEST(Flash, SelectorWrapsAndKeepsItsPlace) {
    Game g;
    g.keys.insert(g.keys.end(), {test::up(), KeyValue("a"), test::enter(), kAnyKey});  // 3 -> 21: row 10
    g.keys.insert(g.keys.end(), {test::down(), test::enter(), kAnyKey});               // 21 -> 3: row 1
    g.keys.insert(g.keys.end(), {test::down(), test::down(), test::enter(), kAnyKey}); // 3 -> 7: row 3, not 5
    const int wrong_verdict = static_cast<int>(g.keys.size()) - 1;
    g.keys.insert(g.keys.end(), {test::down(), test::enter(), kAnyKey});               // 7 -> 9: row 4, not 3
    g.keys.insert(g.keys.end(), {test::down(), test::down(), test::down(), test::enter(), kAnyKey});  // 15: row 7
    const test::Played r = g.play(3);
    EXPECT_EQ(r.score, 3 * 400);

    const Screen& up = g.h.terminal.screen_at_key(2);
    EXPECT_TRUE(colour_is(up.at(21, 4), 7, 0));
    EXPECT_TRUE(colour_is(up.at(3, 4), 0, 3));
    const Screen& second = g.h.terminal.screen_at_key(5);
    EXPECT_TRUE(colour_is(second.at(21, 4), 7, 0));
    EXPECT_EQ(test::screen_bytes(second, 8, 54, 14), fit(cp(Game::word(1).word), 14));
    EXPECT_EQ(cp437_to_utf8(test::screen_bytes(second, 12, 54, 17)), "ZEILE WÄHLEN  ...");

    const Screen& wrong = g.h.terminal.screen_at_key(wrong_verdict);
    EXPECT_EQ(test::screen_bytes(wrong, 12, 54, 18), "FALSCH GERATEN!   ");
    EXPECT_EQ(test::screen_bytes(wrong, 21, 58, 12), "PUNKTE:  800");
    EXPECT_EQ(test::screen_bytes(wrong, screen_row(5), 3, 21), " N  A  S  H  O  R  N ");
    EXPECT_EQ(test::screen_bytes(wrong, screen_row(5), 24, 3), " ? ");
    EXPECT_TRUE(colour_is(wrong.at(screen_row(5), 4), 7, 0));
    EXPECT_TRUE(colour_is(wrong.at(7, 4), 7, 0));
    // The next word: the true row is hidden again, the selector still lit.
    const Screen& next = g.h.terminal.screen_at_key(wrong_verdict + 1);
    EXPECT_EQ(test::screen_bytes(next, screen_row(5), 3, 6), " ?  ? ");
    EXPECT_TRUE(colour_is(next.at(screen_row(5), 4), 0, 3));
    EXPECT_TRUE(colour_is(next.at(7, 4), 7, 0));
}

// At difficulty 3 the five words asked light their rows three times each;
// the rows of the other five stay dark throughout.
TEST(Flash, FiveDarkRowsAtDifficultyThree) {
    Game g;
    for (int w = 0; w < 5; ++w) append(g.keys, {test::enter(), kAnyKey});
    g.play(3);
    std::multiset<int> lit;
    for (const auto& m : g.log.moments) lit.insert(m.lit.begin(), m.lit.end());
    EXPECT_EQ(lit.size(), 15u);
    for (int w = 0; w < 10; ++w) EXPECT_EQ(lit.count(kRows[static_cast<std::size_t>(w)]), w < 5 ? 3u : 0u) << w;
}

// Without the word files the words are blank but still take their rows;
// the test plays through.
TEST(Flash, MissingWordFilesStillPlay) {
    test::TempDir empty;
    test::GameHarness h;
    PauseLog log;
    ScopedPause seam(log);
    std::vector<double> draws = {unit_for(3, 66)};
    for (int w = 1; w <= 10; ++w) append(draws, {unit_for(w, 30), unit_for(w, 10)});
    std::vector<KeyValue> keys = {kAnyKey};
    for (int w = 0; w < 5; ++w) append(keys, {test::enter(), kAnyKey});
    keys.push_back(kAnyKey);
    const test::Played r = test::play_scripted(h, play_flash, test::at_difficulty(3, empty.data()), draws, keys);
    EXPECT_EQ(r.score, 400);  // the selector stays on row 1, where the first word is
    EXPECT_EQ(log.moments.size(), 15u);
    EXPECT_EQ(log.moments[0].word, std::string(14, ' '));
}

TEST(FlashPause, ShowsTheScreenAndIsReplaceable) {
    test::GameHarness h;
    h.console.print_at(1, 1, "X");
    const int frames = h.terminal.frames();
    SleepingPause().pause(h.console, std::chrono::milliseconds(0));
    EXPECT_EQ(h.terminal.frames(), frames + 1);
    EXPECT_EQ(h.terminal.shown().at(1, 1).ch, 'X');
    {
        PauseLog log;
        ScopedPause seam(log);
        current_pause().pause(h.console, kFlashPause);
        EXPECT_EQ(log.moments.size(), 1u);
    }
    EXPECT_NE(dynamic_cast<SleepingPause*>(&current_pause()), nullptr);
}

}  // namespace
}  // namespace zb
