/*
 * Drives the computer players' turns and the special tests one step at a time through
 * RallyFixture. A test sets up the state, queues the random draws and keys the step will take,
 * runs the step and then checks the returned step, the players' values, the screen and the written
 * files. Draws must be queued in the order the step takes them, and all_used then shows that the
 * step took what was queued. Screens that a step wipes again are read from the copy kept when a
 * key was handed out.
 */
#include <gtest/gtest.h>

#include "rally/rally_fixture.h"

namespace zb {
namespace {

using namespace zb::test;

// The chance is half the percentage of right answers plus 30, 20 or 10 for levels 1, 2 and 3, with
// fractions dropped. Counts of 0 are first raised to 1 in the rally state itself, which also keeps
// the division away from zero.
TEST(ComputerChance, HalfTheHumanRatePlusThirtyTwentyOrTen) {
    struct Case {
        int right, asked;
        int chance[3];  // SCHWER, MITTEL, LEICHT
    };
    // 7 of 10 is 70 percent, half is 35, plus 30 gives 65. 0 of 4 counts as 1 of 4: 25 percent,
    // half is 12, plus 30 gives 42. 0 of 0 counts as 1 of 1 and gives 80.
    const std::vector<Case> cases = {
        {0, 0, {80, 70, 60}}, {7, 10, {65, 55, 45}}, {10, 10, {80, 70, 60}}, {0, 4, {42, 32, 22}},
        {1, 3, {46, 36, 26}},
    };
    for (const auto& k : cases) {
        for (int level = 1; level <= 3; ++level) {
            RallyFixture f;
            f.s.rally.right_total = k.right;
            f.s.rally.asked_total = k.asked;
            EXPECT_EQ(computer_chance(f.s, level), k.chance[level - 1]) << k.right << "/" << k.asked << " " << level;
            EXPECT_EQ(f.s.rally.right_total.value(), k.right == 0 ? 1 : k.right);  // the raised counts stay
            EXPECT_EQ(f.s.rally.asked_total.value(), k.asked == 0 ? 1 : k.asked);
        }
    }
}

// The bet is the draw plus level - 1, at most 5: level 3 with a draw of 4 would be 6 and is cut to
// 5.
TEST(ComputerTurn, TheBetByDifficultyAndDraw) {
    // steps for the five values of the first draw, with points enough
    const int expected[3][5] = {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 5}, {3, 4, 5, 5, 5}};
    for (int level = 1; level <= 3; ++level) {
        for (int v = 1; v <= 5; ++v) {
            RallyFixture f(1);
            f.player(2).difficulty = level;
            // With the totals still at 0 the chance is at most 80, so a draw of 100 is wrong at
            // each level.
            f.draws({pick(v, 5), pick(100, 100)});  // then wrong
            EXPECT_EQ(f.step(Step::kComputerTurn, 2), Step::kNextTurn);
            f.all_used();
            const int steps = expected[level - 1][v - 1];
            EXPECT_EQ(f.s.turn.steps, steps) << level << " " << v;
            // The first field is free, the others cost one stake unit each. At level 1 the unit is
            // 500, so the 2000 points just cover a lost bet of five fields.
            EXPECT_EQ(f.player(2).points.value(), 2000 - (steps - 1) * stake_unit(level)) << level << " " << v;
        }
    }
}

// The bet is cut to one free field plus as many as the points can pay for. At level 3 a unit is
// 100, so 150 points allow 1 + 1 = 2 fields and 99 only 1; at level 1, 1000 points allow 1 + 2 =
// 3. Zero or negative points still leave the free field.
TEST(ComputerTurn, FewPointsCutTheBetDown) {
    struct Case {
        int level, points, steps;
    };
    for (const Case k : std::vector<Case>{{3, 150, 2}, {3, 50, 1}, {3, 99, 1}, {3, 100, 2}, {1, 1000, 3},
                                          {1, 0, 1}, {1, -700, 1}}) {
        RallyFixture f(1);
        f.player(4).difficulty = k.level;
        f.player(4).points = k.points;
        f.draws({pick(5, 5), pick(1, 100)});  // the largest bet, then right
        f.step(Step::kComputerTurn, 4);
        f.all_used();
        EXPECT_EQ(f.s.turn.steps, k.steps) << k.points;
        EXPECT_EQ(f.player(4).position.value(), 8 + k.steps) << k.points;
        EXPECT_EQ(f.player(4).points.value(), k.points) << k.points;  // right: nothing paid
    }
}

// At level 1 with untouched totals the chance is 80, so the draws 80 and 81 test both sides of the
// limit. A right answer moves from column 8 to 11; a wrong one stays and pays (3 - 1) * 500 =
// 1000.
TEST(ComputerTurn, RightUpToTheChanceWrongAbove) {
    struct Case {
        int r;
        bool right;
    };
    for (const Case k : std::vector<Case>{{1, true}, {80, true}, {81, false}, {100, false}}) {
        RallyFixture f(1);
        f.player(3).difficulty = 1;
        f.draws({pick(3, 5), pick(k.r, 100)});  // 3 fields
        f.step(Step::kComputerTurn, 3);
        f.all_used();
        // The answer counts for the player's own quote but not in the rally totals from which
        // computer_chance works.
        EXPECT_EQ(f.player(3).answered.value(), 1);
        EXPECT_EQ(f.player(3).right_answers.value(), k.right ? 1 : 0) << k.r;
        EXPECT_EQ(f.player(3).quote.value(), k.right ? 100 : 0) << k.r;
        EXPECT_EQ(f.player(3).position.value(), k.right ? 11 : 8) << k.r;
        EXPECT_EQ(f.player(3).points.value(), k.right ? 2000 : 1000) << k.r;
        EXPECT_EQ(f.s.rally.asked_total.value(), 1);  // raised from 0, not counted
        EXPECT_EQ(f.h.terminal.keys_given(), 0);       // no key, no message
        EXPECT_EQ(f.h.text(14, 9, 27), k.right ? "   PUNKTE  2000  QUOTE 100%" : "   PUNKTE  1000  QUOTE   0%");
    }
}

// The stake is (1 - 1) units, so the points stay at 2000, while one right answer of now two halves
// the quote to 50.
TEST(ComputerTurn, AWrongOneFieldBetCostsNothingButLowersTheQuote) {
    RallyFixture f(1);
    f.player(6).difficulty = 1;
    f.player(6).right_answers = 1;
    f.player(6).answered = 1;
    f.draws({pick(1, 5), pick(90, 100)});
    f.step(Step::kComputerTurn, 6);
    EXPECT_EQ(f.player(6).points.value(), 2000);
    EXPECT_EQ(f.player(6).quote.value(), 50);
}

TEST(ComputerTurn, ReachingTheFinishGoesToTheFinish) {
    RallyFixture f(1);
    // Five fields from column 76 would end at 81; move_player stops at the finish column, 79.
    f.place_at(2, 76);
    f.player(2).tests_done = 5;
    f.draws({pick(5, 5), pick(1, 100)});
    EXPECT_EQ(f.step(Step::kComputerTurn, 2), Step::kFinish);
    EXPECT_EQ(f.player(2).position.value(), 79);
}

// ---- special tests ---------------------------------------------------------

TEST(SpecialTest, AComputerPlayerGetsItsDrawnResultForTestsOfBothGroups) {
    for (int number : {3, 8, 14}) {
        RallyFixture f(1);
        f.place_at(2, 40);
        f.player(2).difficulty = 3;
        f.player(2).tests_done = 3;
        // Column 40 lies in section 3, whose test is the third slot, index 2.
        f.s.tests[2].test_number = number;
        // A draw x becomes 1 + 20 * x, rounded down, so 0.80 gives 17. That is the result here,
        // worth 1700 points on top of the 2000.
        f.draws({0.15, 0.80, 0.40});  // 4, 17, 9
        f.keys({enter()});
        EXPECT_EQ(f.step(Step::kSpecialTest, 2), Step::kNextTurn) << number;
        f.all_used();
        EXPECT_EQ(f.player(2).points.value(), 3700) << number;
        // The result box has to be read from the screen at the key, because the step clears it
        // after Enter.
        const Screen& at_key = f.h.terminal.screen_at_key(0);
        std::string line;
        for (int c = 45; c < 70; ++c) line += static_cast<char>(at_key.at(16, c).ch);
        EXPECT_EQ(line, " ERREICHTE PUNKTE:   1700");
        line.clear();
        for (int c = 45; c < 72; ++c) line += static_cast<char>(at_key.at(12, c).ch);
        EXPECT_EQ(line, cp(" S O N D E R P R Ü F U N G "));
        EXPECT_EQ(f.h.text(13, 9, 17), "   PUNKTE  3700  ");  // redrawn
        EXPECT_EQ(f.h.text(16, 45, 25), std::string(25, ' '));
        EXPECT_EQ(f.s.rally.pending_test.value(), 0);
    }
}

// Stands in for the group-A tests: notes what it was asked to play.
struct PlayedTest {
    // Stays 0 if the test was never started, which the tests below rely on.
    int number = 0;
    int difficulty = 0;
    int score = 0;
};

// The function holds a reference to played, so played must live until the last step that can start
// a test. Clearing the screen lets the callers check that the rally screen is drawn again
// afterwards.
void stand_in(RallyFixture& f, PlayedTest& played) {
    f.s.play_test = [&played](Console& c, int n, const PlayContext& ctx) {
        played.number = n;
        played.difficulty = ctx.difficulty;
        EXPECT_EQ(ctx.mode, PlayMode::kRally);
        c.set_color(7, 0);
        c.clear_screen();  // a test draws its own screen
        return played.score;
    };
}

TEST(SpecialTest, APersonsGroupATestRunsHereAndScores) {
    struct Case {
        int number, played, score;
    };
    // The numbers 77 and 0 are played as test 1, and a negative score is taken off the points:
    // 2000 - 120 = 1880.
    for (const Case k : std::vector<Case>{{3, 3, 450}, {7, 7, -120}, {77, 1, 300}, {0, 1, 0}}) {
        RallyFixture f(1);
        f.place_at(1, 40);
        f.player(1).difficulty = 3;
        f.player(1).tests_done = 3;
        f.s.tests[2] = {" MEMORY         ", k.number};
        PlayedTest played;
        played.score = k.score;
        stand_in(f, played);
        f.keys({enter()});  // the introduction
        EXPECT_EQ(f.step(Step::kSpecialTest, 1), Step::kNextTurn);
        f.all_used();
        EXPECT_EQ(played.number, k.played) << k.number;
        EXPECT_EQ(played.difficulty, 3);
        EXPECT_EQ(f.s.rally.pending_test.value(), k.played);
        EXPECT_EQ(f.player(1).points.value(), 2000 + k.score) << k.number;
        const Screen& intro = f.h.terminal.screen_at_key(0);
        std::string name;
        for (int c = 45; c < 61; ++c) name += static_cast<char>(intro.at(16, c).ch);
        EXPECT_EQ(name, " MEMORY         ");
        EXPECT_EQ(f.h.text(2, 40, 8), "MEMORY  ");  // the rally screen is back
        EXPECT_EQ(f.h.text(12, 9, 17), "   PUNKTE " + pattern_text("#####", {2000 + k.score}) + "  ");
    }
}

// The step does not return here: it writes the state files and leaves through a ProgramExit that
// names the program to start.
TEST(SpecialTest, APersonsGroupBTestIsHandedOverWithTheStateFiles) {
    RallyFixture f(2);
    f.place_at(2, 40);
    f.player(2).tests_done = 3;
    f.player(2).points = 1750;
    f.s.tests[2] = {" LETTRIX        ", 8};
    f.place_at(5, 79);
    f.player(5).place = 1;
    f.s.rally.finished_count = 1;
    f.s.rally.asked_total = 12;
    f.keys({enter()});
    const ProgramExit e = f.step_exit(Step::kSpecialTest, 2);
    EXPECT_EQ(e.kind, ProgramExit::kStart);
    EXPECT_EQ(e.program, "KWELMO3.QBC");
    // The 8 is the pending test and the 12 the number of questions asked.
    EXPECT_EQ(f.dir.read("VELIXE.DAT"), " 2  2  1  1  2 8  12  0   0   1 1");
    const std::string players = f.dir.read("SPIELER.DAT");
    // Six players of 45 bytes each, so player 2 starts at byte 45 and player 5 at 180.
    ASSERT_EQ(players.size(), 270u);
    // name 7, difficulty 3, points 7, position 3, section 2, tests 2, quote 4,
    // right 4, answered 4, place 2, total 7; every number as plain text
    EXPECT_EQ(players.substr(45, 45), std::string("SPIEL 2") + " 2 " + " 1750  " + " 40" + " 3" + " 3" + " 100" +
                                          " 0  " + " 0  " + " 0" + " 0     ");
    EXPECT_EQ(players.substr(0, 45), "SPIEL 1 2  2000   8  0 0 100 0   0   0 0     ");
    EXPECT_EQ(players.substr(180, 45), "COMPU 5 2  2000   79 7 0 100 0   0   1 0     ");
    EXPECT_FALSE(f.dir.exists("SONDER.DAT"));
}

struct MissingCase {
    bool program_there;
    bool writable;
};

// In each case just one of the two conditions for the handover fails. The person then sees a
// message, gets no points and plays on.
TEST(SpecialTest, WithoutTheGroupBProgramOrAWritableDirectoryTheTestScoresZero) {
    for (const MissingCase k : std::vector<MissingCase>{{false, true}, {true, false}}) {
        RallyFixture f(1);
        f.place_at(1, 20);
        f.player(1).tests_done = 1;
        f.s.tests[0] = {" FLASH          ", 14};
        f.s.program_present = [&](const std::string& name) {
            EXPECT_EQ(name, "KWELMO3.QBC");
            return k.program_there;
        };
        if (!k.writable) f.s.dir.dir = f.dir.path() + "/no/such/dir";
        PlayedTest played;
        stand_in(f, played);
        // The first Enter leaves the introduction, the second the message, which is why the
        // message is looked up at key 1.
        f.keys({enter(), enter()});
        EXPECT_EQ(f.step(Step::kSpecialTest, 1), Step::kNextTurn);
        f.all_used();
        EXPECT_EQ(played.number, 0);  // not played here either
        EXPECT_EQ(f.player(1).points.value(), 2000);
        EXPECT_EQ(f.player(1).tests_done.value(), 1);
        // No state file may stay behind in the fixture's directory when the handover does not take
        // place.
        EXPECT_FALSE(f.dir.exists("VELIXE.DAT"));
        EXPECT_FALSE(f.dir.exists("SPIELER.DAT"));
        const std::string shown = dump_screen(f.h.terminal.screen_at_key(1));
        if (k.program_there)
            EXPECT_NE(shown.find("DIE DATEI VELIXE.DAT KANN NICHT"), std::string::npos) << shown;
        else
            EXPECT_NE(shown.find("(KWELMO3) FEHLT."), std::string::npos) << shown;
        EXPECT_EQ(f.h.text(2, 20, 8), "FLASH   ");  // the rally screen is back
    }
}

}  // namespace
}  // namespace zb
