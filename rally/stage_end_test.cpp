/*
 * Drives the end of a stage: finishing, the result and standings screen, the choice between
 * stopping and playing on, and a whole stage run by computer players. Each test sets the rally
 * state by hand, queues keys and random draws in the order the step will take them, and then runs
 * one step or the full loop. Messages wiped before the step returns are read from the screen kept
 * at a given key, counted from 0. State, live screen and files are compared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "rally/rally_fixture.h"

namespace zb {
namespace {

using namespace zb::test;

// Narrows each cell to one byte, so a row with umlauts has to be compared with text passed through
// cp(), where an umlaut is one byte too.
std::string screen_row(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len; ++c) out += static_cast<char>(s.at(row, c).ch);
    return out;
}

TEST(Finish, PlaceStagePointsAndPlacementPoints) {
    RallyFixture f;
    f.place_at(1, 79);
    // Points and quote are chosen so that the percentage shows: 2500 * 80 / 100 = 2000 stage
    // points. First place adds 7000 - 1000 * 1 = 6000, which makes the 8000 on screen.
    f.player(1).points = 2500;
    f.player(1).quote = 80;
    f.keys({enter()});
    EXPECT_EQ(f.step(Step::kFinish), Step::kNextTurn);
    EXPECT_EQ(f.player(1).place.value(), 1);
    EXPECT_EQ(f.s.rally.finished_count.value(), 1);
    EXPECT_EQ(f.s.stage_points[0], 2000);
    EXPECT_EQ(f.s.placement_points[0], 6000);
    // The step clears the message box after the key, so the texts can only be read from the screen
    // kept when key 0 was taken. The two f.h.text checks at the end read the screen left behind.
    const Screen& shown = f.h.terminal.screen_at_key(0);
    EXPECT_EQ(screen_row(shown, 12, 50, 21), " G R A T U L I E R E ");
    EXPECT_EQ(screen_row(shown, 14, 47, 27), "SPIEL 1 IST ALS 1. IM ZIEL.");
    EXPECT_EQ(screen_row(shown, 16, 48, 25), "ETAPPENPUNKTE:       2000");
    EXPECT_EQ(screen_row(shown, 17, 48, 25), "PLAZIERUNGSPUNKTE:   6000");
    EXPECT_EQ(screen_row(shown, 19, 48, 25), "GESAMTPUNKTE:        8000");
    EXPECT_EQ(f.h.text(12, 9, 27), "   PLATZ 1  PUNKTZAHL  8000");
    EXPECT_EQ(f.h.text(12, 50, 21), std::string(21, ' '));  // message box cleared
}

TEST(Finish, PlacementPointsFallByAThousandPerPlace) {
    RallyFixture f;
    for (int p = 1; p <= kPlayers; ++p) {
        // Runs from 6 to 1 while the place runs from 1 to 6, so player number and place differ on
        // each pass and a mix-up of the two would show.
        const int who = 7 - p;  // they come in from player 6 down
        f.place_at(who, 79);
        f.keys({enter()});
        f.step(Step::kFinish, who);
        EXPECT_EQ(f.player(who).place.value(), p);
        EXPECT_EQ(f.s.placement_points[static_cast<std::size_t>(who - 1)], 7000 - 1000 * p);
    }
    EXPECT_EQ(f.s.placement_points[0], 1000);
    // With all six in there is nobody left to pass the turn to, so the next step is the end of the
    // stage.
    EXPECT_EQ(run_step(f.h.console, f.s, Step::kNextTurn), Step::kStageEnd);
}

TEST(Finish, AComputerPlayersFinishShowsInTheStatusColour) {
    RallyFixture f;
    // Three columns short of the finish at 79, so this move can carry the player over the line and
    // the turn goes straight on to kFinish.
    f.place_at(4, 76);
    f.player(4).tests_done = 5;
    draw_rally_screen(f.h.console, f.s);
    f.draws({pick(5, 5), pick(1, 100)});
    f.keys({enter()});
    f.s.rally.current_player = 4;
    f.h.run([&] {
        Step st = run_step(f.h.console, f.s, Step::kComputerTurn);
        // ASSERT_EQ leaves only the lambda when it fails; the checks after f.h.run are still
        // reached.
        ASSERT_EQ(st, Step::kFinish);
        run_step(f.h.console, f.s, st);
    });
    const Screen& shown = f.h.terminal.screen_at_key(0);
    // Column 51 holds the G of the message, whose row starts with a blank in column 50, so the
    // colour is taken from a printed letter.
    EXPECT_EQ(shown.at(12, 51).fg, 14);
    EXPECT_EQ(shown.at(12, 51).bg, 1);
}

// All six finished, in the order of the places given.
void all_finished(RallyFixture& f, const std::vector<int>& places, const std::vector<int>& points,
                  const std::vector<int>& totals) {
    for (int p = 1; p <= kPlayers; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        f.place_at(p, 79);
        f.player(p).place = places[i];
        f.player(p).points = points[i];
        f.player(p).total = totals[i];
        // No finish step has run, so the points for the place are filled in here by the same
        // formula: place 4 gives 7000 - 4000 = 3000. The stage points are left alone, because the
        // stage end works them out from points and quote.
        f.s.placement_points[i] = 7000 - 1000 * places[i];
    }
    // Has to agree with the six places set above.
    f.s.rally.finished_count = 6;
}

TEST(StageEnd, ResultAndStandingsWithEqualTotalsInPlayerOrder) {
    // One person and one stage: the stage that ends is also the last, so a single key closes the
    // program and no question about going on is asked.
    RallyFixture f(1, 1);
    // totals after the stage: 1: 1000+6000+0, 2: 2000+3000+2000, 3: 1000+1000+5000,
    // 4: 0+4000+3000, 5: 500+5000+0, 6: 3000+2000+1000
    all_finished(f, {1, 4, 6, 3, 2, 5}, {1000, 2000, 1000, 0, 500, 3000}, {0, 2000, 5000, 3000, 0, 1000});
    f.keys({enter()});
    const ProgramExit e = f.step_exit(Step::kStageEnd);
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    const Screen& shown = f.h.terminal.screen_at_key(0);
    EXPECT_EQ(screen_row(shown, 3, 11, 24), " ERGEBNIS DER 1. ETAPPE ");
    EXPECT_EQ(screen_row(shown, 3, 53, 26), " STAND NACH DER 1. ETAPPE ");
    EXPECT_EQ(screen_row(shown, 7, 3, 45), std::string(" SPIEL 1   ") + "    1000" + "      " + "  6000" + "      " +
                                               "  7000" + "  ");
    // Read from column 14, behind the name. Player 2 has 2000 stage points and 3000 for place 4,
    // together 5000; the 2000 he brought along count only in the standings.
    EXPECT_EQ(screen_row(shown, 9, 14, 34), "    2000        3000        5000  ");
    // 7000 for players 1, 2, 3 and 4: in player order; then 6 (6000), 5 (5500)
    // place, six spaces, the name; the total's pattern from column 69
    const std::vector<std::string> standings = {
        " 1      SPIEL 1    7000 ", " 2      COMPU 2    7000 ", " 3      COMPU 3    7000 ",
        " 4      COMPU 4    7000 ", " 5      COMPU 6    6000 ", " 6      COMPU 5    5500 "};
    // Lines are two rows apart, so place 1 stands in row 7 and place 6 in row 17. The index is
    // streamed to name the failing line.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(screen_row(shown, 2 * i + 5, 54, 24), standings[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(screen_row(shown, 21, 4, 41), cp(" SPIELENDE   -  BITTE TASTE DRÜCKEN ...  "));
    EXPECT_EQ(shown.at(21, 4).bg, 4);
    // the last stage writes nothing
    EXPECT_FALSE(f.dir.exists("VELIXE.DAT"));
    EXPECT_FALSE(f.dir.exists("SPIELER.DAT"));
    EXPECT_FALSE(f.dir.exists("SONDER.DAT"));
}

TEST(StageEnd, StagePointsAreTakenFromThePointsHeldNow) {
    RallyFixture f(1, 1);
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
    f.s.stage_points[0] = 2000;
    f.player(1).points = 2500;  // raised by a risk event after the finish
    f.player(1).quote = 80;
    f.keys({enter()});
    f.step_exit(Step::kStageEnd);
    // 2500 * 80 / 100 = 2000, plus 6000 for first place, plus nothing carried over. Points taken
    // without the quote would give 8500.
    EXPECT_EQ(f.player(1).total.value(), 8000);
}

// A player at the start of a stage as the rally writes him: every number as
// plain number text (only the set-up of a new rally writes "2000", "8").
std::string start_player(const std::string& name, int difficulty, const std::string& total) {
    // The widths add up to 45 bytes, one record of SPIELER.DAT. Records follow each other without
    // a separator, so one wrong width would shift all the later ones.
    return fit(name, 7) + fit(" " + std::to_string(difficulty), 3) + fit(" 2000", 7) + fit(" 8", 3) + " 0" + " 0" +
           " 100" + fit(" 0", 4) + fit(" 0", 4) + " 0" + fit(total, 7);
}

TEST(StageEnd, JaSavesTheNextStagesStartAndEnds) {
    RallyFixture f(2, 3);
    // The new totals are stage points, placement points and old total: player 1 has 2000 + 6000 +
    // 100 = 8100, player 3 has 0 + 4000 - 50 = 3950. The negative total must be carried on like
    // any other.
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 1000, 0, 2000, 2000, 500}, {100, 0, -50, 0, 0, 0});
    f.s.rally.stage_number = 2;
    // These three counters are set to something other than 0 so that the zeros in the saved record
    // prove they start afresh, while the stage number goes from 2 to 3.
    f.s.rally.asked_total = 17;
    f.s.rally.right_total = 9;
    f.s.rally.reserved_count = 5;
    // Differs from the other players' 2 to show that the difficulty is kept when the player's
    // record is built anew for the next stage.
    f.player(2).difficulty = 3;
    f.keys({enter()});
    const ProgramExit e = f.step_exit(Step::kStageEnd);
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    EXPECT_EQ(f.dir.read("VELIXE.DAT"), " 2  3  1  1  0 0  0   0   0   0 3");
    EXPECT_EQ(f.dir.read("SPIELER.DAT"),
              start_player("SPIEL 1", 2, " 8100  ") + start_player("SPIEL 2", 3, " 6000  ") +
                  start_player("COMPU 3", 2, " 3950  ") + start_player("COMPU 4", 2, " 5000  ") +
                  start_player("COMPU 5", 2, " 4000  ") + start_player("COMPU 6", 2, " 1500  "));
    // Tests are chosen only after NEIN, so JA leaves no list behind.
    EXPECT_FALSE(f.dir.exists("SONDER.DAT"));
    EXPECT_EQ(f.h.cell(12, 40).bg, 0);  // screen cleared to black
}

TEST(StageEnd, NeinChoosesTheTestsAtRandomAndPlaysOnAtOnce) {
    RallyFixture f(1, 2);
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
    // Set to 4 so that the 0 expected below is a real reset; from 0 the next turn goes to player
    // 1.
    f.s.rally.current_player = 4;
    f.keys({right(), enter(), right(), enter(), enter()});  // NEIN, ZUFALL, the key after the list
    // tests 9, 9 again (drawn anew), 2, 14, 1, 7
    f.draws({pick(9, 14), pick(9, 14), pick(2, 14), pick(14, 14), pick(1, 14), pick(7, 14)});
    EXPECT_EQ(f.step(Step::kStageEnd, 4), Step::kNextTurn);
    f.all_used();
    // Each record takes 19 bytes, 16 for the name and 3 for the number. The second 9 fills no
    // slot, so six draws give five tests.
    EXPECT_EQ(f.dir.read("SONDER.DAT"), " LABYRINTH       9  BUCHSTABENFIX   2  FLASH           14 DOMINO          1 " +
                                            cp(" WÜRFELPOKER     7 "));
    EXPECT_EQ(f.dir.read("VELIXE.DAT"), " 1  2  1  1  0 0  0   0   0   0 2");
    EXPECT_EQ(f.s.rally.current_player.value(), 0);
    EXPECT_EQ(f.s.rally.finished_count.value(), 0);
    EXPECT_EQ(f.s.rally.test_selection_mode.value(), 1);
    EXPECT_EQ(f.player(3).position.value(), 8);
    EXPECT_EQ(f.player(3).place.value(), 0);
    // The board has room for eight letters here, so LABYRINTH loses its last one.
    EXPECT_EQ(f.h.text(2, 20, 8), "LABYRINT");  // the new stage's board
    EXPECT_EQ(f.h.text(12, 9, 27), "   PUNKTE  2000  QUOTE 100%");
    EXPECT_EQ(run_step(f.h.console, f.s, Step::kNextTurn), Step::kPlayTurn);
    EXPECT_EQ(f.s.current(), 1);
}

TEST(StageEnd, ARandomChoiceKeepsTheModeButNeverLeavesItAtNone) {
    struct Case {
        int before, after;
    };
    // Mode 0 means that no list was chosen, and load_rally then skips SONDER.DAT. Left at 0, the
    // list just drawn would not be read back, so it becomes 2; modes 1 and 2 stay.
    for (const Case k : std::vector<Case>{{1, 1}, {2, 2}, {0, 2}}) {
        RallyFixture f(1, 2);
        all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
        f.s.rally.test_selection_mode = k.before;
        f.keys({right(), enter(), right(), enter(), enter()});
        f.draws({pick(1, 14), pick(2, 14), pick(3, 14), pick(4, 14), pick(5, 14)});
        f.step(Step::kStageEnd);
        EXPECT_EQ(f.s.rally.test_selection_mode.value(), k.after) << k.before;
    }
}

TEST(StageEnd, ByHandATestChosenTwiceIsOfferedAgain) {
    RallyFixture f(1, 2);
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
    // Starts at 2 so that the 1 checked at the end shows the change: choosing by hand sets the
    // mode, while a random choice would have kept the 2.
    f.s.rally.test_selection_mode = 2;
    // NEIN, AUSSUCHEN; then DOMINO, DOMINO again (nothing), down to 2, 3, up to 1 (taken), 14, 13
    f.keys({right(), enter(), enter(), enter(), enter(), down(), enter(), down(), enter(), up(), up(), enter(),
            up(), enter(), up(), enter()});
    EXPECT_EQ(f.step(Step::kStageEnd), Step::kNextTurn);
    f.all_used();
    // The slots are filled in the order of choosing. Going up from test 1 wraps round to 14, which
    // is why 14 and 13 come last.
    EXPECT_EQ(f.dir.read("SONDER.DAT"), " DOMINO          1  BUCHSTABENFIX   2  MEMORY          3  FLASH           14"
                                        " WORTSHAKE       13");
    EXPECT_EQ(f.s.rally.test_selection_mode.value(), 1);
}

TEST(StageEnd, AFailedSaveIsAskedAgainAndEndingClaimsNothing) {
    RallyFixture f(1, 2);
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
    // This directory is never created, so each attempt to save fails.
    f.s.dir.dir = f.dir.path() + "/gone";
    // JA; then each failure: the key after the message, NOCHMAL twice, BEENDEN
    f.keys({enter(), enter(), enter(), enter(), enter(), enter(), right(), enter()});
    const ProgramExit e = f.step_exit(Step::kStageEnd);
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    f.all_used();
    // Key 0 is JA. Each failure then takes two screens, the message and the question: keys 1 and
    // 2, 3 and 4, 5 and 6.
    for (int failure = 0; failure < 3; ++failure) {
        const std::string message = dump_screen(f.h.terminal.screen_at_key(1 + 2 * failure));
        EXPECT_NE(message.find("DIE DATEI VELIXE.DAT KANN NICHT"), std::string::npos) << message;
        const std::string question = dump_screen(f.h.terminal.screen_at_key(2 + 2 * failure));
        EXPECT_NE(question.find("DER SPIELSTAND IST NICHT GESPEICHERT."), std::string::npos) << question;
    }
    EXPECT_EQ(f.h.cell(11, 22).ch, ' ');  // ends on a cleared screen
}

TEST(StageEnd, AFailedTestListSaveSaysOnlyTheTestsAreNotSaved) {
    RallyFixture f(1, 2);
    all_finished(f, {1, 2, 3, 4, 5, 6}, {2000, 2000, 2000, 2000, 2000, 2000}, {0, 0, 0, 0, 0, 0});
    // A directory under the file's name blocks this one file only; the others in the same place
    // can still be written.
    std::filesystem::create_directory(f.dir.path() + "/SONDER.DAT");  // cannot be written
    // NEIN, ZUFALL, the key after the list, the key after the message, BEENDEN
    f.keys({right(), enter(), right(), enter(), enter(), enter(), right(), enter()});
    f.draws({pick(1, 14), pick(2, 14), pick(3, 14), pick(4, 14), pick(5, 14)});
    EXPECT_EQ(f.step_exit(Step::kStageEnd).kind, ProgramExit::kEnd);
    f.all_used();
    // Keys 0 to 4 are spent on NEIN, ZUFALL and the list, so key 5 answers the message and key 6
    // is the first one at the question.
    EXPECT_NE(dump_screen(f.h.terminal.screen_at_key(5)).find("DIE DATEI SONDER.DAT KANN NICHT"), std::string::npos);
    const std::string question = dump_screen(f.h.terminal.screen_at_key(6));
    EXPECT_NE(question.find("SONDERPRÜFUNGEN NICHT GESPEICHERT."), std::string::npos) << question;
    EXPECT_EQ(question.find("DER SPIELSTAND IST NICHT"), std::string::npos) << question;
    // the next stage's start is saved: the start program can go on with it
    EXPECT_EQ(f.dir.read("VELIXE.DAT"), " 1  2  1  1  0 0  0   0   0   0 2");
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

using namespace zb::test;

TEST(RallyLoop, ComputerPlayersPlayAWholeStageInOneLoop) {
    // The person has finished; five computer players run the stage through
    // their tests and finishes to the end of the rally's only stage.
    RallyFixture f(1, 1);
    f.place_at(1, 79);
    f.player(1).place = 1;
    // The place above was set without a finish step, so the count must be raised by hand as well,
    // or the stage would wait for a sixth finish.
    f.s.rally.finished_count = 1;
    for (int p = 2; p <= kPlayers; ++p) f.player(p).difficulty = 3;
    f.h.random.push(std::vector<double>(2000, 0.0));  // every bet 3 fields, every answer right
    // More keys than needed; the count at the end shows how many were really taken.
    f.h.keys(std::vector<KeyValue>(200, enter()));
    const ProgramExit e = f.h.run([&] { run_rally(f.h.console, f.s); });
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    // With equal draws the five move alike and come in by player number, behind the person who
    // already holds place 1.
    for (int p = 2; p <= kPlayers; ++p) {
        EXPECT_EQ(f.player(p).place.value(), p) << p;
        EXPECT_EQ(f.player(p).tests_done.value(), 5) << p;
        EXPECT_EQ(f.player(p).points.value(), 2000 + 5 * 100) << p;  // five drawn results of 100
    }
    // five finishes, 25 test results and the end of the rally waited for a key
    EXPECT_EQ(f.h.terminal.keys_given(), 5 + 25 + 1);
}

}  // namespace
}  // namespace zb
