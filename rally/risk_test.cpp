/*
 * Checks what happens after a right answer: whether the player stands on the risk field, and what
 * each of the twelve risk events then does to the rally and the screen. A test builds a fresh
 * six-player rally, queues random draws and keys in the order the steps will consume them, runs a
 * step and compares the returned next step, the players' values and the screen. Where all_used
 * follows, it also proves that no more was queued than the step took. Messages are read from the
 * screen kept at the first key wait.
 */
#include <gtest/gtest.h>

#include "rally/rally_fixture.h"

namespace zb {
namespace {

using namespace zb::test;

// The draw that selects risk event e of twelve. For e = 5 it is 4.5 / 12 = 0.375, and 0.375 x 12 +
// 1 has the whole part 5.
double event(int e) { return pick(e, 12); }

// Returns the raw code page characters of the screen, so an expected text with umlauts must go
// through cp() before it is compared with this.
std::string row_text(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len; ++c) out += static_cast<char>(s.at(row, c).ch);
    return out;
}

// The message of the event as shown while its key was awaited.
std::string message(const RallyFixture& f) {
    // Row 16 is read from column 40 to the right edge at 79. Only the right end is trimmed, so the
    // leading blanks that centre a message are part of every expected text.
    const std::string m = row_text(f.h.terminal.screen_at_key(0), 16, 40, 40);
    return cp437_to_utf8(trim_right(m));
}

// Section 6 covers columns 69 to 78, and a draw of k out of ten puts the risk field on column 68 +
// k. The event follows only when that column equals the player's position; otherwise the turn
// passes on.
TEST(RiskCheck, InSectionSixTheRiskFieldIsDrawnAfterTheMove) {
    struct Case {
        int position;
        std::vector<double> draws;
        int risk_column_before;
        Step next;
    };
    const std::vector<Case> cases = {
        {72, {pick(4, 10)}, 0, Step::kRiskEvent},   // 69 + 3
        {72, {pick(5, 10)}, 72, Step::kNextTurn},   // drawn anew: 73
        {69, {pick(1, 10)}, 0, Step::kRiskEvent},   // the lowest of the ten
        {78, {pick(10, 10)}, 0, Step::kRiskEvent},  // the highest
        {77, {pick(10, 10)}, 77, Step::kNextTurn},
        {68, {}, 68, Step::kRiskEvent},              // section 5 keeps the stake's
        {23, {}, 23, Step::kRiskEvent},              // drawn at the stake choice
        {24, {}, 23, Step::kNextTurn},
    };
    for (const auto& k : cases) {
        RallyFixture f;
        f.place_at(1, k.position);
        // The column a stake choice would have left behind. In section 6 it must lose to the new
        // draw: 72 is stored in the second case, but the draw of 5 gives 73, so a player on 72
        // goes free.
        f.s.turn.risk_column = k.risk_column_before;
        f.draws(k.draws);
        EXPECT_EQ(f.step(Step::kRiskCheck), k.next) << k.position;
        f.all_used();
    }
}

// The risk field announced at the stake choice is not binding once the move ends in section 6. The
// bet lands exactly on the announced column 69, yet only the second draw decides: 2 gives 70 and
// no event, 1 gives 69 and the event.
TEST(RiskCheck, AWarnedBetIntoSectionSixMeetsOnlyTheFieldDrawnAfterTheMove) {
    struct Case {
        double after;  // the draw among columns 69 .. 78
        Step next;
    };
    for (const Case k : std::vector<Case>{{pick(2, 10), Step::kNextTurn}, {pick(1, 10), Step::kRiskEvent}}) {
        RallyFixture f;
        f.place_at(1, 66);  // section 5
        f.player(1).tests_done = 5;
        f.quiz({question("N", "A")});
        // In order: the only question, the risk field as 66 + 4 - 1 = 69, and the draw left for
        // the later risk check.
        f.draws({pick(1, 1), pick(4, 15), k.after});  // warned: 66 + 3
        f.keys({right(), right(), enter(), KeyValue("a"), enter()});
        EXPECT_EQ(f.step(Step::kQuizTurn), Step::kRiskCheck);
        // Key 2 is the Enter that confirms the bet, so this is the screen after both steps right,
        // with the bar on three fields.
        EXPECT_EQ(row_text(f.h.terminal.screen_at_key(2), 22, 23, 6), "RISIKO");
        EXPECT_EQ(f.player(1).position.value(), 69);
        EXPECT_EQ(f.step(Step::kRiskCheck), k.next);
        f.all_used();
    }
}

TEST(RiskEvent, MovesForwardAndBack) {
    struct Case {
        int e, n, from, to;
        const char* text;
        Step next;
    };
    // The second draw is the number of fields, 1 to 5. From 76 a move of 5 would reach 81 but
    // stops at the finish column 79, which makes the finish the next step. The wording stays
    // plural even for one field.
    const std::vector<Case> cases = {
        {1, 3, 20, 23, "   SIE DÜRFEN UM 3 FELDER VORRÜCKEN.", Step::kNextTurn},
        {2, 5, 76, 79, "   SIE DÜRFEN UM 5 FELDER VORRÜCKEN.", Step::kFinish},
        {3, 4, 10, 6, "SIE MÜSSEN LEIDER UM 4 FELDER ZURÜCK.", Step::kNextTurn},
        {4, 1, 30, 29, "SIE MÜSSEN LEIDER UM 1 FELDER ZURÜCK.", Step::kNextTurn},
    };
    for (const auto& k : cases) {
        RallyFixture f;
        f.place_at(1, k.from);
        draw_rally_screen(f.h.console, f.s);
        f.draws({event(k.e), pick(k.n, 5)});
        f.keys({enter()});
        EXPECT_EQ(f.step(Step::kRiskEvent), k.next) << k.e;
        f.all_used();
        EXPECT_EQ(f.player(1).position.value(), k.to) << k.e;
        EXPECT_EQ(f.player(1).section.value(), section_of(k.to));
        EXPECT_EQ(message(f), k.text);
        const Screen& at_key = f.h.terminal.screen_at_key(0);
        EXPECT_EQ(row_text(at_key, 14, 53, 13), " R I S I K O ");
        EXPECT_EQ(at_key.at(14, 53).fg, 20);
        // row_text gives code page characters, hence cp() here, while message() has already
        // converted its text to UTF-8.
        EXPECT_EQ(row_text(at_key, 19, 45, 23), cp("BITTE TASTE DRÜCKEN ..."));
        EXPECT_EQ(at_key.at(19, 45).fg, 7);  // the colour the move left
        EXPECT_EQ(at_key.at(19, 45).bg, 0);
        EXPECT_EQ(f.h.text(16, 40, 38), std::string(38, ' '));  // rows 14..19 blanked after the key
    }
}

// Drawing oneself repeats only the partner draw, not the event: the draw of 1 is dropped and the 4
// names the partner.
TEST(RiskEvent, ExchangesPointsWithAnotherPlayerDrawnAgainWhileItIsHimself) {
    RallyFixture f;
    f.player(1).points = 700;
    f.player(4).points = 2600;
    f.s.rally.current_player = 1;
    draw_rally_screen(f.h.console, f.s);
    f.draws({event(5), pick(1, 6), pick(4, 6)});
    f.keys({enter()});
    EXPECT_EQ(f.step(Step::kRiskEvent), Step::kNextTurn);
    f.all_used();
    EXPECT_EQ(f.player(1).points.value(), 2600);
    EXPECT_EQ(f.player(4).points.value(), 700);
    EXPECT_EQ(message(f), "  SIE TAUSCHEN MIT COMPU 4 DIE PUNKTE.");
    // Player p's status line is on row 11 + p, so rows 12 and 15 show that both partners' lines
    // were redrawn.
    EXPECT_EQ(f.h.text(12, 9, 17), "   PUNKTE  2600  ");
    EXPECT_EQ(f.h.text(15, 9, 17), "   PUNKTE   700  ");
    EXPECT_EQ(f.h.text(15, 26, 10), "QUOTE 100%");  // the rate part stays
    const Screen& at_key = f.h.terminal.screen_at_key(0);
    EXPECT_EQ(at_key.at(19, 45).fg, 14);  // the prompt in the status colour
    EXPECT_EQ(at_key.at(19, 45).bg, 1);
}

// The count of tests done belongs to the player, not to the place, so it stays behind when
// position and section change hands.
TEST(RiskEvent, ExchangeOfPlacesSwapsPositionAndSectionButNotTheTests) {
    RallyFixture f;
    f.place_at(1, 20);
    f.player(1).tests_done = 1;
    f.place_at(3, 50);
    f.player(3).tests_done = 4;
    draw_rally_screen(f.h.console, f.s);
    f.draws({event(6), pick(3, 6)});
    f.keys({enter()});
    EXPECT_EQ(f.step(Step::kRiskEvent), Step::kNextTurn);
    f.all_used();
    EXPECT_EQ(f.player(1).position.value(), 50);
    EXPECT_EQ(f.player(1).section.value(), 4);
    EXPECT_EQ(f.player(3).position.value(), 20);
    EXPECT_EQ(f.player(3).section.value(), 1);
    EXPECT_EQ(f.player(1).tests_done.value(), 1);
    EXPECT_EQ(f.player(3).tests_done.value(), 4);
    EXPECT_EQ(message(f), " SIE TAUSCHEN MIT COMPU 3 DEN PLATZ.");
    // Player p's marker runs on row 2 + p. A field left empty gets character 176 again on the
    // background section + 1: column 20 is in section 1 and has 2, column 50 is in section 4 and
    // has 5.
    EXPECT_EQ(f.h.cell(3, 50).ch, 1);
    EXPECT_EQ(f.h.cell(3, 20).ch, 176);
    EXPECT_EQ(f.h.cell(3, 20).bg, 2);
    EXPECT_EQ(f.h.cell(5, 20).ch, 1);
    EXPECT_EQ(f.h.cell(5, 50).ch, 176);
    EXPECT_EQ(f.h.cell(5, 50).bg, 5);
    const Screen& at_key = f.h.terminal.screen_at_key(0);
    EXPECT_EQ(at_key.at(19, 45).fg, 7);  // the prompt in the markers' colour
    EXPECT_EQ(at_key.at(19, 45).bg, 0);
}

// Column 9 is the lowest position that still counts as a partner's field; the start column 8 next
// to it does not.
TEST(RiskEvent, APartnerOnTheFirstFieldIsOnTheFields) {
    RallyFixture f;
    f.place_at(1, 40);
    f.place_at(2, 9);
    draw_rally_screen(f.h.console, f.s);
    f.draws({event(6), pick(2, 6)});
    f.keys({enter()});
    EXPECT_EQ(f.step(Step::kRiskEvent), Step::kNextTurn);
    f.all_used();
    EXPECT_EQ(f.player(1).position.value(), 9);
    EXPECT_EQ(f.player(1).section.value(), 0);
    EXPECT_EQ(f.player(2).position.value(), 40);
    EXPECT_EQ(f.h.cell(3, 9).ch, 1);  // the mover's marker on the first field
    EXPECT_EQ(f.h.cell(4, 9).ch, 176);
    EXPECT_EQ(f.h.cell(4, 9).bg, 1);
}

// The finish column is a valid place to exchange. The mover lands on 79 and must go through the
// finish step, while the partner is set back to 33 with his placing untouched.
TEST(RiskEvent, ExchangeOfPlacesWithAFinishedPlayerFinishesTheMover) {
    RallyFixture f;
    f.place_at(1, 33);
    f.place_at(5, 79);
    f.player(5).place = 1;
    f.s.rally.finished_count = 1;
    draw_rally_screen(f.h.console, f.s);
    f.draws({event(6), pick(5, 6)});
    f.keys({enter()});
    EXPECT_EQ(f.step(Step::kRiskEvent), Step::kFinish);
    f.all_used();
    EXPECT_EQ(f.player(1).position.value(), 79);
    EXPECT_EQ(f.player(5).position.value(), 33);
    EXPECT_EQ(f.player(5).place.value(), 1);  // keeps his place, plays no more
    EXPECT_EQ(f.h.cell(7, 79).ch, ' ');      // marker off the finish column
    EXPECT_EQ(f.h.cell(7, 79).bg, 7);
    EXPECT_EQ(f.h.cell(7, 33).ch, 1);
    EXPECT_EQ(f.h.cell(3, 79).ch, 1);
}

// Unlike drawing oneself, a partner on the start column or left of it discards the whole event.
// The next draws are a new event, 7, and its amount, 4 x 100 at difficulty 1, added to the 2000
// points of the start.
TEST(RiskEvent, AnExchangeOfPlacesWithAPlayerOffTheFieldsIsDrawnAgain) {
    for (int off : {8, 3}) {
        RallyFixture f;
        f.player(1).difficulty = 1;
        f.place_at(1, 40);
        f.place_at(2, off);
        f.draws({event(6), pick(2, 6), event(7), pick(4, 10)});
        f.keys({enter()});
        EXPECT_EQ(f.step(Step::kRiskEvent), Step::kNextTurn);
        f.all_used();
        EXPECT_EQ(f.player(1).position.value(), 40);
        EXPECT_EQ(f.player(2).position.value(), off);
        EXPECT_EQ(f.player(1).points.value(), 2400);
        EXPECT_EQ(message(f), "SIE BEKOMMEN 400 PUNKTE GESCHENKT.");
    }
}

// With v from 1 to 10, a gift is 100 x difficulty x v, and a loss is 100 times the whole part of
// (v + 9) / difficulty. At difficulty 3 and v = 5 that is 1500 as a gift and 14 / 3, so 400, as a
// loss.
TEST(RiskEvent, GiftsAndLossesByDifficulty) {
    // The amounts for each of the ten values of the draw.
    struct Case {
        int difficulty;
        std::vector<int> gift, loss;
    };
    const std::vector<Case> cases = {
        {1, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
         {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900}},
        {2, {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000},
         {500, 500, 600, 600, 700, 700, 800, 800, 900, 900}},
        {3, {300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000},
         {300, 300, 400, 400, 400, 500, 500, 500, 600, 600}},
    };
    for (const auto& k : cases) {
        for (int v = 1; v <= 10; ++v) {
            for (const bool gift : {true, false}) {
                RallyFixture f;
                f.player(1).difficulty = k.difficulty;
                // High enough that the largest loss, 1900, stays clear of the limit at zero.
                f.player(1).points = 5000;
                // Events 7 and 8 are gifts, 9 and 10 losses. The parity of v alternates between
                // the two, so both numbers of each pair are run at every difficulty.
                f.draws({event(gift ? 7 + v % 2 : 9 + v % 2), pick(v, 10)});
                f.keys({enter()});
                f.step(Step::kRiskEvent);
                const int n = gift ? k.gift[static_cast<std::size_t>(v - 1)] : k.loss[static_cast<std::size_t>(v - 1)];
                EXPECT_EQ(f.player(1).points.value(), gift ? 5000 + n : 5000 - n) << k.difficulty << " " << v;
                EXPECT_EQ(message(f), "SIE BEKOMMEN " + std::to_string(n) +
                                          (gift ? " PUNKTE GESCHENKT." : " PUNKTE ABGEZOGEN."));
                EXPECT_EQ(f.h.terminal.screen_at_key(0).at(19, 45).fg, 14);  // the status colour
            }
        }
    }
}

// A loss is cut to what the player has, so 400 points minus 600 gives 0. Points already negative
// are left alone: -200 is neither lowered further nor raised to zero.
TEST(RiskEvent, ALossNeverTakesThePointsBelowZero) {
    struct Case {
        int points, after;
    };
    for (const Case k : std::vector<Case>{{400, 0}, {600, 0}, {601, 1}, {0, 0}, {-200, -200}}) {
        RallyFixture f;
        f.player(1).difficulty = 3;
        f.player(1).points = k.points;
        f.draws({event(9), pick(9, 10)});  // 600
        f.keys({enter()});
        f.step(Step::kRiskEvent);
        EXPECT_EQ(f.player(1).points.value(), k.after) << k.points;
    }
}

// Events 11 and 12 go straight to the question step, so the turn stays with the player and the
// section's pending test is not started or counted.
TEST(RiskEvent, AnotherQuestionForTheSamePlayerWithoutItsTest) {
    for (int e : {11, 12}) {
        RallyFixture f;
        f.place_at(1, 28);  // section 1, its test not played yet
        f.draws({event(e)});
        f.keys({enter()});
        EXPECT_EQ(f.step(Step::kRiskEvent), Step::kQuizTurn) << e;
        f.all_used();
        EXPECT_EQ(message(f), "    SIE DÜRFEN EINE WEITERE FRAGE");
        // The message takes two rows and message() reads only the first, so the second is checked
        // on its own.
        EXPECT_EQ(row_text(f.h.terminal.screen_at_key(0), 17, 40, 16), "    BEANTWORTEN.");
        EXPECT_EQ(f.h.text(16, 40, 40), std::string(40, ' '));
        EXPECT_EQ(f.player(1).tests_done.value(), 0);
    }
}

TEST(RiskEvent, TheExtraQuestionDrawsAFreshRiskFieldAndCanMeetItAgain) {
    RallyFixture f;
    f.place_at(1, 20);
    f.player(1).tests_done = 5;
    f.quiz({question("N", "A")});
    f.s.turn.risk_column = 25;  // the old field is forgotten
    f.draws({event(11), pick(1, 1), pick(2, 15)});  // the new risk field: 21
    // The keys in order: leave the event message, bet one field, answer A, leave the answer. One
    // field from 20 reaches 21, the column of the new risk field.
    f.keys({enter(), enter(), KeyValue("a"), enter()});
    f.s.rally.current_player = 1;
    std::vector<Step> steps;
    const ProgramExit e = f.h.run([&] {
        Step st = Step::kRiskEvent;
        // Each returned step is recorded and run next, as the turn loop would do. Three rounds end
        // on the second risk event without running it, so it needs no draws.
        for (int i = 0; i < 3; ++i) steps.push_back(st = run_step(f.h.console, f.s, st));
    });
    EXPECT_EQ(e.kind, ProgramExit::kNone);
    EXPECT_EQ(steps, (std::vector<Step>{Step::kQuizTurn, Step::kRiskCheck, Step::kRiskEvent}));
    EXPECT_EQ(f.s.turn.risk_column, 21);
    f.all_used();
}

}  // namespace
}  // namespace zb
