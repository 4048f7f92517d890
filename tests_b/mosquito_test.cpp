#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests_b/b2_testing.h"
#include "tests_b/group_b.h"

namespace zb {
namespace {

using test::append;
using test::colour_is;
using test::position_draws;

int swarm_size(int difficulty) { return 18 - 3 * difficulty; }

// The setup draws: the player, then every mosquito at `at` (the first few
// at `first` when given).
std::vector<double> setup_draws(int difficulty, FieldPos player, FieldPos at, const std::vector<FieldPos>& first = {}) {
    std::vector<double> draws = position_draws(player);
    for (int i = 0; i < swarm_size(difficulty); ++i)
        append(draws, position_draws(i < static_cast<int>(first.size()) ? first[static_cast<std::size_t>(i)] : at));
    return draws;
}

test::Played play(test::GameHarness& h, int difficulty, const std::vector<double>& draws,
                  const std::vector<KeyValue>& keys) {
    return test::play_scripted(h, play_mosquito, test::at_difficulty(difficulty), draws, keys);
}

// The three status fields as shown when key `key` was read.
std::string status_at(const test::GameHarness& h, int key) {
    return test::fields_text(h.terminal.screen_at_key(key), 22, {{41, 15}, {60, 8}, {71, 8}});
}

int mosquitoes_on_field(const Screen& s) {
    int n = 0;
    for (int row = 3; row <= 18; ++row)
        for (int col = 3; col <= 78; ++col) n += s.at(row, col).ch == 'M';
    return n;
}

const std::string kResult0 = "GRATULIERE, SIE HABEN    0 PUNKTE ERREICHT.    WEITER MIT  - RETURN - ";

TEST(Mosquito, ScreenSwarmAndAJumpOntoAMosquito) {
    test::GameHarness h;
    h.console.print_at(1, 1, "OLD SCREEN");
    std::vector<double> draws = setup_draws(2, {10, 40}, {18, 78}, {{5, 5}});
    // The first mosquito drawn on the player's place is drawn again.
    const std::vector<double> on_player = position_draws({10, 40});
    draws.insert(draws.begin() + 2, on_player.begin(), on_player.end());
    append(draws, position_draws({18, 78}));
    // The result waits for Enter: other keys are passed over.
    const test::Played r =
        play(h, 2, draws, {KeyValue("x"), KeyValue(" "), KeyValue("x"), KeyValue(" "), test::down(), test::enter()});
    EXPECT_EQ(r.score, 0);

    const Screen& s = h.terminal.screen_at_key(0);
    EXPECT_EQ(s.at(1, 1).ch, ' ');
    EXPECT_TRUE(colour_is(s.at(1, 1), 0, 7));
    test::expect_boxes(s, {{2, 2, 76, 16}, {21, 2, 34, 1}, {21, 40, 15, 1}, {21, 59, 8, 1}, {21, 70, 8, 1}}, 7, 4);
    EXPECT_EQ(test::screen_bytes(s, 22, 4, 31), cp("SONDERPRÜFUNG   M O S Q U I T O"));
    EXPECT_TRUE(colour_is(s.at(22, 4), 7, 4));
    EXPECT_EQ(status_at(h, 0), "PUNKTZAHL:    0|SPRAY: 2|JUMP:  2");
    EXPECT_TRUE(colour_is(s.at(22, 41), 7, 0));
    EXPECT_TRUE(colour_is(s.at(22, 78), 7, 0));
    EXPECT_EQ(s.at(10, 40).ch, kSmiley);
    EXPECT_TRUE(colour_is(s.at(10, 40), 7, 0));
    EXPECT_EQ(s.at(5, 5).ch, 'M');
    EXPECT_TRUE(colour_is(s.at(5, 5), 7, 0));
    EXPECT_EQ(s.at(18, 78).ch, 'M');
    EXPECT_EQ(s.at(12, 12).ch, ' ');
    EXPECT_TRUE(colour_is(s.at(12, 12), 7, 4));

    // The jump left a blank, the mosquito caught the player where he landed
    // and nobody moved.
    EXPECT_EQ(h.cell(10, 40).ch, ' ');
    EXPECT_TRUE(colour_is(h.cell(10, 40), 7, 4));
    EXPECT_EQ(h.cell(18, 78).ch, 'M');
    EXPECT_TRUE(colour_is(h.cell(18, 78), 23, 0));
    EXPECT_EQ(h.cell(5, 5).ch, 'M');
    EXPECT_EQ(h.text(22, 6, static_cast<int>(kResult0.size())), kResult0);
    EXPECT_TRUE(colour_is(h.cell(22, 6), 7, 4));
    EXPECT_EQ(h.cell(21, 2).ch, 218);
    EXPECT_EQ(h.cell(21, 79).ch, 191);
}

// Once the swarm is sprayed away the steps alone count: the step before
// the last leaves the test running, the last one reaches 2000.
TEST(Mosquito, StepsToTwoThousandByDifficulty) {
    struct Case { int difficulty, steps; std::string before_last; };
    for (const Case& k : {Case{1, 34, "1980"}, Case{2, 67, "1980"}, Case{3, 100, "1980"}}) {
        test::GameHarness h;
        std::vector<KeyValue> keys = {test::enter()};
        append(keys, test::to_and_fro(k.steps));
        keys.push_back(test::enter());
        const test::Played r = play(h, k.difficulty, setup_draws(k.difficulty, {10, 40}, {10, 41}), keys);
        EXPECT_EQ(r.score, 2000) << k.difficulty;
        EXPECT_EQ(status_at(h, k.steps).substr(0, 15), "PUNKTZAHL: " + k.before_last) << k.difficulty;
        EXPECT_EQ(h.text(22, 6, 26), "GRATULIERE, SIE HABEN 2000") << k.difficulty;
    }
}

// The player walks right along row 10 towards a swarm in the same row; at
// difficulty 1 the 34th step crosses 2000, and a catch in that step keeps
// the uncut points, whether he steps onto the swarm or it moves onto him.
TEST(Mosquito, CatchKeepsThePointsUncut) {
    struct Case { int swarm_col, steps, score; };
    for (const Case& k : {Case{69, 33, 1980}, Case{70, 34, 2040}, Case{71, 34, 2040}}) {
        test::GameHarness h;
        std::vector<KeyValue> keys(static_cast<std::size_t>(k.steps), test::right());
        keys.push_back(test::enter());
        const test::Played r = play(h, 1, setup_draws(1, {10, 3}, {10, k.swarm_col}), keys);
        EXPECT_EQ(r.score, k.score) << k.swarm_col;
        EXPECT_EQ(h.cell(10, 3 + k.steps).ch, 'M') << k.swarm_col;
        EXPECT_TRUE(colour_is(h.cell(10, 3 + k.steps), 23, 0)) << k.swarm_col;
        EXPECT_EQ(h.text(22, 6, 26), "GRATULIERE, SIE HABEN " + std::string(k.score == 1980 ? "1980" : "2040"));
    }
}

// A step onto a mosquito ends the test before the swarm moves: the others
// stay where they were drawn.
TEST(Mosquito, AStepOntoAMosquitoEndsBeforeTheSwarmMoves) {
    test::GameHarness h;
    const test::Played r = play(h, 3, setup_draws(3, {10, 40}, {3, 78}, {{10, 39}}), {test::left(), test::enter()});
    EXPECT_EQ(r.score, 20);
    EXPECT_EQ(h.cell(10, 39).ch, 'M');
    EXPECT_TRUE(colour_is(h.cell(10, 39), 23, 0));
    EXPECT_EQ(h.cell(3, 78).ch, 'M');
    EXPECT_TRUE(colour_is(h.cell(3, 78), 7, 0));
    EXPECT_EQ(h.cell(4, 77).ch, ' ');
    EXPECT_EQ(h.cell(10, 40).ch, ' ');
}

// Two positions away is not next to the player: the spray is used up and
// kills nobody; with none left Enter does nothing.
TEST(Mosquito, SprayWithNobodyNear) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws(2, {10, 40}, {10, 42});
    append(draws, position_draws({10, 42}));
    const test::Played r =
        play(h, 2, draws, {test::enter(), test::enter(), test::enter(), KeyValue(" "), test::enter()});
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(status_at(h, 1), "PUNKTZAHL:    0|SPRAY: 1|JUMP:  2");
    EXPECT_EQ(status_at(h, 2), "PUNKTZAHL:    0|SPRAY: 0|JUMP:  2");
    EXPECT_EQ(status_at(h, 3), "PUNKTZAHL:    0|SPRAY: 0|JUMP:  2");
    const Screen& s = h.terminal.screen_at_key(3);
    EXPECT_EQ(s.at(10, 42).ch, 'M');
    EXPECT_EQ(s.at(10, 41).ch, ' ');
    EXPECT_EQ(mosquitoes_on_field(s), 1);
}

// All eight positions around the player are next to him; the ninth
// mosquito, two columns away, lives on and alone moves after the next step.
TEST(Mosquito, SprayKillsTheEightNeighbours) {
    test::GameHarness h;
    const std::vector<FieldPos> ring = {{9, 39}, {9, 40}, {9, 41}, {10, 39}, {10, 41}, {11, 39}, {11, 40}, {11, 41}};
    std::vector<double> draws = setup_draws(3, {10, 40}, {10, 42}, ring);
    append(draws, position_draws({10, 41}));
    const test::Played r = play(h, 3, draws, {test::enter(), test::left(), KeyValue(" "), test::enter()});
    EXPECT_EQ(r.score, 20);
    const Screen& sprayed = h.terminal.screen_at_key(1);
    for (const FieldPos p : ring) {
        EXPECT_EQ(sprayed.at(p.row, p.col).ch, ' ') << p.row << "," << p.col;
        EXPECT_TRUE(colour_is(sprayed.at(p.row, p.col), 7, 4)) << p.row << "," << p.col;
    }
    EXPECT_EQ(sprayed.at(10, 42).ch, 'M');
    EXPECT_EQ(status_at(h, 1).substr(16, 8), "SPRAY: 2");
    const Screen& stepped = h.terminal.screen_at_key(2);
    EXPECT_EQ(mosquitoes_on_field(stepped), 1);
    EXPECT_EQ(stepped.at(10, 41).ch, 'M');
    EXPECT_EQ(stepped.at(10, 39).ch, kSmiley);
    EXPECT_TRUE(colour_is(h.cell(10, 41), 23, 0));
}

// The first mosquito moves onto the second one's old place before the
// second moves on: both stay in sight.
TEST(Mosquito, AMosquitoMovingOntoAnotherStaysInSight) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws(3, {10, 40}, {3, 78}, {{10, 46}, {10, 45}});
    append(draws, position_draws({10, 44}));
    const test::Played r = play(h, 3, draws, {test::left(), KeyValue(" "), test::enter()});
    EXPECT_EQ(r.score, 20);
    const Screen& s = h.terminal.screen_at_key(1);
    EXPECT_EQ(s.at(10, 45).ch, 'M');
    EXPECT_EQ(s.at(10, 44).ch, 'M');
    EXPECT_EQ(s.at(10, 46).ch, ' ');
}

// A player in column 78 cannot step right, and the swarm stops in column
// 77 beside him; only a mosquito placed in column 78 reaches him.
TEST(Mosquito, ColumnSeventyEight) {
    struct Case { FieldPos swarm; int steps, score; };
    for (const Case& k : {Case{{3, 50}, 100, 2000}, Case{{3, 78}, 7, 140}}) {
        test::GameHarness h;
        std::vector<KeyValue> keys = {test::right()};
        for (int i = 0; i < k.steps; ++i) keys.push_back(i % 2 == 0 ? test::up() : test::down());
        keys.push_back(test::enter());
        const test::Played r = play(h, 3, setup_draws(3, {10, 78}, k.swarm), keys);
        EXPECT_EQ(r.score, k.score) << k.swarm.col;
        EXPECT_EQ(status_at(h, 1).substr(0, 15), "PUNKTZAHL:    0") << k.swarm.col;
        EXPECT_EQ(h.terminal.screen_at_key(1).at(10, 78).ch, kSmiley) << k.swarm.col;
    }
}

// A step leaving rows 3..18 or columns 3..77 does nothing; one position
// inside it is a step that pays and moves the swarm from (18, 78).
TEST(Mosquito, StepsStopAtTheFieldEdge) {
    struct Case { FieldPos from; KeyValue key; std::optional<FieldPos> to; FieldPos swarm_after; };
    const std::vector<Case> cases = {
        {{3, 40}, test::up(), std::nullopt, {18, 78}},    {{4, 40}, test::up(), FieldPos{3, 40}, {17, 77}},
        {{18, 40}, test::down(), std::nullopt, {18, 78}}, {{17, 40}, test::down(), FieldPos{18, 40}, {18, 77}},
        {{10, 3}, test::left(), std::nullopt, {18, 78}},  {{10, 4}, test::left(), FieldPos{10, 3}, {17, 77}},
        {{10, 77}, test::right(), std::nullopt, {18, 78}}, {{10, 76}, test::right(), FieldPos{10, 77}, {17, 77}},
        {{10, 78}, test::right(), std::nullopt, {18, 78}},
    };
    for (const Case& k : cases) {
        test::GameHarness h;
        std::vector<double> draws = setup_draws(2, k.from, {18, 78});
        append(draws, position_draws(k.swarm_after));
        const test::Played r = play(h, 2, draws, {k.key, KeyValue(" "), test::enter()});
        const FieldPos at = k.to.value_or(k.from);
        const Screen& s = h.terminal.screen_at_key(1);
        EXPECT_EQ(s.at(at.row, at.col).ch, kSmiley) << k.from.row << "," << k.from.col;
        EXPECT_EQ(s.at(k.swarm_after.row, k.swarm_after.col).ch, 'M') << k.from.row << "," << k.from.col;
        EXPECT_EQ(r.score, k.to ? 30 : 0) << k.from.row << "," << k.from.col;
    }
}

// A jump moves the player with two draws, earns nothing and leaves the
// swarm where it was; with no jump left Space does nothing. The swarm then
// chases the player diagonally until it is in his row.
TEST(Mosquito, JumpsAndTheChase) {
    test::GameHarness h;
    std::vector<double> draws = setup_draws(1, {10, 40}, {3, 3});
    append(draws, position_draws({10, 60}));
    std::vector<KeyValue> keys = {KeyValue(" "), KeyValue(" ")};
    append(keys, std::vector<KeyValue>(29, test::left()));
    keys.push_back(test::enter());
    const test::Played r = play(h, 1, draws, keys);
    EXPECT_EQ(r.score, 29 * 60);
    const Screen& jumped = h.terminal.screen_at_key(1);
    EXPECT_EQ(jumped.at(10, 60).ch, kSmiley);
    EXPECT_EQ(jumped.at(10, 40).ch, ' ');
    EXPECT_EQ(jumped.at(3, 3).ch, 'M');
    EXPECT_EQ(status_at(h, 1), "PUNKTZAHL:    0|SPRAY: 1|JUMP:  0");
    EXPECT_EQ(h.terminal.screen_at_key(2).at(10, 60).ch, kSmiley);
    EXPECT_EQ(h.terminal.screen_at_key(3).at(4, 4).ch, 'M');
    EXPECT_EQ(h.terminal.screen_at_key(3).at(3, 3).ch, ' ');
    EXPECT_EQ(h.cell(10, 31).ch, 'M');
}

}  // namespace
}  // namespace zb
