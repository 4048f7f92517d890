/*
 * Checks how a rally is read from its files, brought into range and written back, and how the
 * program starts on good and on unreadable files. Records are put together as text at their fixed
 * widths, written to a temporary directory and loaded into a RallyState. Most tests begin with a
 * valid set and overwrite single 45-byte player records, so player p starts at byte 45 * (p - 1).
 * Some go on to draw the screen, run a step or save the loaded state, to show that it can be
 * played from.
 */
#include <gtest/gtest.h>

#include "rally/rally_fixture.h"

namespace zb {
namespace {

using namespace zb::test;

// A record of SPIELER.DAT from its fields as text.
std::string player_bytes(const std::string& name, const std::string& difficulty, const std::string& points,
                         const std::string& position, const std::string& section, const std::string& tests,
                         const std::string& quote, const std::string& place, const std::string& total) {
    // The fields come in as raw text so that a test can also write values the rally itself would
    // not. The widths add up to 45; the two answer counts are fixed at 0.
    return fit(name, 7) + fit(difficulty, 3) + fit(points, 7) + fit(position, 3) + fit(section, 2) + fit(tests, 2) +
           fit(quote, 4) + fit(" 0", 4) + fit(" 0", 4) + fit(place, 2) + fit(total, 7);
}

std::string start_players() {
    // 2000 and 8 stand without a leading blank, as the set-up of a new rally writes them; the
    // rally's own saves put a blank in front.
    std::string out = player_bytes("ANNA", " 1", "2000", "8", "0", "0", "100", "0", "0");
    for (int p = 2; p <= 6; ++p) out += player_bytes("COMPU " + std::to_string(p), " 2", "2000", "8", "0", "0", "100", "0", "0");
    return out;
}

std::string tests_bytes() {
    // Five records of 19 bytes, 95 in all, and both name and number begin with a blank. Other
    // tests cut this text by those sizes.
    return " DOMINO          1  LETTRIX         8  MEMORY          3  FLASH          14  GRAB IT        12 ";
}

void write_rally(const TempDir& dir, const std::string& velixe, const std::string& players,
                 const std::string& sonder = tests_bytes()) {
    dir.write("VELIXE.DAT", velixe);
    dir.write("SPIELER.DAT", players);
    dir.write("SONDER.DAT", sonder);
    // Four counts of five places each; the first is the number of questions.
    dir.write("DATEN.DAT", "  972  457   34  160");
}

TEST(LoadRally, ReadsWhatTheStartProgramWrites) {
    TempDir dir;
    write_rally(dir, " 1  2  1  1  00  0   0   0   0 1 ", start_players());
    RallyState s;
    ASSERT_EQ(load_rally(dir.data(), s), "");
    EXPECT_EQ(s.rally.human_count.value(), 1);
    EXPECT_EQ(s.rally.stage_count.value(), 2);
    EXPECT_EQ(s.rally.current_player.value(), 0);
    EXPECT_EQ(s.counts.question_count.value(), 972);
    EXPECT_EQ(s.counts.term_count.value(), 457);
    EXPECT_EQ(s.player(1).name, "ANNA");
    EXPECT_EQ(s.player(6).difficulty.value(), 2);
    EXPECT_EQ(s.player(3).position.value(), 8);
    EXPECT_EQ(s.player(3).section.value(), 0);  // the start's section until the first move
    // The leading blank belongs to the name as read, while the padding behind it is gone.
    EXPECT_EQ(s.tests[3].test_name, " FLASH");
    EXPECT_EQ(s.tests[3].test_number.value(), 14);
}

TEST(LoadRally, FinishedPlayersGetTheirStageAndPlacementPointsBack) {
    TempDir dir;
    std::string players = start_players();
    // Byte 45 is where player 2 begins. 2500 * 80 / 100 gives 2000 stage points and place 2 gives
    // 7000 - 2000 = 5000. Neither is stored in the file, so load_rally has to work them out again.
    players.replace(45, 45, player_bytes("COMPU 2", " 2", " 2500", " 79", " 7", " 5", " 80", " 2", " 9000"));
    write_rally(dir, " 1  2  1  1  2 9  0   0   0   1 1 ", players);
    RallyState s;
    ASSERT_EQ(load_rally(dir.data(), s), "");
    EXPECT_EQ(s.stage_points[1], 2000);
    EXPECT_EQ(s.placement_points[1], 5000);
    EXPECT_EQ(s.stage_points[0], 0);
    GameHarness h;
    draw_rally_screen(h.console, s);
    // 2000 + 5000. The 9000 in the record is the total from earlier stages and is not part of this
    // line.
    EXPECT_EQ(h.text(13, 9, 27), "   PLATZ 2  PUNKTZAHL  7000");
    EXPECT_EQ(h.cell(4, 79).ch, 1);
}

TEST(LoadRally, TheReturnFromAGroupBTestPassesTheTurnOn) {
    TempDir dir;
    std::string players = start_players();
    players.replace(45, 45, player_bytes("COMPU 2", " 2", " 3100", " 40", " 3", " 3", " 100", " 0", " 0"));
    // Byte 180 is player 5. He is finished, so the turn has to pass over him; his points are 1000
    // * 50 / 100 = 500 for the stage and 6000 for place 1.
    players.replace(180, 45, player_bytes("COMPU 5", " 2", " 1000", " 79", " 7", " 5", " 50", " 1", " 0"));
    write_rally(dir, " 2  2  1  1  2 8  0   0   0   1 1 ", players);
    RallyState s;
    ASSERT_EQ(load_rally(dir.data(), s), "");
    GameHarness h;
    EXPECT_EQ(run_step(h.console, s, Step::kNextTurn), Step::kPlayTurn);
    EXPECT_EQ(s.current(), 3);
    // Set by hand to the player just before the finished one, so that the next turn has somebody
    // to skip.
    s.rally.current_player = 4;
    EXPECT_EQ(run_step(h.console, s, Step::kNextTurn), Step::kPlayTurn);
    EXPECT_EQ(s.current(), 6);  // player 5 has finished
    s.rally.current_player = 2;
    EXPECT_EQ(run_step(h.console, s, Step::kPlayTurn), Step::kQuizTurn);  // section 3 played already
    EXPECT_EQ(s.player(2).points.value(), 3100);
    EXPECT_EQ(s.stage_points[4], 500);
    EXPECT_EQ(s.placement_points[4], 6000);
}

TEST(LoadRally, NonsenseIsBroughtIntoRange) {
    TempDir dir;
    std::string players = start_players();
    // Unreadable points become 0. Position 200 is cut to 79 and the section then follows from it,
    // so the 4 written here turns into 7.
    players.replace(0, 45, player_bytes("ANNA", " 0", "\xFF\xFF\xFF", "200", " 4", " 9", " 300", " 9", "-99999999"));
    players.replace(45, 45, player_bytes("BERND", " 7", "-5", "-999", " 0", "-3", "-5", "-1", " 0"));
    // The mode is 9 when the files are read, and anything but 0 asks for SONDER.DAT, so the list
    // must be complete even though the mode is only repaired afterwards.
    write_rally(dir, "-3  0  5  9  977  -5  -1  -4 \xFF\xFF 7 9 ", players,
                fit(" KAPUTT", 16) + " 77" + tests_bytes().substr(19));
    RallyState s;
    ASSERT_EQ(load_rally(dir.data(), s), "");
    EXPECT_EQ(s.rally.human_count.value(), 1);
    EXPECT_EQ(s.rally.stage_count.value(), 1);
    // The stage count is repaired first, from 0 to 1, because it is the upper limit for the stage
    // number. In the other order the limits would be 1 and 0, which std::clamp does not allow.
    EXPECT_EQ(s.rally.stage_number.value(), 1);
    EXPECT_EQ(s.rally.risk_fields_on.value(), 1);
    EXPECT_EQ(s.rally.test_selection_mode.value(), 2);
    EXPECT_EQ(s.rally.current_player.value(), 0);
    EXPECT_EQ(s.rally.pending_test.value(), 0);
    EXPECT_EQ(s.rally.asked_total.value(), 0);
    // Limited by the repaired asked_total, so there can never be more right answers than
    // questions.
    EXPECT_EQ(s.rally.right_total.value(), 0);
    // Only player 1 counts: his 9 is cut to place 6, while the -1 of player 2 becomes 0, which
    // means still playing.
    EXPECT_EQ(s.rally.finished_count.value(), 1);  // counted from the places
    const PlayerRecord& a = s.player(1);
    EXPECT_EQ(a.difficulty.value(), 1);
    EXPECT_EQ(a.points.value(), 0);
    EXPECT_EQ(a.position.value(), 79);
    EXPECT_EQ(a.section.value(), 7);
    EXPECT_EQ(a.tests_done.value(), 5);
    EXPECT_EQ(a.quote.value(), 100);
    EXPECT_EQ(a.place.value(), 6);
    EXPECT_EQ(a.total.value(), -999999);
    const PlayerRecord& b = s.player(2);
    EXPECT_EQ(b.difficulty.value(), 3);
    EXPECT_EQ(b.position.value(), -81);  // the lowest whose section fits its field
    EXPECT_EQ(b.section.value(), -9);
    EXPECT_EQ(b.tests_done.value(), 0);
    EXPECT_EQ(b.quote.value(), 0);
    EXPECT_EQ(b.place.value(), 0);
    EXPECT_EQ(s.tests[0].test_number.value(), 77);  // played as Domino
    // Loading leaves the 77 in the list as it is; the number is mapped to a real test only when it
    // is about to be played.
    EXPECT_EQ(test_to_play(s.tests[0].test_number), 1);
}

TEST(LoadRally, TheSectionFollowsThePositionExceptTheStartsZero) {
    struct Case {
        std::string position, section;
        int kept;  // the section after reading
    };
    const std::vector<Case> cases = {
        {"8", "0", 0},      // as every stage starts: written back the same
        {"8", "3", -1},     // would pick the test of slot 3 at once
        {"8", "-1", -1},    // back on the start column by a move
        {"7", "0", -1},     // left of the start is never section 0
        {"9", "0", 0},      {"40", "0", 3}, {"40", "3", 3}, {"79", "5", 7},
        {"-99", "-9", -9},  // the position is raised to -81, whose section fits
    };
    for (const Case& k : cases) {
        TempDir dir;
        std::string players = start_players();
        // Player 3 begins at byte 90. Only position and section change from case to case, so the
        // result depends on these two alone.
        players.replace(90, 45, player_bytes("COMPU 3", " 2", "2000", k.position, k.section, "0", "100", "0", "0"));
        write_rally(dir, " 1  2  1  1  00  0   0   0   0 1 ", players);
        RallyState s;
        ASSERT_EQ(load_rally(dir.data(), s), "");
        EXPECT_EQ(s.player(3).section.value(), k.kept) << k.position << " " << k.section;
        ASSERT_TRUE(save_rally_state(s));
        // The section lies behind name, difficulty, points and position, 7 + 3 + 7 + 3 = 20 bytes
        // into the record, and is two wide. Saving must write the repaired value, not the one that
        // was read.
        EXPECT_EQ(dir.read("SPIELER.DAT").substr(90 + 20, 2), plain_number(k.kept)) << k.position << " " << k.section;
    }
}

TEST(LoadRally, AStageNumberBeyondTheStageCountIsTheLastStage) {
    TempDir dir;
    write_rally(dir, " 1  3  1  1  00  0   0   0   0 7 ", start_players());
    RallyState s;
    ASSERT_EQ(load_rally(dir.data(), s), "");
    EXPECT_EQ(s.rally.stage_number.value(), 3);
}

TEST(LoadRally, MissingOrShortFilesAreNamed) {
    struct Case {
        std::string velixe, players, sonder;
        const char* bad;
    };
    // Exactly 33 bytes, the least that is accepted. The short cases below each lack one byte: 32
    // of 33, 269 of 6 * 45 = 270, and 94 of 5 * 19 = 95.
    const std::string v = " 1  2  1  1  00  0   0   0   0 1 ";
    const std::string v0 = " 1  2  1  0  00  0   0   0   0 1 ";  // no test list chosen
    const std::vector<Case> cases = {
        {"", start_players(), tests_bytes(), "VELIXE.DAT"},
        {v.substr(0, 32), start_players(), tests_bytes(), "VELIXE.DAT"},
        {v, start_players().substr(0, 269), tests_bytes(), "SPIELER.DAT"},
        {v, "", tests_bytes(), "SPIELER.DAT"},
        {v, start_players(), tests_bytes().substr(0, 94), "SONDER.DAT"},
        {v, start_players(), "", "SONDER.DAT"},
        {v0, start_players(), "", ""},
        {v, start_players(), tests_bytes(), ""},
    };
    for (const auto& k : cases) {
        // DATEN.DAT is not written in any case. load_rally does not measure it, so the last two
        // cases still load.
        TempDir dir;
        // An empty text leaves the file out altogether. It then counts as 0 bytes and is named by
        // the same length check as a short one.
        if (!k.velixe.empty()) dir.write("VELIXE.DAT", k.velixe);
        if (!k.players.empty()) dir.write("SPIELER.DAT", k.players);
        if (!k.sonder.empty()) dir.write("SONDER.DAT", k.sonder);
        RallyState s;
        EXPECT_EQ(load_rally(dir.data(), s), k.bad) << k.velixe.size() << " " << k.players.size() << " " << k.sonder.size();
    }
}

TEST(RallyProgram, AnUnreadableStateShowsWhyAndWritesNothing) {
    TempDir dir;
    dir.write("VELIXE.DAT", " 1  2  1  1  00  0   0   0   0 1 ");
    // 100 bytes are two whole players and part of a third. VELIXE.DAT is complete, so the check
    // gets past it and names this file.
    dir.write("SPIELER.DAT", start_players().substr(0, 100));
    GameHarness h;
    h.keys({enter()});
    const ProgramExit e = h.run([&] { rally_program(h.console, dir.data(), [](const std::string&) { return true; }); });
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    const std::string shown = dump_screen(h.terminal.screen_at_key(0));
    EXPECT_NE(shown.find("DIE DATEI SPIELER.DAT FEHLT ODER IST"), std::string::npos) << shown;
    // Both files must stay byte for byte as they were, so a damaged rally is not overwritten with
    // repaired values.
    EXPECT_EQ(dir.read("SPIELER.DAT"), start_players().substr(0, 100));
    EXPECT_EQ(dir.read("VELIXE.DAT"), " 1  2  1  1  00  0   0   0   0 1 ");
}

TEST(RallyProgram, StartsWithPlayerOneOnTheRallyScreen) {
    TempDir dir;
    write_rally(dir, " 1  2  1  1  00  0   0   0   0 1 ", start_players());
    // One question record of 2 + 40 + 40 + 320 = 402 bytes, with blanks for whatever this test
    // does not look at.
    std::string quiz = "NA" + fit("WER?", 40) + fit("(A) ICH", 40) + std::string(320, ' ');
    dir.write("QUIZ.DAT", quiz);
    // Has to come after write_rally, which sets the count to 972; QUIZ.DAT holds a single question
    // here.
    dir.write("DATEN.DAT", "    1  457   34  160");
    GameHarness h;
    h.random.push({0.0, 0.0});
    // The screen examined below is the one at the first key; X then leaves the program.
    h.keys({enter(), KeyValue("X")});
    const ProgramExit e = h.run([&] { rally_program(h.console, dir.data(), [](const std::string&) { return true; }); });
    EXPECT_EQ(e.kind, ProgramExit::kEnd);
    const Screen& shown = h.terminal.screen_at_key(0);
    std::string row;
    // Columns 3 to 33 are the 31 characters of the prompt, with the name padded to seven places.
    for (int c = 3; c < 34; ++c) row += static_cast<char>(shown.at(21, c).ch);
    EXPECT_EQ(row, cp(" ANNA   - BITTE WÄHLEN SIE ... "));
    EXPECT_EQ(shown.at(2, 20).ch, 'D');
    EXPECT_EQ(dir.read("VELIXE.DAT"), " 1  2  1  1  00  0   0   0   0 1 ");  // X saved nothing
}

}  // namespace
}  // namespace zb
