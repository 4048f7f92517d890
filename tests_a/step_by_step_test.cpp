#include <gtest/gtest.h>

#include "tests_a/a2_step_by_step.h"
#include "tests_a/a2_testing.h"
#include "tests_a/frame.h"

namespace zb {
namespace {

using test::concat;
using test::enter;
using test::pick;
using test::unit_for;

// Draws that put the i-th value of the deal on field i.
std::vector<double> deal_in_order() { return test::units_for(1, kStepFields, kStepFields); }

// Field i of that deal.
constexpr std::array<int, kStepFields + 1> kInOrder = {
    0, 250, 500, 750, 1000, 1250, 1500, 1750, 250, 500, 750, 1000, 1250, 1500, 1750, 100, 100, 50, 50, 2000};

TEST(StepByStep, DealDrawsAgainWhileTheFieldHasAValue) {
    test::GameHarness h;
    // The first value lands on field 19; every later one first hits 19
    // again, then takes the field above its own place.
    h.random.push(unit_for(19, 19));
    for (int i = 2; i <= kStepFields; ++i) h.random.push({unit_for(19, 19), unit_for(i - 1, 19)});
    const auto field = deal_step_values(h.console);
    const std::array<int, kStepFields + 1> expected = {
        0, 500, 750, 1000, 1250, 1500, 1750, 250, 500, 750, 1000, 1250, 1500, 1750, 100, 100, 50, 50, 2000, 250};
    EXPECT_EQ(field, expected);
    EXPECT_EQ(h.random.left(), 0u);
}

TEST(StepByStep, ScreenAndAWholeGame) {
    test::GameHarness h;
    h.random.push(deal_in_order());
    h.random.push({unit_for(3, 3), unit_for(3, 3), unit_for(2, 3)});
    // Player 1 to 10 at c = 12: the computer's 3 and 2 would reach him, its 1 ends the game.
    h.random.push({unit_for(3, 3), unit_for(2, 3), unit_for(1, 3)});
    h.keys(concat({pick(3), {enter()}, pick(3), {enter()}, pick(3), {enter()},  // p 3, 6, 9; c 17, 14, 12
                   pick(3), pick(1),                                           // 9 + 3 = 12 beeps; then 10
                   {enter()}}));
    int score = -1;
    h.run([&] { score = play_step_by_step(h.console, PlayContext{}); });
    ASSERT_EQ(h.terminal.keys_given(), 17);
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(h.terminal.beeps(), 1);

    const Screen& first = h.terminal.screen_at_key(0);
    test::expect_box(first, 15, 39, 31, 1, 7, 1, "title");
    EXPECT_EQ(test::text_of(first, 16, 42, 27), cp("SONDERPRÜFUNG  STEP BY STEP"));
    test::expect_box(first, 1, 8, 20, 21, 7, 1, "ladder");
    test::expect_box(first, 2, 32, 39, 3, 7, 1, "questions");
    EXPECT_EQ(test::text_of(first, 3, 10, 5), "  250");
    EXPECT_EQ(test::text_of(first, 9, 10, 5), "1,750");
    EXPECT_EQ(test::text_of(first, 17, 10, 5), "  100");
    EXPECT_EQ(test::text_of(first, 20, 10, 5), "   50");
    EXPECT_EQ(test::text_of(first, 21, 10, 5), "2,000");
    test::expect_colour(first, 21, 10, 5, 7, 1, "value");
    EXPECT_EQ(test::text_of(first, 2, 18, 9), "\x01 SPIELER");
    EXPECT_EQ(test::text_of(first, 22, 18, 7), "\x02 COMPI");
    EXPECT_EQ(test::text_of(first, 3, 33, 39), cp("WIEVIEL FELDER MÖCHTEN SIE VORRÜCKEN?  "));
    for (int col : {35, 49, 63}) EXPECT_EQ(test::text_of(first, 5, col + 1, 1), std::string(1, "123"[(col - 35) / 14]));
    test::expect_colour(first, 5, 35, 3, 0, 7, "chosen item");
    test::expect_colour(first, 5, 49, 3, 7, 0, "other item");

    // The wait after the third pair: the computer moved 2, from row 16 to row 14.
    const Screen& third = h.terminal.screen_at_key(11);
    EXPECT_EQ(test::text_of(third, 5, 33, 35), cp("DER COMPUTER RÜCKT  2 FELD(ER) VOR."));
    test::expect_colour(third, 5, 33, 35, 7, 1, "computer message");
    EXPECT_EQ(test::text_of(third, 11, 18, 9), "\x01 SPIELER");
    EXPECT_EQ(test::text_of(third, 14, 18, 10), "\x02 COMPI   ");
    EXPECT_EQ(test::text_of(third, 16, 18, 10), std::string(10, ' '));
    EXPECT_EQ(test::text_of(third, 8, 18, 9), std::string(9, ' '));
    // The next question: the message is gone.
    EXPECT_EQ(test::text_of(h.terminal.screen_at_key(12), 5, 38, 11), std::string(11, ' '));

    // The end: player on field 10, computer on 11.
    EXPECT_EQ(score, kInOrder[10]);
    const Screen& last = h.terminal.screen_at_key(16);
    test::expect_box(last, 9, 32, 45, 1, 7, 1, "result");
    EXPECT_EQ(test::text_of(last, 10, 33, 43), cp("GRATULIERE, SIE HABEN  750  PUNKTE ERZIELT."));
    EXPECT_EQ(test::text_of(last, 12, 18, 9), "\x01 SPIELER");
    EXPECT_EQ(test::text_of(last, 13, 18, 7), "\x02 COMPI");
    EXPECT_EQ(test::text_of(last, 5, 33, 35), cp("DER COMPUTER RÜCKT  1 FELD(ER) VOR."));
}

struct BlockedCase {
    int p, c;
    std::vector<int> picks;  // moves tried in turn; the last one fits
    int beeps;
};

// Near the computer a move that reaches or passes it beeps and is asked
// again; the move that makes the tokens neighbours ends the game before the
// computer draws.
TEST(StepByStep, MovesThatReachTheComputerAreRefused) {
    const std::vector<BlockedCase> cases = {
        {17, 19, {2, 3, 1}, 2},
        {16, 19, {3, 2}, 1},
        {15, 19, {3}, 0},
        {0, 2, {3, 2, 1}, 2},
    };
    for (const auto& k : cases) {
        test::GameHarness h;  // no random values: any draw fails the test
        StepGame g;
        g.value = kInOrder;
        g.p = k.p;
        g.c = k.c;
        draw_step_screen(h.console, g);
        for (int m : k.picks) h.keys(pick(m));
        h.keys({enter()});
        int score = -1;
        h.run([&] { score = play_step_moves(h.console, g); });
        EXPECT_EQ(h.terminal.beeps(), k.beeps) << k.p;
        EXPECT_EQ(g.p, k.c - 1) << k.p;
        EXPECT_EQ(g.c, k.c) << k.p;
        EXPECT_EQ(score, kInOrder[static_cast<std::size_t>(k.c - 1)]) << k.p;
        EXPECT_EQ(h.terminal.keys_left(), 0u) << k.p;
        EXPECT_EQ(h.text(k.c + 1, 18, 9), "\x01 SPIELER") << k.p;
    }
}

struct ComputerCase {
    int p, c;                  // after the player's move
    std::vector<double> draws;
    int moved;
};

// The computer's draws of 1 to 3 are made again while it would reach or
// pass the player.
TEST(StepByStep, ComputerDrawsAgainWhileItWouldReachThePlayer) {
    const std::vector<ComputerCase> cases = {
        {4, 6, {unit_for(3, 3), unit_for(2, 3), unit_for(1, 3)}, 1},  // forced single step
        {4, 6, {unit_for(1, 3)}, 1},
        {4, 7, {unit_for(3, 3), unit_for(2, 3)}, 2},
        {4, 8, {unit_for(3, 3)}, 3},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        StepGame g;
        g.value = kInOrder;
        g.p = k.p - 1;  // one field to go by the player
        g.c = k.c;
        h.random.push(k.draws);
        draw_step_screen(h.console, g);
        h.keys(pick(1));
        if (k.c - k.moved != k.p + 1) h.keys(concat({{enter()}, pick(1)}));  // another pair ends it
        h.keys({enter()});
        h.run([&] { play_step_moves(h.console, g); });
        EXPECT_EQ(h.random.left(), 0u) << k.c << " " << k.draws.size();
        const Screen& after = h.terminal.screen_at_key(1);
        EXPECT_EQ(test::text_of(after, 5, 33, 35),
                  cp("DER COMPUTER RÜCKT ") + plain_number(k.moved) + cp(" FELD(ER) VOR."))
            << k.c;
        EXPECT_EQ(test::text_of(after, k.c - k.moved + 2, 18, 7), "\x02 COMPI") << k.c;
    }
}

struct AheadCase {
    const char* wait;
    std::size_t at;  // the key that ends the wait
    int row;         // what the screen shows while it waits
    const char* shown;
};

// A key pressed before a wait (twice on the choice, say) never ends it: the
// computer's message and the result stay until a key pressed after them.
TEST(StepByStep, KeysTypedBeforeAWaitCountForNothing) {
    const std::vector<AheadCase> cases = {
        {"after the computer's move", 1, 5, "DER COMPUTER RÜCKT  1 FELD(ER) VOR."},
        {"at the result", 3, 10, "GRATULIERE, SIE HABEN  1500  PUNKTE ERZIELT."},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        StepGame g;
        g.value = kInOrder;
        g.p = 4;
        g.c = 8;
        h.random.push(unit_for(1, 3));
        draw_step_screen(h.console, g);
        // 1 to field 5, the computer 1 to field 7, the wait, 1 to field 6, the result.
        test::push_with_key_ahead(h, {enter(), enter(), enter(), enter()}, k.at, enter());
        int score = -1;
        h.run([&] { score = play_step_moves(h.console, g); });
        EXPECT_EQ(h.terminal.keys_left(), 0u) << k.wait;
        EXPECT_EQ(h.random.left(), 0u) << k.wait;
        EXPECT_EQ(score, 1500) << k.wait;
        const std::string shown = cp(k.shown);
        EXPECT_EQ(test::text_of(h.terminal.screen_at_key(static_cast<int>(k.at) + 1), k.row, 33,
                                static_cast<int>(shown.size())),
                  shown)
            << k.wait;
    }
}

TEST(StepByStep, APositionWithNeighbouringTokensEndsAtOnce) {
    test::GameHarness h;
    StepGame g;
    g.value = kInOrder;
    g.p = 5;
    g.c = 6;
    draw_step_screen(h.console, g);
    h.keys({enter()});
    int score = -1;
    h.run([&] { score = play_step_moves(h.console, g); });
    EXPECT_EQ(score, 1250);
    EXPECT_EQ(h.terminal.keys_left(), 0u);
}

// Whatever is chosen and drawn, the game ends with the tokens on
// neighbouring fields and the player on field 1 to 18.
TEST(StepByStep, EveryGameEnds) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        test::GameHarness h;
        test::Stream s(seed);
        for (int i = 0; i < 500; ++i) h.random.push(s.unit());
        const KeyValue choices[] = {test::left(), test::right(), enter(), enter()};
        for (int i = 0; i < 500; ++i) h.keys({choices[s.next(4)]});
        int score = -1;
        const auto exit = h.run([&] { score = play_step_by_step(h.console, PlayContext{}); });
        ASSERT_EQ(exit.kind, test::ProgramExit::kNone) << seed;
        EXPECT_EQ(h.text(10, 33, 22), "GRATULIERE, SIE HABEN ") << seed;
        int player = 0, computer = 0;
        for (int row = 2; row <= 22; ++row) {
            if (h.text(row, 18, 9) == "\x01 SPIELER") player = row - 2;
            if (h.text(row, 18, 7) == "\x02 COMPI") computer = row - 2;
        }
        EXPECT_GE(player, 1) << seed;
        EXPECT_LE(player, 18) << seed;
        EXPECT_EQ(computer, player + 1) << seed;
        EXPECT_EQ(h.text(10, 33, 43).substr(22, plain_number(score).size() + 1), plain_number(score) + " ") << seed;
    }
}

}  // namespace
}  // namespace zb
