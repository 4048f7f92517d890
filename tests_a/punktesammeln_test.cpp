#include <gtest/gtest.h>

#include "tests_a/a2_testing.h"
#include "tests_a/frame.h"

namespace zb {
namespace {

using test::down;
using test::concat;
using test::enter;
using test::repeat;
using test::right;
using test::unit_for;

// Draws that deal entry i of the value list onto cell i + 1.
std::vector<double> deal_in_order() { return test::units_for(1, 65, 65); }

// Entry 1 (a 250) goes to the last cell; entry 2 first hits that cell too
// and is drawn again; entry i then lies on cell i.
std::vector<double> deal_shifted() {
    std::vector<double> u = {unit_for(65, 65), unit_for(65, 65)};
    const auto rest = test::units_for(1, 64, 65);
    u.insert(u.end(), rest.begin(), rest.end());
    return u;
}

int question_marks(const Screen& s) {
    int n = 0;
    for (int r = 4; r <= 14; r += 2)
        for (int col = 3; col <= 46; ++col) n += s.at(r, col).ch == '?';
    return n;
}

TEST(Punktesammeln, ScreenMovesAndResult) {
    test::GameHarness h;
    h.random.push(deal_in_order());
    h.keys(concat({repeat(right(), 10), {right(), "x", test::up(), test::left()}, repeat(down(), 5), {enter()}}));
    int score = -1;
    h.run([&] { score = play_punktesammeln(h.console, test::context(3)); });
    ASSERT_EQ(h.terminal.keys_given(), 20);
    EXPECT_EQ(h.random.left(), 0u);

    const Screen& first = h.terminal.screen_at_key(0);
    test::expect_box(first, 3, 53, 17, 2, 7, 4, "title");
    EXPECT_EQ(test::text_of(first, 4, 56, 13), cp("SONDERPRÜFUNG"));
    EXPECT_EQ(test::text_of(first, 5, 56, 13), "PUNKTESAMMELN");
    test::expect_box(first, 3, 2, 44, 11, 7, 4, "grid");
    test::expect_box(first, 9, 56, 11, 3, 7, 4, "score");
    EXPECT_EQ(test::text_of(first, 10, 58, 9), "PUNKTZAHL");
    EXPECT_EQ(test::text_of(first, 12, 61, 4), "   0");
    EXPECT_EQ(test::text_of(first, 4, 3, 3), " \x01 ");
    EXPECT_EQ(test::text_of(first, 4, 7, 3), "250");         // cell 2
    EXPECT_EQ(test::text_of(first, 4, 43, 3), " 75");        // cell 11
    EXPECT_EQ(test::text_of(first, 6, 3, 3), " 75");         // cell 12
    EXPECT_EQ(test::text_of(first, 14, 43, 3), "  0");       // cell 66
    test::expect_colour(first, 14, 43, 3, 7, 4, "value");
    EXPECT_EQ(question_marks(first), 0);

    // One move right: an arrow where the token was, the token on cell 2.
    const Screen& moved = h.terminal.screen_at_key(1);
    EXPECT_EQ(test::text_of(moved, 4, 3, 7), " \x1A   \x01 ");
    EXPECT_EQ(test::text_of(moved, 12, 61, 4), " 250");

    // In the last column: the extra right beeps, the other keys do nothing,
    // and the game goes on.
    const Screen& edge = h.terminal.screen_at_key(14);
    EXPECT_EQ(test::text_of(edge, 4, 44, 1), "\x01");
    EXPECT_EQ(test::text_of(edge, 18, 22, 10), std::string(10, ' '));
    EXPECT_EQ(test::text_of(edge, 12, 61, 4), "1425");

    const Screen& last = h.terminal.screen_at_key(19);
    EXPECT_EQ(test::text_of(last, 4, 44, 1), "\x19");
    EXPECT_EQ(test::text_of(last, 14, 44, 1), "\x01");
    EXPECT_EQ(test::text_of(last, 12, 61, 4), "1535");
    test::expect_box(last, 17, 21, 44, 1, 7, 4, "result");
    EXPECT_EQ(test::text_of(last, 18, 22, 43), cp("GRATULIERE, SIE HABEN 1535 PUNKTE ERREICHT."));
    EXPECT_EQ(score, 1535);
    EXPECT_EQ(h.terminal.beeps(), 2);  // the edge and the last cell
}

struct PathCase {
    const char* name;
    std::vector<double> deal;
    std::vector<KeyValue> keys;
    int score;
    int beeps;
};

// Whatever the order, the token reaches the last cell after exactly 15
// moves; a move against an edge beeps and does not count.
TEST(Punktesammeln, FifteenMovesCollectTheEnteredCells) {
    const std::vector<PathCase> cases = {
        {"right first", deal_in_order(), concat({repeat(right(), 10), repeat(down(), 5)}), 1535, 1},
        {"down first, bottom edge", deal_in_order(),
         concat({repeat(down(), 5), {down(), down()}, repeat(right(), 10)}), 235, 3},
        {"zigzag", deal_in_order(),
         concat({{right(), down(), right(), down(), right(), down(), right(), down(), right(), down()},
                 repeat(right(), 5)}),
         // cells 2, 13, 14, 25, 26, 37, 38, 49, 50, 61, 62 .. 66
         250 + 75 + 75 + 50 + 50 + 25 + 25 + 10 + 10 + 10 + 0 + 0 + 0 + 0 + 0, 1},
        {"a cell drawn twice", deal_shifted(), concat({repeat(right(), 10), repeat(down(), 5)}), 1610, 1},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        h.random.push(k.deal);
        h.keys(k.keys);
        h.keys({enter(), enter()});  // the result key, and one that must stay unread
        int score = -1;
        h.run([&] { score = play_punktesammeln(h.console, test::context(3)); });
        EXPECT_EQ(score, k.score) << k.name;
        EXPECT_EQ(h.terminal.beeps(), k.beeps) << k.name;
        EXPECT_EQ(h.terminal.keys_left(), 1u) << k.name;
        EXPECT_EQ(h.random.left(), 0u) << k.name;
    }
}

struct HiddenCase {
    int difficulty;
    std::vector<int> hidden_draws;  // entries drawn, repeats included
    int hidden;
};

// Hidden values show " ? " and still count when entered.
TEST(Punktesammeln, HiddenValuesStillCount) {
    const std::vector<HiddenCase> cases = {
        {1, {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10}, 10},  // entry 3 drawn twice
        {2, {1, 2, 3, 4, 5}, 5},
        {3, {}, 0},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        for (int e : k.hidden_draws) h.random.push(unit_for(e, 65));
        h.random.push(deal_in_order());
        h.keys(concat({repeat(right(), 10), repeat(down(), 5), {enter()}}));
        int score = -1;
        h.run([&] { score = play_punktesammeln(h.console, test::context(k.difficulty)); });
        EXPECT_EQ(h.random.left(), 0u) << k.difficulty;
        const Screen& first = h.terminal.screen_at_key(0);
        EXPECT_EQ(question_marks(first), k.hidden) << k.difficulty;
        for (int cell = 2; cell <= k.hidden + 1; ++cell)  // entries 1.. lie on cells 2.. of the top row
            EXPECT_EQ(test::text_of(first, 4, 4 * cell, 3), " ? ") << k.difficulty << " cell " << cell;
        EXPECT_EQ(score, 1535) << k.difficulty;
    }
}

struct AheadCase {
    const char* name;
    bool moves_ahead;  // every move already waiting when the game looks
    bool extra_ahead;  // one more arrow pressed before the result shows
};

// Moves typed quickly all count, but an arrow pressed too often never
// takes the result away: only a key pressed after it does.
TEST(Punktesammeln, KeysTypedAheadMoveButNeverEndTheResult) {
    const std::vector<AheadCase> cases = {
        {"moves typed ahead", true, false},
        {"an arrow too many", false, true},
        {"both", true, true},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        h.random.push(deal_in_order());
        for (const auto& key : concat({repeat(right(), 10), repeat(down(), 5)})) {
            if (k.moves_ahead)
                h.terminal.push_waiting(key);
            else
                h.terminal.push(key);
        }
        if (k.extra_ahead) h.terminal.push_waiting(down());
        h.keys({enter()});
        int score = -1;
        h.run([&] { score = play_punktesammeln(h.console, test::context(3)); });
        EXPECT_EQ(score, 1535) << k.name;
        EXPECT_EQ(h.terminal.keys_left(), 0u) << k.name;
        const Screen& at_enter = h.terminal.screen_at_key(h.terminal.keys_given() - 1);
        EXPECT_EQ(test::text_of(at_enter, 18, 22, 43), cp("GRATULIERE, SIE HABEN 1535 PUNKTE ERREICHT."))
            << k.name;
    }
}

TEST(Punktesammeln, ASecondGameDealsAfresh) {
    test::GameHarness h;
    const auto path = concat({repeat(right(), 10), repeat(down(), 5), {enter()}});
    for (int e = 1; e <= 10; ++e) h.random.push(unit_for(e, 65));
    h.random.push(deal_in_order());
    h.random.push(deal_shifted());
    h.keys(path);
    h.keys(path);
    int first = -1, second = -1;
    h.run([&] {
        first = play_punktesammeln(h.console, test::context(1));
        second = play_punktesammeln(h.console, test::context(3));
    });
    EXPECT_EQ(first, 1535);
    EXPECT_EQ(second, 1610);
    EXPECT_EQ(question_marks(h.terminal.screen_at_key(16)), 0);
    EXPECT_EQ(test::text_of(h.terminal.screen_at_key(16), 4, 3, 3), " \x01 ");
    EXPECT_EQ(h.random.left(), 0u);
}

// Whatever keys come, the game ends on the 15th move with 15 cells
// collected, at most the 1800 of the largest values.
TEST(Punktesammeln, EveryGameEndsAfterFifteenMoves) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        test::GameHarness h;
        test::Stream s(seed);
        for (int i = 0; i < 2000; ++i) h.random.push(s.unit());
        const KeyValue choices[] = {right(), down(), test::up(), "a"};
        for (int i = 0; i < 400; ++i) h.keys({choices[s.next(4)]});
        int score = -1;
        const auto exit = h.run([&] { score = play_punktesammeln(h.console, test::context(1 + s.next(3))); });
        ASSERT_EQ(exit.kind, test::ProgramExit::kNone) << seed;
        EXPECT_GE(score, 0) << seed;
        EXPECT_LE(score, 1800) << seed;
        int arrows = 0;
        for (int r = 4; r <= 14; r += 2)
            for (int k = 1; k <= 11; ++k) arrows += h.cell(r, 4 * k).ch == 26 || h.cell(r, 4 * k).ch == 25;
        EXPECT_EQ(arrows, 15) << seed;
        EXPECT_EQ(h.text(14, 44, 1), "\x01") << seed;
        EXPECT_EQ(h.text(18, 22, 21), "GRATULIERE, SIE HABEN") << seed;
    }
}

}  // namespace
}  // namespace zb
