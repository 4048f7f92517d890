#include "start/setup.h"
#include "records/fields.h"

#include <gtest/gtest.h>

#include "records/draws.h"
#include "records/file_set.h"
#include "records/test_ops.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;
using test::Call;
using test::FaultyOps;

void add(std::vector<KeyValue>& keys, const std::vector<KeyValue>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
}

// Keys for the name-and-difficulty screen: each person's name, then a
// difficulty (1..3) for all six players, then "JA".
std::vector<KeyValue> players_keys(const std::vector<std::string>& names, const std::vector<int>& levels) {
    std::vector<KeyValue> keys;
    for (int i = 0; i < 6; ++i) {
        if (i < static_cast<int>(names.size())) {
            add(keys, typed(names[i]));
            keys.push_back(enter());
        }
        for (int d = 1; d < levels[i]; ++d) keys.push_back(down());
        keys.push_back(enter());
    }
    keys.push_back(enter());  // EINGABE OKAY?  JA
    return keys;
}

std::vector<KeyValue> rights(int n) { return std::vector<KeyValue>(static_cast<std::size_t>(n), right()); }

// Choosing tests 1..5 by hand, then the key after the list.
std::vector<KeyValue> first_five_tests() {
    return {enter(), enter(), down(), enter(), down(), enter(), down(), enter(), down(), enter(), enter()};
}

std::string player(const std::string& name, int level) {
    return fit(name, 7) + plain_number(level) + " " + "2000   8  0 0 100 0   0   0 0      ";
}

TEST(RallySetup, TwoPeopleWriteTheThreeFilesByteForByte) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    std::vector<KeyValue> keys = rights(1);
    keys.push_back(enter());                                         // two people
    add(keys, players_keys({"anna", "bernd"}, {1, 2, 3, 1, 2, 3}));
    const int confirmed = static_cast<int>(keys.size()) - 1;         // EINGABE OKAY?
    add(keys, {right(), enter()});                                   // OHNE risk fields
    const int risk = static_cast<int>(keys.size()) - 1;
    add(keys, {right(), right(), enter()});                          // three stages
    keys.push_back(enter());                                         // AUSSUCHEN
    add(keys, first_five_tests());
    h.keys(keys);
    const ProgramExit exit = h.run([&] { rally_setup(h.console, state); });
    EXPECT_EQ(exit.kind, ProgramExit::kStart);
    EXPECT_EQ(exit.program, "KWELMO2.QBC");
    EXPECT_EQ(dir.read("VELIXE.DAT"), " 2  3  0  1  00  0   0   0   0 1 ");
    std::string players = player("ANNA", 1) + player("BERND", 2);
    for (int i = 3; i <= 6; ++i) players += player("COMPU " + std::to_string(i), (i - 1) % 3 + 1);
    EXPECT_EQ(dir.read("SPIELER.DAT"), players);
    EXPECT_EQ(dir.read("SONDER.DAT"),
              " DOMINO          1  BUCHSTABENFIX   2  MEMORY          3  ZAHLENPOKER     4 "
              " STEP BY STEP    5 ");
    // each player's line with the name and the difficulty chosen
    const Screen& s = h.terminal.screen_at_key(confirmed);
    EXPECT_EQ(screen_utf8(s, 9, 9, 46), " NAME VON SPIELER  1 : <ANNA   >       SCHWER ");
    EXPECT_EQ(screen_utf8(s, 11, 9, 46), " NAME VON SPIELER  2 : <BERND  >       MITTEL ");
    EXPECT_EQ(screen_utf8(s, 13, 9, 46), "COMPUTERSPIELER     :  <COMPU 3>       LEICHT ");
    EXPECT_EQ(screen_utf8(s, 19, 9, 46), "COMPUTERSPIELER     :  <COMPU 6>       LEICHT ");
    // the two choices stand left and right of ODER
    EXPECT_EQ(screen_utf8(h.terminal.screen_at_key(risk), 19, 30, 22), "   MIT  ODER  OHNE    ");
}

TEST(RallySetup, SixPeopleHaveNoComputerPlayerAndLongNamesAreCut) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    std::vector<KeyValue> keys = rights(5);
    keys.push_back(enter());
    add(keys, players_keys({"a", "b", "c", "d", "e", "ABCDEFGHI"}, {1, 1, 1, 1, 1, 1}));
    add(keys, {enter(), enter(), enter()});  // MIT, one stage, AUSSUCHEN
    add(keys, first_five_tests());
    h.keys(keys);
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kStart);
    const std::string players = dir.read("SPIELER.DAT");
    ASSERT_EQ(players.size(), 6u * 45);
    EXPECT_EQ(players.find("COMPU"), std::string::npos);
    EXPECT_EQ(players.substr(5 * 45, 10), "ABCDEFI 1 ");  // typing on at the end overwrites the last place
    EXPECT_EQ(dir.read("VELIXE.DAT").substr(0, 9), " 6  1  1 ");
}

TEST(RallySetup, NeinAsksEveryoneAgainAndBlankNamesAreRefused) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    // one person; an empty name and one of spaces are asked again
    std::vector<KeyValue> keys = {enter(), enter()};
    add(keys, typed("   "));
    keys.push_back(enter());
    add(keys, typed("otto"));
    keys.push_back(enter());
    for (int i = 0; i < 6; ++i) keys.push_back(enter());
    add(keys, {right(), enter()});
    add(keys, players_keys({cp("jörg")}, {3, 3, 3, 3, 3, 3}));
    add(keys, {enter(), enter(), enter()});
    add(keys, first_five_tests());
    h.keys(keys);
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kStart);
    const std::string players = dir.read("SPIELER.DAT");
    EXPECT_EQ(players.substr(0, 10), cp("JÖRG    3 "));
    EXPECT_EQ(players.substr(45, 10), "COMPU 2 3 ");
}

TEST(RallySetup, ATestAlreadyChosenByHandIsRefusedSilently) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    state.saved_rally = true;
    // AUSSUCHEN; DOMINO, DOMINO again (refused), then 2..5
    h.keys({enter(), enter(), enter(), down(), enter(), down(), enter(), down(), enter(), down(), enter(),
            enter()});
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kStart);
    EXPECT_EQ(dir.read("SONDER.DAT").substr(0, 38), " DOMINO          1  BUCHSTABENFIX   2 ");
    EXPECT_EQ(h.terminal.beeps(), 0);
    // chosen by hand: the chosen test and the key box in the bar's grey on black
    const Screen& last = h.terminal.screen_at_key(h.terminal.keys_given() - 1);
    // each chosen test in the right-hand box on the row of its place in the list
    EXPECT_EQ(screen_utf8(last, 6, 47, 16), " DOMINO         ");
    EXPECT_EQ(screen_utf8(last, 10, 47, 16), " STEP BY STEP   ");
    EXPECT_EQ(screen_utf8(last, 11, 47, 16), std::string(16, ' '));
    EXPECT_EQ(last.at(6, 48).bg, 0);
    EXPECT_EQ(last.at(21, 29).ch, 218);
    EXPECT_EQ(last.at(21, 29).bg, 0);
}

TEST(RallySetup, SavedRallyDrawsTestsAndLeavesTheRallyFilesAlone) {
    TempDir dir;
    const std::string velixe = " 3  2  1  1  4 0   12  9   0    2 1 ";
    const std::string players(6 * 45, 'x');
    dir.write("VELIXE.DAT", velixe);
    dir.write("SPIELER.DAT", players);
    GameHarness h;
    StartState state{dir.data()};
    state.saved_rally = true;
    h.keys({right(), enter(), enter()});  // ZUFALL, then the key after the list
    // 0.0 -> test 1; 0.0 again is taken and drawn anew; 0.99 -> 14; then 8, 2, 13
    h.random.push({0.0, 0.0, 0.99, 0.5, 0.1, 0.9});
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kStart);
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(dir.read("VELIXE.DAT"), velixe);
    EXPECT_EQ(dir.read("SPIELER.DAT"), players);
    EXPECT_EQ(dir.read("SONDER.DAT"),
              " DOMINO          1  FLASH           14 LETTRIX         8  BUCHSTABENFIX   2 "
              " WORTSHAKE       13");
    // the right-hand box shows them on the rows of their places in the list,
    // as the screen stood when the last key was asked for
    const Screen& s = h.terminal.screen_at_key(h.terminal.keys_given() - 1);
    auto text = [&](int row) {
        std::string t;
        for (int col = 47; col < 63; ++col) t += static_cast<char>(s.at(row, col).ch);
        return t;
    };
    EXPECT_EQ(text(6), " DOMINO         ");
    EXPECT_EQ(text(7), " BUCHSTABENFIX  ");
    EXPECT_EQ(text(13), " LETTRIX        ");
    EXPECT_EQ(text(19), " FLASH          ");
    EXPECT_EQ(text(18), " WORTSHAKE      ");
    EXPECT_EQ(text(8), std::string(16, ' '));
    // at random: everything in the list's grey on red
    EXPECT_EQ(s.at(6, 48).bg, 4);
    EXPECT_EQ(s.at(21, 29).bg, 4);
}

// A random source that keeps giving a taken test cannot keep the set-up
// for ever: after the bounded tries the first free test in list order is
// taken.
TEST(RallySetup, ARandomDrawThatKeepsHittingATakenTestEnds) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    state.saved_rally = true;
    h.keys({right(), enter(), enter()});  // ZUFALL, then the key after the list
    h.random.push(std::vector<double>(1 + 4 * static_cast<std::size_t>(kMaxTries), 0.0));
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kStart);
    EXPECT_EQ(h.random.left(), 0u);
    EXPECT_EQ(dir.read("SONDER.DAT"),
              " DOMINO          1  BUCHSTABENFIX   2  MEMORY          3  ZAHLENPOKER     4 "
              " STEP BY STEP    5 ");
}

TEST(RallySetup, AFailedWriteIsToldAndNothingStarts) {
    GameHarness h;
    StartState state{DataDir{"/nonexistent/zorbenta"}};
    state.saved_rally = true;
    std::vector<KeyValue> keys = {enter()};
    add(keys, first_five_tests());
    keys.push_back(enter());  // the message's key
    h.keys(keys);
    const ProgramExit exit = h.run([&] { rally_setup(h.console, state); });
    EXPECT_EQ(exit.kind, ProgramExit::kNone);
    EXPECT_NE(h.utf8(11, 22, 36).find("SONDER.DAT"), std::string::npos) << h.dump();
}

TEST(SoloSetup, WritesTheModeLetterNameAndFifteenTasks) {
    struct Case {
        char letter;
        std::string first_byte;
    } cases[] = {{'S', "S"}, {static_cast<char>(154), "\x9a"}};
    for (const auto& tc : cases) {
        TempDir dir;
        GameHarness h;
        StartState state{dir.data()};
        std::vector<KeyValue> keys = {enter()};  // empty name: asked again
        add(keys, typed(cp("jürgen")));
        add(keys, {enter(), down(), enter(), right(), enter()});  // MITTEL, NEIN
        add(keys, typed("max"));
        add(keys, {enter(), down(), enter(), enter()});  // MITTEL, JA
        h.keys(keys);
        const ProgramExit exit = h.run([&] { solo_setup(h.console, state, tc.letter); });
        EXPECT_EQ(exit.program, "KWELMO4.QBC");
        EXPECT_EQ(dir.read("SOLO.DAT"), tc.first_byte + " MAX     2 0        ");
        std::string tasks;
        for (int i = 0; i < 15; ++i) tasks += "0    0 ";
        EXPECT_EQ(dir.read("SOLO1.DAT"), tasks);
    }
}

TEST(SoloSetup, SmallUmlautsAreStoredAsCapitals) {
    TempDir dir;
    GameHarness h;
    StartState state{dir.data()};
    std::vector<KeyValue> keys = typed(cp("jörgß"));
    add(keys, {enter(), enter(), enter()});
    h.keys(keys);
    h.run([&] { solo_setup(h.console, state, 'S'); });
    EXPECT_EQ(dir.read("SOLO.DAT").substr(2, 7), cp("JÖRGß  "));
}

// QUIZ.DAT of `records` questions, the first `open` of them open, with
// DATEN.DAT counting them all: a check must open them all.
void few_open_questions(const TempDir& dir, int records, int open) {
    std::string quiz;
    for (int i = 1; i <= records; ++i) quiz += std::string(1, i <= open ? 'N' : 'J') + "A" + std::string(400, 'q');
    dir.write("QUIZ.DAT", quiz);
    dir.write("DATEN.DAT", fit(plain_number(records), 5) + std::string(15, ' '));
}

bool all_open(const TempDir& dir, int records) {
    const std::string quiz = dir.read("QUIZ.DAT");
    if (quiz.size() != static_cast<std::size_t>(records) * 402) return false;
    for (int i = 0; i < records; ++i)
        if (quiz[static_cast<std::size_t>(i) * 402] != 'N') return false;
    return true;
}

// Keys for the solo set-up: a name, a difficulty 1..3, JA.
std::vector<KeyValue> solo_keys(const std::string& name, int level) {
    std::vector<KeyValue> keys = typed(name);
    keys.push_back(enter());
    for (int d = 1; d < level; ++d) keys.push_back(down());
    add(keys, {enter(), enter()});
    return keys;
}

// The main menu: the title's key, then item `item`.
std::vector<KeyValue> menu_item(int item) {
    std::vector<KeyValue> keys = {enter()};
    for (int i = 1; i < item; ++i) keys.push_back(down());
    keys.push_back(enter());
    return keys;
}

TEST(StartMenu, SoloAndPracticeHandTheirModeLetterToTheSoloProgram) {
    struct Case { int item; unsigned char letter; } cases[] = {{4, 'S'}, {5, 154}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.item);
        TempDir dir;
        GameHarness h;
        StartState state{dir.data()};
        std::vector<KeyValue> keys = menu_item(tc.item);
        add(keys, solo_keys("max", 1));
        h.keys(keys);
        const ProgramExit exit = h.run([&] { run_start(h.console, state); });
        EXPECT_EQ(exit.program, "KWELMO4.QBC");
        const std::string solo = dir.read("SOLO.DAT");
        ASSERT_EQ(solo.size(), 21u);
        EXPECT_EQ(static_cast<unsigned char>(solo[0]), tc.letter);
    }
}

TEST(StartMenu, GespeichertesSpielKeepsTheSavedRallyAndWritesOnlyItsTests) {
    TempDir dir;
    const std::string velixe = " 3  2  1  1  4 0   12  9   0    2 1 ";
    const std::string players(6 * 45, 'x');
    dir.write("VELIXE.DAT", velixe);
    dir.write("SPIELER.DAT", players);
    GameHarness h;
    StartState state{dir.data()};
    std::vector<KeyValue> keys = menu_item(1);
    keys.push_back(enter());  // AUSSUCHEN
    add(keys, first_five_tests());
    h.keys(keys);
    EXPECT_EQ(h.run([&] { run_start(h.console, state); }).program, "KWELMO2.QBC");
    EXPECT_EQ(dir.read("VELIXE.DAT"), velixe);
    EXPECT_EQ(dir.read("SPIELER.DAT"), players);
    EXPECT_EQ(dir.read("SONDER.DAT").substr(0, 19), " DOMINO          1 ");
}

TEST(SoloSetup, EachDifficultyIsStoredAsItsOwnNumber) {
    struct Case { int level; std::string stored; std::string shown; } cases[] = {
        {1, " 1 ", " SCHWER "}, {2, " 2 ", " MITTEL "}, {3, " 3 ", " LEICHT "}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.level);
        TempDir dir;
        GameHarness h;
        StartState state{dir.data()};
        h.keys(solo_keys("eva", tc.level));
        h.run([&] { solo_setup(h.console, state, 'S'); });
        EXPECT_EQ(dir.read("SOLO.DAT").substr(9, 3), tc.stored);
        const Screen& at_ja = h.terminal.screen_at_key(h.terminal.keys_given() - 1);
        std::string shown;
        for (int col = 47; col < 55; ++col) shown += static_cast<char>(at_ja.at(9, col).ch);
        EXPECT_EQ(shown, tc.shown);
        EXPECT_EQ(screen_utf8(at_ja, 9, 9, 46), " NAME DES SPIELERS   : <EVA    >      " + tc.shown);
    }
}

// Every set-up checks the question file before it hands over.
TEST(SetupsCheckTheQuestionFile, FortyNineOpenQuestionsAreAllOpenedBeforeTheHandOver) {
    struct Case { const char* what; bool solo; bool saved; const char* program; } cases[] = {
        {"solo", true, false, "KWELMO4.QBC"},
        {"new rally", false, false, "KWELMO2.QBC"},
        {"saved rally", false, true, "KWELMO2.QBC"},
    };
    for (const auto& tc : cases) {
        for (int open : {49, 50}) {
            SCOPED_TRACE(std::string(tc.what) + " " + std::to_string(open));
            TempDir dir;
            few_open_questions(dir, 60, open);
            const std::string before = dir.read("QUIZ.DAT");
            GameHarness h;
            StartState state{dir.data()};
            state.saved_rally = tc.saved;
            std::vector<KeyValue> keys;
            if (tc.solo) {
                keys = solo_keys("max", 2);
            } else {
                if (!tc.saved) {
                    keys = {enter()};  // one person
                    add(keys, players_keys({"anna"}, {1, 1, 1, 1, 1, 1}));
                    add(keys, {enter(), enter()});  // MIT, one stage
                }
                keys.push_back(enter());  // AUSSUCHEN
                add(keys, first_five_tests());
            }
            h.keys(keys);
            const ProgramExit exit =
                h.run([&] { tc.solo ? solo_setup(h.console, state, 'S') : rally_setup(h.console, state); });
            EXPECT_EQ(exit.program, tc.program);
            if (open == 49) {
                EXPECT_TRUE(all_open(dir, 60));
            } else {
                EXPECT_EQ(dir.read("QUIZ.DAT"), before);
            }
        }
    }
}

// A new rally is one save: when its last file cannot be written, the old
// rally stands whole (never the new VELIXE.DAT beside the old players) and
// the player is told which file failed.
TEST(RallySetup, ANewRallyIsSavedWholeOrNotAtAll) {
    TempDir dir;
    const std::string velixe = " 3  2  1  1  4 0   12  9   0    2 1 ";
    const std::string players(6 * 45, 'x');
    const std::string tests(5 * 19, 't');
    dir.write("VELIXE.DAT", velixe);
    dir.write("SPIELER.DAT", players);
    dir.write("SONDER.DAT", tests);
    FaultyOps ops;
    ops.fail(Call::write, "-set-SONDER.DAT", 1, ENOSPC);
    GameHarness h;
    StartState state{DataDir{dir.path(), &ops}};
    std::vector<KeyValue> keys = {enter()};
    add(keys, players_keys({"anna"}, {1, 1, 1, 1, 1, 1}));
    add(keys, {enter(), enter(), enter()});
    add(keys, first_five_tests());
    keys.push_back(enter());  // the message's key
    h.keys(keys);
    EXPECT_EQ(h.run([&] { rally_setup(h.console, state); }).kind, ProgramExit::kNone);
    EXPECT_NE(h.utf8(11, 22, 36).find("SONDER.DAT"), std::string::npos) << h.dump();
    EXPECT_EQ(dir.read("VELIXE.DAT"), velixe);
    EXPECT_EQ(dir.read("SPIELER.DAT"), players);
    EXPECT_EQ(dir.read("SONDER.DAT"), tests);
    EXPECT_EQ(test::listing(dir), (std::vector<std::string>{"SONDER.DAT", "SPIELER.DAT", "VELIXE.DAT"}));
}

// The start program's own start: an interrupted save is finished, stale
// copies of killed writes go, and files of the player's stay.
TEST(StartMenu, TheStartFinishesAnInterruptedSaveAndRemovesOnlyStaleCopies) {
    TempDir dir;
    const long gone = test::dead_pid();
    dir.write("SOLO.DAT", std::string(21, 'o'));
    dir.write("SOLO1.DAT", std::string(105, 'o'));
    dir.write(temporary_name(gone, "set", "SOLO.DAT"), std::string(21, 'n'));
    dir.write(temporary_name(gone, "commit", ""), "zorbenta file set\n" + temporary_name(gone, "set", "SOLO.DAT") +
                                                      "\tSOLO.DAT\nend\n");
    dir.write(temporary_name(gone, "new", "QUIZ.DAT"), "half");
    dir.write(".notes.tmp", "mine");
    dir.write(".QUIZ.DAT.tmp", "mine too");
    GameHarness h;
    StartState state{dir.data()};
    h.keys({enter(), up(), enter()});  // title, PROGRAMMENDE
    EXPECT_EQ(h.run([&] { run_start(h.console, state); }).kind, ProgramExit::kEnd);
    EXPECT_EQ(dir.read("SOLO.DAT"), std::string(21, 'n'));
    EXPECT_EQ(test::listing(dir), (std::vector<std::string>{".QUIZ.DAT.tmp", ".notes.tmp", "SOLO.DAT", "SOLO1.DAT"}));
}

}  // namespace
}  // namespace zb
