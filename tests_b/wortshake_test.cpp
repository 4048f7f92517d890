#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests_b/b2_testing.h"
#include "tests_b/group_b.h"

namespace zb {
namespace {

using test::append;
using test::colour_is;
using test::shake_draws;
using test::TopicWord;
using test::unit_for;

constexpr int kTopic = 7;

const KeyValue kAnyKey = KeyValue("x");

// The bar's second item, the word typed, the key after "BITTE TASTE".
std::vector<KeyValue> solve_keys(const std::string& utf8_word) {
    std::vector<KeyValue> keys = {test::down(), test::enter()};
    append(keys, test::typed(cp(utf8_word)));
    keys.push_back(kAnyKey);
    return keys;
}

const std::vector<KeyValue> kHelp = {test::enter()};

// Draws of word k of the topic: its record, the hidden positions, the shake.
std::vector<double> word_draws(int k, int letters, const std::vector<int>& hidden = {},
                               const std::vector<int>& order = {}) {
    std::vector<double> d = {unit_for(k, 30)};
    for (int h : hidden) d.push_back(unit_for(h, letters));
    append(d, shake_draws(letters, order));
    return d;
}

struct Game {
    test::TempDir dir;
    test::GameHarness h;
    std::vector<double> draws = {unit_for(kTopic, 66)};
    std::vector<KeyValue> keys;

    explicit Game(const std::vector<TopicWord>& words) { test::write_topic(dir, kTopic, "TIERE", words); }
    test::Played play(int difficulty) {
        keys.push_back(kAnyKey);  // the result screen
        return test::play_scripted(h, play_wortshake, test::at_difficulty(difficulty, dir.data()), draws, keys);
    }
    std::string row(const Screen& s, int row, int letters) const {
        std::string out;
        for (int i = 1; i <= letters; ++i) out += static_cast<char>(s.at(row, 2 * i + 12).ch);
        return cp437_to_utf8(out);
    }
};

const std::vector<TopicWord> kFiveOfEight = {
    {"KROKODIL", 8}, {"PINGUINE", 8}, {"ELEFANTS", 8}, {"DROMEDAR", 8}, {"LEOPARDE", 8}};

TEST(Wortshake, FiveWordsOfEightLettersGiveTwoThousand) {
    Game g(kFiveOfEight);
    g.h.console.print_at(1, 1, "OLD SCREEN");
    for (int k = 1; k <= 5; ++k) {
        append(g.draws, word_draws(k, 8, {}, k == 1 ? std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1} : std::vector<int>{}));
        append(g.keys, solve_keys(kFiveOfEight[static_cast<std::size_t>(k - 1)].word));
    }
    const test::Played r = g.play(3);
    EXPECT_EQ(r.score, 2000);

    const Screen& s = g.h.terminal.screen_at_key(0);
    EXPECT_TRUE(colour_is(s.at(1, 1), 0, 7));
    test::expect_boxes(s, {{2, 2, 34, 1}, {2, 40, 38, 1}, {6, 52, 17, 5}, {14, 52, 17, 1}, {18, 12, 30, 1},
                           {6, 12, 30, 1}, {10, 12, 30, 1}, {14, 12, 30, 1}}, 0, 3);
    EXPECT_EQ(test::screen_bytes(s, 3, 4, 32), cp("SONDERPRÜFUNG  W O R T S H A K E"));
    EXPECT_EQ(test::screen_bytes(s, 3, 41, 19), "  BEGRIFF:    TIERE");
    EXPECT_TRUE(colour_is(s.at(3, 41), 0, 3));
    EXPECT_EQ(test::screen_bytes(s, 15, 53, 16), "  PUNKTE      0 ");
    EXPECT_EQ(test::screen_bytes(s, 11, 53, 17), " WORTPUNKTE  400 ");
    EXPECT_TRUE(colour_is(s.at(11, 53), 7, 0));
    EXPECT_EQ(test::screen_bytes(s, 7, 54, 15), " H I L F E     ");
    EXPECT_TRUE(colour_is(s.at(7, 54), 0, 7));
    EXPECT_EQ(test::screen_bytes(s, 8, 54, 15), " E I N G A B E ");
    EXPECT_TRUE(colour_is(s.at(8, 54), 7, 0));
    EXPECT_EQ(g.row(s, 7, 8), "LIDOKORK");
    EXPECT_TRUE(colour_is(s.at(7, 14), 0, 3));
    EXPECT_EQ(g.row(s, 11, 8), "????????");
    EXPECT_EQ(test::screen_bytes(s, 11, 13, 17), " ? ? ? ? ? ? ? ? ");

    // The key after the first word: solved, typed in row 15, 400 points.
    const Screen& solved = g.h.terminal.screen_at_key(10);
    EXPECT_EQ(g.row(solved, 15, 8), "KROKODIL");
    EXPECT_EQ(test::screen_bytes(solved, 15, 53, 16), "  PUNKTE    400 ");
    EXPECT_EQ(cp437_to_utf8(test::screen_bytes(solved, 19, 13, 23)), "BITTE TASTE DRÜCKEN ...");
    EXPECT_EQ(g.row(g.h.terminal.screen_at_key(11), 7, 8), "PINGUINE");
    EXPECT_EQ(test::screen_bytes(g.h.terminal.screen_at_key(11), 19, 13, 23), std::string(23, ' '));

    test::expect_boxes(g.h.console.screen(), {{18, 2, 68, 1}}, 0, 3);
    EXPECT_EQ(g.h.text(19, 13, 44), "GRATULIERE, SIE HABEN  2000  PUNKTE ERZIELT.");
    EXPECT_TRUE(colour_is(g.h.cell(19, 13), 0, 3));
}

// Difficulty 1 masks two positions of the shaken row, 2 one, 3 none.
TEST(Wortshake, HiddenPositionsByDifficulty) {
    struct Case { int difficulty; std::vector<int> hidden; std::string row7; };
    const std::vector<Case> cases = {{1, {2, 8}, "L?DOKOR?"}, {2, {5}, "LIDO?ORK"}, {3, {}, "LIDOKORK"}};
    for (const Case& k : cases) {
        Game g(kFiveOfEight);
        for (int w = 1; w <= 5; ++w) {
            // A position drawn twice is drawn again.
            std::vector<int> hidden = k.hidden;
            if (w == 1 && hidden.size() == 2) hidden.insert(hidden.begin() + 1, hidden[0]);
            append(g.draws, word_draws(w, 8, w == 1 ? hidden : k.hidden, {8, 7, 6, 5, 4, 3, 2, 1}));
            append(g.keys, solve_keys(kFiveOfEight[static_cast<std::size_t>(w - 1)].word));
        }
        const test::Played r = g.play(k.difficulty);
        EXPECT_EQ(r.score, 2000) << k.difficulty;
        EXPECT_EQ(g.row(g.h.terminal.screen_at_key(0), 7, 8), k.row7) << k.difficulty;
    }
}

// A 4-letter word first, then 36 letters more: the budget of 2000 ends
// after the fourth word and every letter bought shows in the score.
const std::vector<TopicWord> kHausFirst = {
    {"HAUS", 4}, {"ABCDEFGHIJKLMN", 14}, {"OPQRSTUVWXYZAB", 14}, {"KROKODIL", 8}};

TEST(Wortshake, BoughtLettersCostFiftyEach) {
    struct Case {
        const char* name;
        std::vector<double> helps;     // the draws of the letters bought
        std::vector<KeyValue> keys;    // what the player does before solving
        std::string row11;             // the solution row before solving
        int worth, score;
    };
    std::vector<KeyValue> wrong = {test::down(), test::enter()};
    append(wrong, test::typed("HAUX"));
    const std::vector<Case> cases = {
        {"two letters, one drawn twice", {unit_for(2, 4), unit_for(2, 4), unit_for(4, 4)},
         {test::enter(), test::enter()},
         "?A?S", 100, 1900},
        {"every letter, a wrong input, then help for nothing",
         {unit_for(1, 4), unit_for(2, 4), unit_for(3, 4), unit_for(4, 4)},
         [&] {
             std::vector<KeyValue> k(4, test::enter());
             append(k, wrong);
             k.push_back(test::enter());
             return k;
         }(),
         "HAUS", 0, 1800},
        {"the same letter again after a wrong input", {unit_for(3, 4), unit_for(3, 4)},
         [&] { std::vector<KeyValue> k = {test::enter()}; append(k, wrong); k.push_back(test::enter()); return k; }(),
         "??U?", 100, 1900},
    };
    for (const Case& k : cases) {
        Game g(kHausFirst);
        append(g.draws, word_draws(1, 4));
        append(g.draws, k.helps);
        g.keys = k.keys;
        const int before_solving = static_cast<int>(g.keys.size());
        append(g.keys, solve_keys("HAUS"));
        append(g.draws, word_draws(2, 14));
        append(g.keys, solve_keys("ABCDEFGHIJKLMN"));
        append(g.draws, word_draws(3, 14));
        append(g.keys, solve_keys("OPQRSTUVWXYZAB"));
        append(g.draws, word_draws(4, 8));
        append(g.keys, solve_keys("KROKODIL"));
        const test::Played r = g.play(3);
        EXPECT_EQ(r.score, k.score) << k.name;
        const Screen& s = g.h.terminal.screen_at_key(before_solving);
        EXPECT_EQ(g.row(s, 11, 4), k.row11) << k.name;
        EXPECT_EQ(test::screen_bytes(s, 11, 53, 17), " WORTPUNKTE  " + std::string(k.worth ? "100" : "  0") + " ")
            << k.name;
        const Screen& solved = g.h.terminal.screen_at_key(before_solving + 6);
        EXPECT_EQ(test::screen_bytes(solved, 15, 53, 16), k.worth ? "  PUNKTE    100 " : "  PUNKTE      0 ") << k.name;
    }
}

// A word typed quickly, each letter already waiting when the one before is
// taken, loses none of its letters; a key typed before the first prompt is
// still thrown away.
TEST(Wortshake, AWordTypedQuicklyKeepsEveryLetter) {
    Game g(kFiveOfEight);
    g.h.terminal.push({test::down(), test::enter()});
    g.h.terminal.push_waiting(KeyValue("Q"));  // before the first prompt: dropped
    g.h.terminal.push(KeyValue("K"));
    for (const KeyValue& k : test::typed("ROKODIL")) g.h.terminal.push_waiting(k);
    g.h.terminal.push(kAnyKey);
    append(g.draws, word_draws(1, 8));
    for (int w = 2; w <= 5; ++w) {
        append(g.draws, word_draws(w, 8));
        append(g.keys, solve_keys(kFiveOfEight[static_cast<std::size_t>(w - 1)].word));
    }
    EXPECT_EQ(g.play(3).score, 2000);
}

// Lower case and umlauts typed count as the capitals; an extended key is
// kept as it is and makes the answer wrong, which clears the input row.
TEST(Wortshake, TypedLettersBecomeCapitals) {
    struct Case { const char* name; std::vector<KeyValue> typed; bool right; };
    std::vector<KeyValue> with_cursor = test::typed(cp("BÄ"));
    with_cursor.push_back(test::up());
    append(with_cursor, test::typed(cp("ENÖLÜ")));
    const std::vector<Case> cases = {
        {"capitals", test::typed(cp("BÄRENÖLÜ")), true},
        {"lower case and umlauts", test::typed(cp("bärenölü")), true},
        {"umlauts without dots", test::typed("barenolu"), false},
        {"a cursor key for a letter", with_cursor, false},
    };
    std::vector<TopicWord> words = kFiveOfEight;
    words[0] = {"BÄRENÖLÜ", 8};
    for (const Case& k : cases) {
        Game g(words);
        g.keys = {test::down(), test::enter()};
        append(g.keys, k.typed);
        if (k.right) {
            g.keys.push_back(kAnyKey);
        } else {
            append(g.keys, solve_keys("BÄRENÖLÜ"));
        }
        append(g.draws, word_draws(1, 8));
        for (int w = 2; w <= 5; ++w) {
            append(g.draws, word_draws(w, 8));
            append(g.keys, solve_keys(words[static_cast<std::size_t>(w - 1)].word));
        }
        const test::Played r = g.play(3);
        EXPECT_EQ(r.score, 2000) << k.name;
        const Screen& after = g.h.terminal.screen_at_key(10);
        if (k.right) {
            EXPECT_EQ(g.row(after, 15, 8), "BÄRENÖLÜ") << k.name;
        } else {
            EXPECT_EQ(test::screen_bytes(after, 15, 14, 28), std::string(28, ' ')) << k.name;
        }
    }
}

// A topic whose words run out before the budget ends the test with the
// points so far; a blank record (no letters) is passed over for nothing.
TEST(Wortshake, TopicUsedUpEndsTheTest) {
    std::vector<TopicWord> words = {{"", 0}};
    for (int k = 2; k <= 30; ++k) words.push_back({std::string(1, static_cast<char>('A' + k % 26)), 1});
    Game g(words);
    g.draws.push_back(unit_for(1, 30));
    for (int k = 2; k <= 30; ++k) {
        append(g.draws, word_draws(k, 1));
        append(g.keys, solve_keys(words[static_cast<std::size_t>(k - 1)].word));
    }
    const test::Played r = g.play(3);
    EXPECT_EQ(r.score, 29 * 50);
    EXPECT_EQ(g.h.text(19, 13, 44), "GRATULIERE, SIE HABEN  1450  PUNKTE ERZIELT.");
}

// A word stored in lower case is solved by typing it (in either case); one
// holding a control byte, which no letter key gives, is passed over.
TEST(Wortshake, WordsNobodyCouldTypeNeverHoldThePlayer) {
    for (const char* typed : {"KÄNGURUS", "kängurus"}) {
        std::vector<TopicWord> words = {{"KRO\x01ODIL", 8}, {"kängurus", 8}};
        for (std::size_t k = 1; k < kFiveOfEight.size(); ++k) words.push_back(kFiveOfEight[k]);
        Game g(words);
        g.draws.push_back(unit_for(1, 30));
        append(g.draws, word_draws(2, 8));
        append(g.keys, solve_keys(typed));
        for (int k = 3; k <= 6; ++k) {
            append(g.draws, word_draws(k, 8));
            append(g.keys, solve_keys(words[static_cast<std::size_t>(k - 1)].word));
        }
        const test::Played r = g.play(3);
        EXPECT_EQ(r.score, 2000) << typed;
        EXPECT_EQ(g.row(g.h.terminal.screen_at_key(0), 7, 8), "kängurus") << typed;
    }
}

// Without TRIX.DAT and BFIX3.DAT every word is blank: all thirty are
// passed over and the test ends with nothing, never waiting on a word.
TEST(Wortshake, MissingWordFilesEndTheTestAtOnce) {
    test::TempDir empty;
    test::GameHarness h;
    std::vector<double> draws = {unit_for(3, 66)};
    for (int k = 1; k <= 30; ++k) draws.push_back(unit_for(k, 30));
    const test::Played r =
        test::play_scripted(h, play_wortshake, test::at_difficulty(1, empty.data()), draws, {kAnyKey});
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(h.text(3, 41, 34), "  BEGRIFF:    " + std::string(20, ' '));
    EXPECT_EQ(h.text(19, 13, 41), "GRATULIERE, SIE HABEN  0  PUNKTE ERZIELT.");
}

// A word of one letter at difficulty 1 has that letter hidden and no
// second position to hide; a length field past the word's 14 places
// counts as 14, one past its text asks for blanks. 43 letters solved
// are cut to 2000. A wrong answer of 14 letters is wiped to its last.
TEST(Wortshake, ShortWordsAndLongLengthFields) {
    Game g({{"A", 1}, {"ABCDEFGHIJKLMN", 99}, {"OPQRSTUVWXYZAB", 14}, {"KROKODIL", 14}});
    append(g.draws, word_draws(1, 1, {1}));
    append(g.keys, solve_keys("A"));
    append(g.draws, word_draws(2, 14, {1, 2}));
    append(g.keys, {test::down(), test::enter()});
    append(g.keys, test::typed("ABCDEFGHIJKLMX"));
    const int after_wrong = static_cast<int>(g.keys.size());
    append(g.keys, solve_keys("ABCDEFGHIJKLMN"));
    append(g.draws, word_draws(3, 14, {1, 2}));
    append(g.keys, solve_keys("OPQRSTUVWXYZAB"));
    append(g.draws, word_draws(4, 14, {1, 2}));
    append(g.keys, solve_keys("KROKODIL      "));
    const test::Played r = g.play(1);
    EXPECT_EQ(r.score, 2000);
    EXPECT_EQ(g.row(g.h.terminal.screen_at_key(0), 7, 1), "?");
    EXPECT_EQ(g.row(g.h.terminal.screen_at_key(5), 7, 14), "??CDEFGHIJKLMN");
    EXPECT_EQ(g.row(g.h.terminal.screen_at_key(after_wrong - 1), 15, 14), "ABCDEFGHIJKLM_");
    EXPECT_EQ(test::screen_bytes(g.h.terminal.screen_at_key(after_wrong), 15, 13, 30), std::string(30, ' '));
}

}  // namespace
}  // namespace zb
