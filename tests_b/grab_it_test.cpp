#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests_b/b2_testing.h"
#include "tests_b/group_b.h"

namespace zb {
namespace {

using test::append;
using test::colour_is;
using test::position_draws;
using test::unit_for;

// The draws of a new P: its place, then its value.
std::vector<double> p_draws(FieldPos at, int value) {
    std::vector<double> d = position_draws(at);
    d.push_back(unit_for(value / 50, 5));
    return d;
}

std::vector<double> setup_draws(FieldPos player, FieldPos p, int value) {
    std::vector<double> d = position_draws(player);
    append(d, p_draws(p, value));
    return d;
}

// After a catch at `at`, one catch per value walking right along the row:
// each new P stands right of the player. Then the P placed after the last
// catch, and Enter for the result.
void catches_to_the_right(FieldPos at, const std::vector<int>& values, std::vector<double>& draws,
                          std::vector<KeyValue>& keys) {
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        append(draws, p_draws({at.row, at.col + i + 1}, values[static_cast<std::size_t>(i)]));
        keys.push_back(test::right());
    }
    append(draws, p_draws({at.row, at.col + n + 1}, 50));
    keys.push_back(test::enter());
}

const std::vector<int> kEight250 = {250, 250, 250, 250, 250, 250, 250, 250};

double vanish(int divisor) { return unit_for(1, divisor); }
constexpr double kStays = 0.99;

test::Played play(test::GameHarness& h, int difficulty, const std::vector<double>& draws,
                  const std::vector<KeyValue>& keys) {
    return test::play_scripted(h, play_grab_it, test::at_difficulty(difficulty), draws, keys);
}

// The three status fields as shown when key `key` was read.
std::string status_at(const test::GameHarness& h, int key) {
    return test::fields_text(h.terminal.screen_at_key(key), 22, {{35, 15}, {53, 9}, {66, 12}});
}

TEST(GrabIt, ScreenAndTheBlinkingCatch) {
    test::GameHarness h;
    h.console.print_at(1, 1, "OLD SCREEN");
    std::vector<double> draws = setup_draws({10, 40}, {10, 41}, 100);
    append(draws, position_draws({10, 41}));  // the player's place: drawn again
    std::vector<KeyValue> keys = {KeyValue("x"), test::right()};
    catches_to_the_right({10, 41}, kEight250, draws, keys);
    // The result waits for Enter: other keys before it are passed over.
    keys.insert(keys.end() - 1, {KeyValue("x"), KeyValue(" "), test::up()});
    const test::Played r = play(h, 2, draws, keys);
    EXPECT_EQ(r.score, 2000);

    const Screen& s = h.terminal.screen_at_key(0);
    EXPECT_TRUE(colour_is(s.at(1, 1), 0, 7));
    test::expect_boxes(s, {{2, 2, 76, 16}, {21, 2, 29, 1}, {21, 34, 15, 1}, {21, 52, 9, 1}, {21, 65, 13, 1}}, 7, 4);
    EXPECT_EQ(test::screen_bytes(s, 22, 3, 28), cp("SONDERPRÜFUNG  G R A B   I T"));
    EXPECT_TRUE(colour_is(s.at(22, 3), 7, 4));
    EXPECT_EQ(status_at(h, 0), "PUNKTZAHL:    0|FANG: 100|VERSUCHE: 40");
    EXPECT_TRUE(colour_is(s.at(22, 35), 7, 0));
    EXPECT_TRUE(colour_is(s.at(22, 77), 7, 0));
    EXPECT_EQ(s.at(10, 40).ch, kSmiley);
    EXPECT_TRUE(colour_is(s.at(10, 40), 7, 0));
    EXPECT_EQ(s.at(10, 41).ch, 'P');
    EXPECT_TRUE(colour_is(s.at(10, 41), 7, 0));

    // Caught: the P blinks where the player stands, the new one is placed
    // beside him, not on him, and shows its value at once.
    const Screen& caught = h.terminal.screen_at_key(2);
    EXPECT_EQ(caught.at(10, 41).ch, 'P');
    EXPECT_TRUE(colour_is(caught.at(10, 41), 23, 0));
    EXPECT_EQ(caught.at(10, 40).ch, ' ');
    EXPECT_TRUE(colour_is(caught.at(10, 40), 7, 4));
    EXPECT_EQ(caught.at(10, 42).ch, 'P');
    EXPECT_EQ(status_at(h, 2), "PUNKTZAHL:  100|FANG: 250|VERSUCHE: 39");
    // Stepping on leaves a blank where the caught P blinked.
    EXPECT_EQ(h.terminal.screen_at_key(3).at(10, 41).ch, ' ');
    EXPECT_EQ(h.text(22, 6, 26), "GRATULIERE, SIE HABEN 2000");
}

// 2000 ends the test at the next pass; a catch passing it is cut.
TEST(GrabIt, CatchesUpToTwoThousand) {
    struct Case { std::vector<int> values; std::string before_last; };
    const std::vector<Case> cases = {
        {{250, 250, 250, 250, 250, 250, 250, 250}, "1750"},
        {{250, 250, 250, 250, 250, 250, 250, 200, 250}, "1950"},
    };
    for (const Case& k : cases) {
        test::GameHarness h;
        std::vector<double> draws = setup_draws({10, 20}, {10, 21}, k.values[0]);
        std::vector<KeyValue> keys = {test::right()};
        catches_to_the_right({10, 21}, std::vector<int>(k.values.begin() + 1, k.values.end()), draws, keys);
        const int n = static_cast<int>(k.values.size());
        const test::Played r = play(h, 1, draws, keys);
        EXPECT_EQ(r.score, 2000) << k.before_last;
        EXPECT_EQ(status_at(h, n - 1).substr(0, 15), "PUNKTZAHL: " + k.before_last);
        EXPECT_EQ(h.text(22, 6, 26), "GRATULIERE, SIE HABEN 2000");
    }
}

// A P that vanishes after a step costs an attempt, earns nothing and its
// successor's value shows at once; a miss of the chance changes nothing.
TEST(GrabIt, VanishedPCostsAnAttempt) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws({10, 40}, {15, 60}, 100);
    draws.push_back(vanish(10));
    append(draws, p_draws({10, 38}, 200));
    draws.push_back(kStays);
    draws.push_back(kStays);
    std::vector<KeyValue> keys = {test::left(), test::right(), test::left(), test::left()};
    catches_to_the_right({10, 38}, kEight250, draws, keys);
    const test::Played r = play(h, 1, draws, keys);
    EXPECT_EQ(r.score, 2000);
    EXPECT_EQ(status_at(h, 0), "PUNKTZAHL:    0|FANG: 100|VERSUCHE: 50");
    EXPECT_EQ(status_at(h, 1), "PUNKTZAHL:    0|FANG: 200|VERSUCHE: 49");
    const Screen& vanished = h.terminal.screen_at_key(1);
    EXPECT_EQ(vanished.at(15, 60).ch, ' ');
    EXPECT_TRUE(colour_is(vanished.at(15, 60), 7, 4));
    EXPECT_EQ(vanished.at(10, 38).ch, 'P');
    EXPECT_EQ(status_at(h, 2), "PUNKTZAHL:    0|FANG: 200|VERSUCHE: 49");
    EXPECT_EQ(status_at(h, 3), "PUNKTZAHL:    0|FANG: 200|VERSUCHE: 49");
    EXPECT_EQ(status_at(h, 4).substr(0, 15), "PUNKTZAHL:  200");
}

// A P drawn into the last column is caught by a step right from column 77;
// one step further right does nothing.
TEST(GrabIt, APInTheLastColumnCanBeCaught) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws({10, 77}, {10, 78}, 250);
    std::vector<KeyValue> keys = {test::right(), test::right()};  // the catch, then the border
    // Seven more catches walking left along the row.
    for (int i = 1; i <= 7; ++i) {
        append(draws, p_draws({10, 78 - i}, 250));
        keys.push_back(test::left());
    }
    append(draws, p_draws({12, 40}, 50));  // the P placed after the last catch
    keys.push_back(test::enter());
    const test::Played r = play(h, 1, draws, keys);
    EXPECT_EQ(r.score, 2000);
    EXPECT_EQ(status_at(h, 1).substr(0, 15), "PUNKTZAHL:  250");
    EXPECT_EQ(status_at(h, 2).substr(0, 15), "PUNKTZAHL:  250") << "no step past column 78, no draw";
}

// The chance of vanishing is 1 in 10, 20 or 30 by difficulty: a draw just
// under 1/q makes the P vanish, one just over it leaves it standing.
TEST(GrabIt, VanishChanceByDifficulty) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const double q = 10.0 * difficulty;
        test::GameHarness h;
        std::vector<double> draws = setup_draws({10, 40}, {15, 60}, 100);
        draws.push_back(1.01 / q);  // stays
        draws.push_back(0.99 / q);  // vanishes
        append(draws, p_draws({10, 41}, 250));
        std::vector<KeyValue> keys = {test::right(), test::left(), test::right()};
        catches_to_the_right({10, 41}, {250, 250, 250, 250, 250, 250, 250}, draws, keys);
        const test::Played r = play(h, difficulty, draws, keys);
        EXPECT_EQ(r.score, 2000) << difficulty;
        const std::string attempts = std::to_string(60 - 10 * difficulty);
        const std::string fewer = std::to_string(59 - 10 * difficulty);
        EXPECT_EQ(status_at(h, 1), "PUNKTZAHL:    0|FANG: 100|VERSUCHE: " + attempts) << difficulty;
        EXPECT_EQ(h.terminal.screen_at_key(1).at(15, 60).ch, 'P') << difficulty;
        EXPECT_EQ(status_at(h, 2), "PUNKTZAHL:    0|FANG: 250|VERSUCHE: " + fewer) << difficulty;
        EXPECT_EQ(h.terminal.screen_at_key(2).at(15, 60).ch, ' ') << difficulty;
    }
}

// Keys that make no step, a refused step at the edge included, draw
// nothing: the P stays and no attempt goes.
TEST(GrabIt, NoVanishingWithoutAStep) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws({3, 40}, {3, 41}, 250);
    std::vector<KeyValue> keys = {KeyValue("a"), test::enter(), KeyValue(" "), test::home(), test::up(), test::right()};
    catches_to_the_right({3, 41}, {250, 250, 250, 250, 250, 250, 250}, draws, keys);
    const test::Played r = play(h, 1, draws, keys);
    EXPECT_EQ(r.score, 2000);
    for (int key = 0; key <= 5; ++key) {
        EXPECT_EQ(status_at(h, key), "PUNKTZAHL:    0|FANG: 250|VERSUCHE: 50") << key;
        EXPECT_EQ(h.terminal.screen_at_key(key).at(3, 41).ch, 'P') << key;
        EXPECT_EQ(h.terminal.screen_at_key(key).at(3, 40).ch, kSmiley) << key;
    }
}

// At difficulty 3 the thirtieth P is the last, caught or vanished, also
// far below 2000.
TEST(GrabIt, TheLastAttemptEndsTheTest) {
    struct Case { bool last_caught; int score; };
    for (const Case& k : {Case{true, 250}, Case{false, 0}}) {
        test::GameHarness h;
        std::vector<double> draws = setup_draws({10, 40}, {18, 3}, 100);
        std::vector<KeyValue> keys = test::to_and_fro(29);
        for (int i = 0; i < 29; ++i) {
            draws.push_back(vanish(30));
            append(draws, p_draws(i == 28 ? FieldPos{10, 38} : FieldPos{18, 3}, 250));
        }
        keys.push_back(k.last_caught ? test::left() : test::right());
        if (!k.last_caught) draws.push_back(vanish(30));
        append(draws, p_draws({18, 3}, 50));
        keys.push_back(test::enter());
        const test::Played r = play(h, 3, draws, keys);
        EXPECT_EQ(r.score, k.score) << k.last_caught;
        EXPECT_EQ(status_at(h, 28).substr(16), "FANG: 250|VERSUCHE:  2") << k.last_caught;
        EXPECT_EQ(status_at(h, 29).substr(16), "FANG: 250|VERSUCHE:  1") << k.last_caught;
        EXPECT_EQ(h.text(22, 6, 26), "GRATULIERE, SIE HABEN " + std::string(k.last_caught ? " 250" : "   0"));
    }
}

}  // namespace
}  // namespace zb
