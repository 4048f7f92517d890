/*
 * Checks the rules of a turn on a scripted rally: a fixture holds the players, the data directory
 * and a console, and a test queues random draws and keys before it runs one step or one board
 * routine. The draws have to be queued in the order the code asks for them, for a quiz turn first
 * the question number and then the risk column. Results are read from the returned step, the
 * player fields, the bytes of QUIZ.DAT and the screen as it stood when a given key was delivered.
 * Person turns start from column 8 with 2000 points unless a test places the player elsewhere or
 * sets other points.
 */
#include <gtest/gtest.h>

#include "rally/rally_fixture.h"

namespace zb {
namespace {

using namespace zb::test;

// Strings key sequences together in the order given, so a stake choice, an answer and the closing
// key can be written as one script.
std::vector<KeyValue> join(std::initializer_list<std::vector<KeyValue>> parts) {
    std::vector<KeyValue> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- passing the turn ----------------------------------------------------

TEST(NextTurn, PassesOverFinishedPlayersAndWrapsAround) {
    RallyFixture f;
    f.player(2).place = 1;
    f.player(5).place = 2;
    f.s.rally.finished_count = 2;
    // Player 0 does not exist; the step advances before it looks, so 0 % 6 + 1 makes player 1 the
    // first candidate.
    f.s.rally.current_player = 0;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(run_step(f.h.console, f.s, Step::kNextTurn), Step::kPlayTurn);
        order.push_back(f.s.current());
    }
    // Players 2 and 5 hold a place and are skipped within a single step; after player 6 the number
    // wraps, 6 % 6 + 1 = 1.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 6, 1}));
}

TEST(NextTurn, SixFinishedStartsTheStageEndAtOnce) {
    RallyFixture f;
    for (int p = 1; p <= kPlayers; ++p) f.player(p).place = p;
    // The count alone decides here: it is compared with 6 on the first pass, before a player's
    // place is looked at.
    f.s.rally.finished_count = 6;
    f.s.rally.current_player = 3;
    EXPECT_EQ(run_step(f.h.console, f.s, Step::kNextTurn), Step::kStageEnd);
}

// With a count of 4 the comparison with 6 never ends the search, so the result comes from the loop
// giving up after six passes without a free player.
TEST(NextTurn, EveryPlaceTakenEndsTheStageEvenWhenTheCountIsShort) {
    RallyFixture f;
    for (int p = 1; p <= kPlayers; ++p) f.player(p).place = p;
    f.s.rally.finished_count = 4;  // a count that disagrees must not spin
    EXPECT_EQ(run_step(f.h.console, f.s, Step::kNextTurn), Step::kStageEnd);
}

// ---- dispatch ------------------------------------------------------------

struct DispatchCase {
    // The column on the board. Section 0 covers columns 9 to 18, section 1 covers 19 to 28 and so
    // on in tens, which is why the cases sit on both sides of such borders.
    int position;
    int tests_done;
    int player;  // 1 person, 3 computer (one person)
    Step next;
    // The dispatch itself raises tests_done when it sends a player to a test, before the test is
    // played; in the other cases the value must stay as it was.
    int tests_done_after;
};

// A test is due only when tests_done equals the section less one. Column 29 is section 2, so it
// needs exactly 1: with 0 the earlier test was jumped over, with 2 this one is done, and both give
// an ordinary turn.
TEST(PlayTurn, ATestIsDueInItsSectionAfterThoseBeforeIt) {
    const std::vector<DispatchCase> cases = {
        {8, 0, 1, Step::kQuizTurn, 0},      // start
        {18, 0, 1, Step::kQuizTurn, 0},     // section 0 carries no test
        {19, 0, 1, Step::kSpecialTest, 1},  // section 1
        {28, 0, 3, Step::kSpecialTest, 1},  // computer players too
        {29, 0, 1, Step::kQuizTurn, 0},     // section 2 with section 1's test not played
        {29, 1, 1, Step::kSpecialTest, 2},
        {29, 2, 1, Step::kQuizTurn, 2},     // played already
        {59, 4, 3, Step::kSpecialTest, 5},  // section 5
        {58, 4, 3, Step::kComputerTurn, 4},  // still section 4
        {68, 2, 1, Step::kQuizTurn, 2},     // carried across sections 3 and 4
        {69, 5, 1, Step::kQuizTurn, 5},     // section 6 carries no test
        {4, 0, 3, Step::kComputerTurn, 0},  // left of the board
    };
    for (const auto& k : cases) {
        RallyFixture f;
        // The dispatch reads the section and not the column, so the cases rely on the two being
        // set together here.
        f.place_at(k.player, k.position);
        f.player(k.player).tests_done = k.tests_done;
        f.s.rally.current_player = k.player;
        EXPECT_EQ(run_step(f.h.console, f.s, Step::kPlayTurn), k.next) << k.position << "/" << k.tests_done;
        EXPECT_EQ(f.player(k.player).tests_done.value(), k.tests_done_after) << k.position;
    }
}

// With two persons, players 3 to 6 are computer players. Player 3 gets a person's name to show
// that the number decides and the name does not.
TEST(PlayTurn, PlayersAboveTheHumanCountAreComputerPlayersWhateverTheirNames) {
    RallyFixture f(2);
    f.player(3).name = "OTTO";
    for (int p = 1; p <= kPlayers; ++p) {
        f.s.rally.current_player = p;
        EXPECT_EQ(run_step(f.h.console, f.s, Step::kPlayTurn), p <= 2 ? Step::kQuizTurn : Step::kComputerTurn) << p;
    }
}

// ---- the board -------------------------------------------------------------

TEST(Board, SectionsMarkersLabelsAndStatusLines) {
    RallyFixture f;
    // The name has a leading blank and is longer than its label: the board must drop the blank and
    // cut the rest to eight characters, giving "WHO' S W" from column 40 in section 3.
    f.s.tests[2].test_name = " WHO' S WHO     ";
    f.place_at(1, 9);
    f.place_at(2, 79);
    f.player(2).place = 1;
    // A placed player's line shows the sum of both values, 1900 + 6000 = 7900, in place of points
    // and quote. The index is the player number less one.
    f.s.stage_points[1] = 1900;
    f.s.placement_points[1] = 6000;
    f.player(3).points = 150;
    f.player(3).quote = 7;
    draw_rally_screen(f.h.console, f.s);
    EXPECT_EQ(f.h.text(2, 40, 8), "WHO' S W");
    EXPECT_EQ(f.h.text(2, 20, 8), "DOMINO  ");
    // Checks the first and last column of each section, for example 29 and 38 for section 2, in
    // the row of player 3, who is still on the start, so no marker covers a field.
    for (int sec = 0; sec <= 6; ++sec)
        for (int col : {10 * sec + 9, 10 * sec + 18}) {
            EXPECT_EQ(f.h.cell(5, col).ch, 176) << col;
            EXPECT_EQ(f.h.cell(5, col).bg, sec + 1) << col;
        }
    // Player p has board row 2 + p and status row 11 + p; character 1 is the marker and 176 an
    // empty field.
    EXPECT_EQ(f.h.cell(3, 9).ch, 1);
    EXPECT_EQ(f.h.cell(4, 79).ch, 1);
    for (int col = 9; col <= 79; ++col) EXPECT_NE(f.h.cell(5, col).ch, 1) << col;  // on the start
    EXPECT_EQ(f.h.text(12, 2, 34), "SPIEL 1   PUNKTE  2000  QUOTE 100%");
    EXPECT_EQ(f.h.text(13, 2, 34), "COMPU 2   PLATZ 1  PUNKTZAHL  7900");
    EXPECT_EQ(f.h.text(14, 9, 27), "   PUNKTE   150  QUOTE   7%");
    EXPECT_EQ(f.h.cell(14, 9).fg, 14);
    EXPECT_EQ(f.h.cell(14, 9).bg, 1);
    EXPECT_EQ(f.h.cell(10, 1).bg, 4);   // the red ground
    EXPECT_EQ(f.h.cell(15, 37).bg, 4);
}

struct MoveCase {
    int from, n, to, section;
    // Whether the marker is expected in the target column; left of column 9 a player keeps a
    // position but has no marker.
    bool marker;
};

// Forward moves are cut at column 79, so 77 + 5 gives 79 and not 82. Backward moves run on past
// the start into negative columns, with sections rounded downwards: column -1 is still section -1,
// column -2 is already section -2. The way back ends at -81, because -82 would be section -10 and
// need three places.
TEST(MovePlayer, StopsAtTheFinishAndOnlyFarLeftOfTheBoard) {
    const std::vector<MoveCase> cases = {
        {77, 5, 79, 7, true}, {74, 5, 79, 7, true}, {73, 5, 78, 6, true},
        {9, -5, 4, -1, false}, {4, 5, 9, 0, true}, {10, -2, 8, -1, false}, {10, -1, 9, 0, true},
        {18, 1, 19, 1, true}, {-1, -5, -6, -2, false}, {-2, 1, -1, -1, false}, {-3, -1, -4, -2, false},
        // far left the files' field widths end the way back: section -9 still fits in two places
        {-79, -2, -81, -9, false}, {-80, -5, -81, -9, false}, {-81, 5, -76, -9, false},
    };
    for (const auto& k : cases) {
        RallyFixture f;
        f.place_at(2, k.from);
        draw_rally_screen(f.h.console, f.s);
        move_player(f.h.console, f.s, 2, k.n);
        EXPECT_EQ(f.player(2).position.value(), k.to) << k.from << " " << k.n;
        EXPECT_EQ(f.player(2).section.value(), k.section) << k.from << " " << k.n;
        // Only columns 9 to 78 hold a section field that has to be redrawn when the marker leaves;
        // the start and the finish have none.
        if (k.from > 8 && k.from < 79) {
            EXPECT_EQ(f.h.cell(4, k.from).ch, 176) << "field not restored at " << k.from;
            EXPECT_EQ(f.h.cell(4, k.from).bg, section_of(k.from) + 1);
        }
        // Positions below 1 have no screen column, so there is no cell to read.
        if (k.to >= 1) {
            EXPECT_EQ(f.h.cell(4, k.to).ch == 1, k.marker) << k.to;
        }
        // A move has to leave colour 7 on 0 behind, also when it draws no marker.
        EXPECT_EQ(f.h.console.fg(), 7);
        EXPECT_EQ(f.h.console.bg(), 0);
    }
}

// ---- the quiz turn -----------------------------------------------------------

TEST(QuizTurn, RightAnswerMovesMarksTheQuestionAndCountsIt) {
    // The fixture arguments are the number of persons, the difficulty and the risk field switch:
    // here one person, difficulty 2, risk fields off.
    RallyFixture f(1, 2, 0);
    f.quiz({question("J", "A"), question("N", "B")});
    // Question 2 of 2 is drawn, the only one not marked "J". The risk column is drawn even with
    // risk fields off, so its number must be queued too.
    f.draws({pick(2, 2), pick(1, 15)});
    f.keys(join({RallyFixture::bet(3), {KeyValue("b")}, {enter()}}));
    EXPECT_EQ(f.step(Step::kQuizTurn), Step::kNextTurn);  // risk fields off
    f.all_used();
    // A bet on item 3 is three steps, 8 + 3 = 11.
    EXPECT_EQ(f.player(1).position.value(), 11);
    EXPECT_EQ(f.player(1).right_answers.value(), 1);
    EXPECT_EQ(f.player(1).answered.value(), 1);
    EXPECT_EQ(f.player(1).quote.value(), 100);
    EXPECT_EQ(f.player(1).points.value(), 2000);  // a right answer never pays
    EXPECT_EQ(f.s.rally.asked_total.value(), 1);
    EXPECT_EQ(f.s.rally.right_total.value(), 1);
    // Records are 402 bytes long and begin with the mark, so byte 402 is the mark of the second
    // question.
    EXPECT_EQ(f.dir.read("QUIZ.DAT")[402], 'J');
    // the judgement was on screen when the key after it was given
    const Screen& judged = f.h.terminal.screen_at_key(f.h.terminal.keys_given() - 1);
    std::string line;
    for (int c = 40; c < 65; ++c) line += static_cast<char>(judged.at(22, c).ch);
    EXPECT_EQ(line, " DIE ANTWORT IST RICHTIG.");
}

// Item 4 at difficulty 2 stakes 3 x 250 = 750, so 2000 points fall to 1250. One right answer out
// of now two gives a quote of 50, and the player stays on column 8.
TEST(QuizTurn, WrongAnswerCostsTheStakeAndLowersTheQuote) {
    RallyFixture f(1, 2, 1);
    f.quiz({question("N", "A")});
    f.player(1).right_answers = 1;
    f.player(1).answered = 1;
    f.draws({pick(1, 1), pick(1, 15)});
    f.keys(join({RallyFixture::bet(4), {KeyValue("c")}, {enter()}}));
    EXPECT_EQ(f.step(Step::kQuizTurn), Step::kNextTurn);  // no risk check after a wrong answer
    f.all_used();
    EXPECT_EQ(f.player(1).points.value(), 2000 - 3 * 250);
    EXPECT_EQ(f.player(1).quote.value(), 50);
    EXPECT_EQ(f.player(1).position.value(), 8);
    EXPECT_FALSE(f.s.turn.answer_wrong);
    // Only a right answer sets the mark; after a wrong one the question can be drawn again.
    EXPECT_EQ(f.dir.read("QUIZ.DAT")[0], 'N');
    EXPECT_EQ(f.h.text(12, 9, 27), "   PUNKTE  1250  QUOTE  50%");
}

TEST(QuizTurn, OtherKeysAreBeepedAndLowerCaseCounts) {
    RallyFixture f(1, 2, 0);
    f.quiz({question("N", "D")});
    f.draws({pick(1, 1), pick(1, 15)});
    // Four keys are no answer, among them ENTER and the right arrow, and each beeps once without
    // being counted as an answer. The bet on item 1 is ENTER alone and adds no beep.
    f.keys(join({RallyFixture::bet(1), {KeyValue("e"), KeyValue("1"), enter(), right(), KeyValue("d")}, {enter()}}));
    f.step(Step::kQuizTurn);
    f.all_used();
    EXPECT_EQ(f.h.terminal.beeps(), 4);
    EXPECT_EQ(f.player(1).right_answers.value(), 1);
    EXPECT_EQ(f.player(1).answered.value(), 1);
}

TEST(QuizTurn, XEndsTheProgramWithNothingSaved) {
    for (const char* quit : {"X", "x"}) {
        RallyFixture f;
        f.quiz({question("N", "A")});
        f.draws({pick(1, 1), pick(1, 15)});
        f.keys(join({RallyFixture::bet(2), {KeyValue(quit)}}));
        EXPECT_EQ(f.step_exit(Step::kQuizTurn).kind, ProgramExit::kEnd);
        EXPECT_FALSE(f.dir.exists("VELIXE.DAT"));
        EXPECT_FALSE(f.dir.exists("SPIELER.DAT"));
        // The key is tested before the counters rise, so leaving at the answer prompt does not
        // count as an answer.
        EXPECT_EQ(f.player(1).answered.value(), 0);
        EXPECT_EQ(f.h.cell(12, 40).bg, 0);  // the screen cleared to black
    }
}

TEST(QuizTurn, TheAnswersStayHiddenWhileTheStakeIsChosen) {
    struct Case {
        int options_from;  // -1: no "(A" line at all
        int rows_shown;    // rows 12 .. 11 + this hold text at the stake choice
    };
    for (const Case k : std::vector<Case>{{1, 1}, {4, 4}, {-1, 9}}) {
        RallyFixture f(1, 2, 0);
        f.quiz({question("N", "A", k.options_from)});
        f.draws({pick(1, 1), pick(1, 15)});
        f.keys(join({RallyFixture::bet(1), {KeyValue("a")}, {enter()}}));
        f.step(Step::kQuizTurn);
        const Screen& at_bet = f.h.terminal.screen_at_key(0);
        for (int row = 12; row <= 21; ++row)
            EXPECT_EQ(at_bet.at(row, 40).ch != ' ', row < 12 + k.rows_shown) << k.options_from << " row " << row;
    }
}

TEST(QuizTurn, AQuestionWithoutOptionsLineGetsAFreshStake) {
    RallyFixture f(1, 2, 0);
    f.quiz({question("N", "A", -1)});
    // If the stake choice were skipped, the old five steps would carry the player to column 13
    // instead of 10.
    f.s.turn.steps = 5;  // left from an earlier turn
    f.draws({pick(1, 1), pick(1, 15)});
    f.keys(join({RallyFixture::bet(2), {KeyValue("a")}, {enter()}}));
    f.step(Step::kQuizTurn);
    f.all_used();
    EXPECT_EQ(f.player(1).position.value(), 10);
}

TEST(QuizTurn, EveryLineOpeningWithTheFirstOptionAsksForTheStake) {
    RallyFixture f(1, 2, 0);
    QuizRecord q = question("N", "A", 1);
    q.lines[6] = "(A) NOCH EINMAL";
    q.lines[9] = "(A) LETZTE ZEILE";  // the last line never asks
    f.quiz({q});
    // a fresh risk field for each of the two choices
    f.draws({pick(1, 1), pick(1, 15), pick(1, 15)});
    // A bet on item n takes n keys, n - 1 times right and then ENTER, so keys 0 and 1 make the
    // first choice and key 2 opens the second.
    f.keys(join({RallyFixture::bet(2), RallyFixture::bet(4), {KeyValue("a")}, {enter()}}));
    f.step(Step::kQuizTurn);
    f.all_used();
    EXPECT_EQ(f.player(1).position.value(), 12);  // the second choice counts
    // the second choice sees the lines up to the sixth, not the seventh
    const Screen& second = f.h.terminal.screen_at_key(2);
    EXPECT_NE(second.at(17, 40).ch, ' ');
    EXPECT_EQ(second.at(18, 40).ch, ' ');
}

TEST(QuizTurn, RecordsPastTheEndOfTheFileCountAsUsed) {
    RallyFixture f(1, 2, 0);
    // The count says 5 while the file holds two records, and the number is drawn from 1 to 5, so
    // it can name a record that does not exist.
    f.quiz({question("J", "A", 1, "EINS"), question("N", "A", 1, "ZWEI")}, 5);
    // record 4 lies past the end and record 1 is used: both drawn again
    f.draws({pick(4, 5), pick(1, 5), pick(2, 5), pick(1, 15)});
    f.keys(join({RallyFixture::bet(1), {KeyValue("a")}, {enter()}}));
    f.step(Step::kQuizTurn);
    f.all_used();
    const Screen& at_bet = f.h.terminal.screen_at_key(0);
    EXPECT_EQ(at_bet.at(12, 40).ch, 'Z');
    EXPECT_EQ(f.dir.read("QUIZ.DAT").size(), 2u * 402u);  // nothing appended
}

TEST(QuizTurn, WhenEveryQuestionIsUsedTheMarksAreOpenedAgain) {
    RallyFixture f(1, 2, 0);
    f.quiz({question("J", "A"), question("J", "A"), question("J", "A")}, 4);
    // All three marks are "J", so they are first rewritten as "N"; then question 3 is drawn and
    // the right answer marks it again, which leaves "NNJ".
    f.draws({pick(3, 4), pick(1, 15)});
    f.keys(join({RallyFixture::bet(1), {KeyValue("a")}, {enter()}}));
    f.step(Step::kQuizTurn);
    f.all_used();
    const std::string quiz = f.dir.read("QUIZ.DAT");
    ASSERT_EQ(quiz.size(), 3u * 402u);
    EXPECT_EQ(std::string() + quiz[0] + quiz[402] + quiz[804], "NNJ");
}

TEST(QuizTurn, NoQuestionAtAllPassesTheTurnWithANotice) {
    for (int count : {0, 3}) {  // 3: a count with no QUIZ.DAT behind it
        RallyFixture f;
        f.s.counts.question_count = count;
        f.keys({enter()});
        EXPECT_EQ(f.step(Step::kQuizTurn), Step::kNextTurn) << count;
        f.all_used();
        // The "I" opens the notice that there are no questions; the notice for a file that cannot
        // be written begins with "D".
        EXPECT_EQ(f.h.terminal.screen_at_key(0).at(14, 42).ch, 'I') << count;
        EXPECT_EQ(f.player(1).answered.value(), 0);
        EXPECT_FALSE(f.dir.exists("QUIZ.DAT"));
    }
}

TEST(QuizTurn, XAtTheNoQuestionNoticeEndsTheProgram) {
    RallyFixture f;
    f.keys({KeyValue("x")});
    EXPECT_EQ(f.step_exit(Step::kQuizTurn).kind, ProgramExit::kEnd);
    EXPECT_FALSE(f.dir.exists("VELIXE.DAT"));
}

// ---- the stake ---------------------------------------------------------------

struct StakeCase {
    int difficulty;
    int points;
    int bet;
    // Whether the first bet must be turned down; the test then bets one item lower.
    bool refused;
};

// The cases sit on the limit: item 5 at difficulty 1 costs 4 x 500 = 2000, allowed with 2000
// points and refused with 1999. Item 1 costs nothing and passes even with -50 points.
TEST(Stake, ABetAboveThePointsIsRefusedAndTheBarStartsAgain) {
    const std::vector<StakeCase> cases = {
        {1, 2000, 5, false}, {1, 1999, 5, true}, {1, 1500, 4, false}, {1, 1499, 4, true},
        {3, 399, 5, true}, {3, 400, 5, false}, {2, 0, 2, true}, {2, -50, 1, false},
    };
    for (const auto& k : cases) {
        RallyFixture f(1, 2, 0);
        f.player(1).difficulty = k.difficulty;
        f.player(1).points = k.points;
        f.quiz({question("N", "B")});
        // One risk column is enough although the bar may run twice, since it is drawn before the
        // loop that repeats a refused choice.
        f.draws({pick(1, 1), pick(1, 15)});
        std::vector<KeyValue> keys = RallyFixture::bet(k.bet);
        if (k.refused) {
            keys.push_back(enter());  // the key after the refusal
            // The bar opens on its first item again after a refusal, so the lower bet is keyed
            // from the start and not by one step to the left.
            for (const auto& more : RallyFixture::bet(k.bet - 1)) keys.push_back(more);
        }
        keys.push_back(KeyValue("a"));  // wrong: the stake is paid
        keys.push_back(enter());
        f.keys(keys);
        f.step(Step::kQuizTurn);
        f.all_used();
        const int steps = k.refused ? k.bet - 1 : k.bet;
        const int stake = (steps - 1) * stake_unit(k.difficulty);
        EXPECT_EQ(f.s.turn.steps, steps) << k.points;
        EXPECT_EQ(f.player(1).points.value(), k.points - stake) << k.points;
        EXPECT_EQ(f.h.terminal.beeps(), k.refused ? 1 : 0) << k.points;
        if (k.refused) {
            // The first bet uses keys 0 to bet - 1, so this index is the key that acknowledges the
            // refusal, while the message is still up.
            const Screen& refused = f.h.terminal.screen_at_key(k.bet);
            std::string text;
            for (int c = 2; c < 36; ++c) text += static_cast<char>(refused.at(22, c).ch);
            EXPECT_EQ(text, cp(" SIE HABEN HIERFÜR ZUWENIG PUNKTE."));
            EXPECT_EQ(refused.at(22, 2).fg, 4);
            EXPECT_EQ(refused.at(22, 2).bg, 7);
        }
    }
}

TEST(Stake, TheDisplayShowsTheStakeOfTheHighlightedItem) {
    struct Case {
        int difficulty;
        int item;
        const char* shown;
    };
    for (const Case k : std::vector<Case>{{3, 5, "  400 "}, {1, 5, " 2000 "}, {2, 2, "  250 "}, {1, 1, "    0 "}}) {
        RallyFixture f(1, 2, 0);
        f.player(1).difficulty = k.difficulty;
        f.quiz({question("N", "A")});
        f.draws({pick(1, 1), pick(1, 15)});
        f.keys(join({RallyFixture::bet(k.item), {KeyValue("b")}, {enter()}}));
        f.step(Step::kQuizTurn);
        // Index item - 1 is the ENTER of the bet, when the highlight has reached the item but the
        // choice is not yet made.
        const Screen& at_enter = f.h.terminal.screen_at_key(k.item - 1);
        std::string text;
        for (int c = 23; c < 36; ++c) text += static_cast<char>(at_enter.at(22, c).ch);
        EXPECT_EQ(text, std::string("PUNKTE ") + k.shown) << k.difficulty << "/" << k.item;
        EXPECT_EQ(at_enter.at(22, 23).fg, 0);
        EXPECT_EQ(at_enter.at(22, 23).bg, 7);
    }
}

TEST(Stake, TheRiskWarningShowsOnTheBetThatLandsOnTheRiskField) {
    // A player three columns before the risk field in each section; in
    // section 6 no risk field is drawn before the move, so even a risk
    // column left from an earlier turn gives no warning.
    for (int sec = -1; sec <= 6; ++sec) {
        RallyFixture f(1, 2, 1);
        // The loop value -1 stands for the start, column 8; the others take the second column of
        // their section, for example 30 for section 2.
        const int position = sec < 0 ? 8 : 10 * sec + 10;
        f.place_at(1, position);
        f.player(1).tests_done = 5;
        f.quiz({question("N", "A")});
        if (sec == 6) {
            // This is where a bet on item 3 would land, so a warning would appear if section 6
            // used the old value.
            f.s.turn.risk_column = position + 3;
            f.draws({pick(1, 1)});
        } else {
            f.draws({pick(1, 1), pick(4, 15)});
        }
        // The highlight goes past item 3 to item 4 and back, which shows that the warning
        // disappears and returns with the highlight.
        f.keys(join({{right(), right(), right(), left()}, {enter()}, {KeyValue("b")}, {enter()}}));
        f.step(Step::kQuizTurn);
        f.all_used();
        const int highlighted[] = {1, 2, 3, 4, 3};  // when each key came
        for (int key = 0; key < 5; ++key) {
            const int item = highlighted[key];
            const Screen& shown = f.h.terminal.screen_at_key(key);
            std::string word;
            for (int c = 23; c < 29; ++c) word += static_cast<char>(shown.at(22, c).ch);
            // The risk column is position + 4 - 1, which only item 3 reaches.
            const bool warned = sec != 6 && item == 3;
            EXPECT_EQ(word, warned ? "RISIKO" : "PUNKTE") << "section " << sec << " item " << item;
            if (warned) {
                EXPECT_EQ(shown.at(22, 23).fg, 23);
                EXPECT_EQ(shown.at(22, 23).bg, 4);
            }
        }
    }
}

TEST(Stake, NoWarningWithRiskFieldsOff) {
    RallyFixture f(1, 2, 0);
    f.place_at(1, 20);
    f.player(1).tests_done = 5;
    f.quiz({question("N", "A")});
    f.draws({pick(1, 1), pick(4, 15)});
    f.keys(join({RallyFixture::bet(3), {KeyValue("b")}, {enter()}}));
    f.step(Step::kQuizTurn);
    // The column is still drawn, 20 + 4 - 1 = 23, and the bet on item 3 would land on it, so only
    // the switch holds the warning back.
    EXPECT_EQ(f.s.turn.risk_column, 23);
    EXPECT_EQ(f.h.text(22, 23, 6), "PUNKTE");
}

TEST(QuizTurn, ARightAnswerWithRiskFieldsOnGoesToTheRiskCheckAndTheFinishFirst) {
    struct Case {
        int from, bet, risk;
        Step next;
    };
    // From 76 a bet on item 3 reaches 79, and the finish is tested before the risk switch. From 20
    // the player lands on 22 with the risk column at 20: the step is still the risk check, because
    // the quiz turn does not compare the columns itself.
    for (const Case k : std::vector<Case>{{20, 2, 1, Step::kRiskCheck}, {76, 3, 1, Step::kFinish},
                                          {20, 2, 0, Step::kNextTurn}}) {
        RallyFixture f(1, 2, k.risk);
        f.place_at(1, k.from);
        f.player(1).tests_done = 5;
        f.quiz({question("N", "A")});
        f.draws({pick(1, 1)});
        // In section 6 the stake choice draws no risk column, so a second queued number would be
        // left over.
        if (section_of(k.from) != 6) f.draws({pick(1, 15)});
        f.keys(join({RallyFixture::bet(k.bet), {KeyValue("a")}, {enter()}}));
        EXPECT_EQ(f.step(Step::kQuizTurn), k.next) << k.from;
        f.all_used();
    }
}

}  // namespace
}  // namespace zb
