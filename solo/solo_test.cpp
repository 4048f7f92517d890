/*
 * Runs the solo menu loop on scripted keys, scripted random numbers and files in a temporary
 * directory, then checks the screens, the way the program ended and the bytes left on disk. Two
 * builders make the fixed-width texts of SOLO.DAT and SOLO1.DAT; the fixture writes them, loads
 * them into the state and runs the loop on it. Keys and random numbers have to be queued before
 * the run, because the run goes through to the program's exit in one call. Changes to the loaded
 * state, such as failing writes or a question count, have to follow the loading, which overwrites
 * them.
 */
#include "solo/solo.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "records/fields.h"
#include "records/file_ops.h"
#include "records/highscores.h"
#include "records/questions.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "solo/test_support.h"

namespace zb {
namespace {

using namespace zb::test;

// A single byte, 154, as the loader and practice() compare it. A UTF-8 "Ü" would take two bytes
// and fail the loader's check that the mode is one character long.
const std::string kU = "\x9A";  // "Ü"

// SOLO.DAT as the set-up or kwelmo5 leaves it.
std::string solo_dat(const std::string& mode, const std::string& name, int difficulty, int total,
                     const std::string& task = "   ") {
    // The widths add up to 2 + 7 + 3 + 6 + 3 = 21 bytes. A number starts with its sign place, so a
    // total of 900 fills its field as " 900  ". `task` is appended without padding and must be
    // three characters long.
    return fit(mode, 2) + fit(name, 7) + fit(plain_number(difficulty), 3) + fit(plain_number(total), 6) + task;
}

// SOLO1.DAT with the points of each task and the tasks in `done` set done.
std::string tasks_dat(const std::vector<int>& points, const std::vector<int>& done) {
    std::string out;
    for (int k = 1; k <= kTaskCount; ++k) {
        // `points` may be shorter than the task list; the tasks after its end get 0.
        const int p = k <= static_cast<int>(points.size()) ? points[static_cast<std::size_t>(k - 1)] : 0;
        const bool d = std::find(done.begin(), done.end(), k) != done.end();
        // Seven bytes a task, so task k starts at 7 * (k - 1), the offset at which the tests below
        // patch and read records. 600 points and done give " 600  1".
        out += fit(plain_number(p), 5) + fit(plain_number(d ? 1 : 0), 2);
    }
    return out;
}

// No task has the number 0, so all_but(0) lists all fifteen.
std::vector<int> all_but(int open) {
    std::vector<int> v;
    for (int k = 1; k <= kTaskCount; ++k)
        if (k != open) v.push_back(k);
    return v;
}

struct Solo {
    TempDir dir;
    GameHarness h;
    SoloState s;
    void files(const std::string& solo, const std::string& tasks) {
        dir.write("SOLO.DAT", solo);
        dir.write("SOLO1.DAT", tasks);
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with a state that did not load.
        ASSERT_TRUE(load_solo_state(dir.data(), s));
    }
    // run_solo never returns, so the harness turns the program's end or its start of another
    // program into a value that the test can check.
    ProgramExit run() {
        return h.run([&] { run_solo(h.console, s); });
    }
};

TEST(SoloState, ReadsOnlyAGameItCanPlay) {
    struct Case { const char* what; std::string solo; bool ok; };
    const std::vector<Case> cases = {
        {"solo game", solo_dat("S", "ANNA", 1, 0), true},
        {"practice", solo_dat(kU, "ANNA", 3, 0), true},
        {"missing file", "", false},
        {"blanked after a finished game", std::string(21, ' '), false},
        {"unknown mode letter", solo_dat("Q", "ANNA", 2, 0), false},
        {"lower-case mode letter", solo_dat("s", "ANNA", 2, 0), false},
        {"difficulty 0", solo_dat("S", "ANNA", 0, 0), false},
        {"difficulty 4", solo_dat("S", "ANNA", 4, 0), false},
        {"difficulty 9", solo_dat("S", "ANNA", 9, 0), false},
        {"task number 40 is not used", solo_dat("S", "ANNA", 2, 0, " 40"), true},
        {"short record", std::string("S ANNA"), false},
        {"bytes 0xFF", std::string(21, '\xFF'), false},
    };
    for (const auto& k : cases) {
        TempDir dir;
        // The case without text writes no file at all, so the loader meets a missing SOLO.DAT and
        // not an empty one.
        if (!k.solo.empty()) dir.write("SOLO.DAT", k.solo);
        SoloState s;
        EXPECT_EQ(load_solo_state(dir.data(), s), k.ok) << k.what;
    }
}

TEST(SoloState, MissingOrOddTaskRecordsReadAsOpenAndZero) {
    TempDir dir;
    dir.write("SOLO.DAT", solo_dat("S", "ANNA", 2, 0));
    // Two records of seven bytes: points "  300" with flag " 1", then "  400" with " 7". The
    // points of task 2 still count although its flag does not.
    dir.write("SOLO1.DAT", "  300 1  400 7");  // task 2 done flag 7; tasks 3..15 missing
    SoloState s;
    ASSERT_TRUE(load_solo_state(dir.data(), s));
    EXPECT_TRUE(s.done(1));
    EXPECT_FALSE(s.done(2));
    EXPECT_EQ(s.tasks[1].task_points.value(), 400);
    EXPECT_FALSE(s.done(15));
    EXPECT_EQ(s.tasks[14].task_points.value(), 0);
}

TEST(SoloMenu, SoloScreenShowsTasksPointsDoneMarksAndTotal) {
    Solo t;
    t.files(solo_dat("S", "ANNA", 2, 1234), tasks_dat({600, 1500}, {1, 2}));
    // The number picks among 15 tasks: 15 * 0.5 = 7.5, cut to 7, is the eighth.
    t.h.random.push(0.5);                           // task 8 (Würfelpoker)
    t.h.keys({KeyValue("x")});
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.kind, ProgramExit::kEnd);
    // The first key is asked for after the deal, so this one screen holds both the menu and the
    // dealt task. The menu was drawn before the deal, so task 8 has no star yet.
    const Screen& at_key = t.h.terminal.screen_at_key(0);
    auto text = [&](int row, int col, int len) { return screen_utf8(at_key, row, col, len); };
    EXPECT_EQ(text(3, 25, 21), "   ZORBENTA  S O L O ");
    // Column 15 holds the star, 17 to 32 the menu text and 35 to 38 the points, right-aligned in
    // four places.
    EXPECT_EQ(text(7, 15, 24), "*  QUIZFRAGEN        600");
    EXPECT_EQ(text(8, 15, 24), "*  DOMINO           1500");
    EXPECT_EQ(text(9, 15, 24), "   BUCHSTABENFIX       0");
    EXPECT_EQ(text(21, 17, 16), " FLASH          ");
    // The box has 15 lines from row 6 here, so row 22 is its lower edge. In practice mode it has
    // 16, and row 22 holds the PROGRAMMENDE item.
    EXPECT_EQ(at_key.at(22, 17).ch, 196) << "the list's frame closes below FLASH in solo mode";
    EXPECT_EQ(text(7, 52, 15), "GESAMTPUNKTZAHL");
    EXPECT_EQ(text(9, 56, 5), " 1234");
    EXPECT_EQ(text(14, 50, 19), "NÄCHSTE RATEAUFGABE");
    EXPECT_EQ(text(16, 49, 16), " WÜRFELPOKER    ");
    EXPECT_EQ(text(21, 50, 19), "BITTE TASTE DRÜCKEN");
    EXPECT_EQ(at_key.at(9, 56).fg, 7);
    EXPECT_EQ(at_key.at(9, 56).bg, 4);
    EXPECT_EQ(at_key.at(1, 1).bg, 7) << "the screen around the boxes is cleared in (0, 7)";
}

TEST(SoloMenu, DealsOnlyOpenTasksAndXEndsWithoutWriting) {
    // With 14 done the draw is repeated until it hits the open task 6.
    for (const char* quit : {"x", "X"}) {
        Solo t;
        const std::string solo = solo_dat("S", "ANNA", 2, 900, "  4");
        const std::string tasks = tasks_dat({}, all_but(6));
        t.files(solo, tasks);
        // 15 * 0.34 = 5.1 gives task 6. That no number is left over shows that both done tasks
        // were drawn and passed over.
        t.h.random.push({0.0, 0.99, 0.34});  // tasks 1, 15, then 6
        t.h.keys({KeyValue(quit)});
        const ProgramExit exit = t.run();
        EXPECT_EQ(exit.kind, ProgramExit::kEnd) << quit;
        EXPECT_EQ(t.h.random.left(), 0u);
        EXPECT_EQ(t.h.utf8(16, 49, 16), " STEP BY STEP   ");
        // The deal sets task 6 done in memory only; the files are written at the hand-over, which
        // "X" comes before.
        EXPECT_EQ(t.dir.read("SOLO.DAT"), solo) << "X writes nothing";
        EXPECT_EQ(t.dir.read("SOLO1.DAT"), tasks);
    }
}

TEST(SoloMenu, DealtGroupBTaskIsHandedToTheGroupBProgramByteForByte) {
    Solo t;
    // The set-up's literal texts, no task number yet.
    t.dir.write("SOLO.DAT", fit("S", 2) + fit("ANNA", 7) + fit(" 2", 3) + fit("0", 6) + "   ");
    // The first record has its digits without a sign place, so the run also shows that the
    // hand-over rewrites them: "0    0 " becomes " 0    0".
    t.dir.write("SOLO1.DAT", std::string("0    0 ") + tasks_dat({}, {}).substr(7));
    ASSERT_TRUE(load_solo_state(t.dir.data(), t.s));
    t.h.random.push(0.95);  // task 15 (Flash)
    t.h.keys({enter()});
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.kind, ProgramExit::kStart);
    EXPECT_EQ(exit.program, "KWELMO5.QBC");
    EXPECT_EQ(t.dir.read("SOLO.DAT"), "S ANNA    2  0     15");
    EXPECT_EQ(t.dir.read("SOLO1.DAT").substr(0, 7), " 0    0");
    // Task 15 starts at byte 14 * 7 = 98. Its flag is already 1 because the deal sets it before
    // the files are written.
    EXPECT_EQ(t.dir.read("SOLO1.DAT").substr(14 * 7), " 0    1");
}

TEST(SoloMenu, AllTasksDoneGoesStraightToTheHighScoreList) {
    Solo t;
    // With every task done, run_solo goes to the list before it draws a menu or deals, so no
    // random number is queued.
    t.files(solo_dat("S", "ANNA", 3, 8400), tasks_dat({}, all_but(0)));
    t.h.keys({enter()});
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.program, "KWELMO1.EXE");
    EXPECT_EQ(t.h.random.left(), 0u);
    EXPECT_TRUE(t.dir.exists("HIGHLEI.DAT"));
}

TEST(PracticeMenu, CursorUpWrapsToProgrammendeWhichLeavesForTheStartProgram) {
    Solo t;
    const std::string solo = solo_dat(kU, "ANNA", 2, 0);
    t.files(solo, tasks_dat({}, {}));
    // The bar starts on item 1, so one step up wraps to item 16.
    t.h.keys({up(), enter()});
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.program, "KWELMO1.EXE");
    const Screen& at_key = t.h.terminal.screen_at_key(0);
    EXPECT_EQ(screen_utf8(at_key, 3, 25, 22), " ZORBENTA  ÜBUNGSMODUS");
    EXPECT_EQ(t.h.utf8(22, 17, 16), " PROGRAMMENDE   ");
    EXPECT_EQ(t.h.cell(22, 17).bg, 7) << "PROGRAMMENDE highlighted";
    EXPECT_EQ(t.dir.read("SOLO.DAT"), solo) << "leaving practice writes nothing";
}

TEST(PracticeMenu, GroupBTaskHandsOverWithoutSettingItDone) {
    Solo t;
    t.files(solo_dat(kU, "ANNA", 1, 200), tasks_dat({200}, {}));
    std::vector<KeyValue> keys(9, down());  // item 10, Labyrinth
    keys.push_back(enter());
    t.h.keys(keys);
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.program, "KWELMO5.QBC");
    EXPECT_EQ(t.dir.read("SOLO.DAT"), solo_dat(kU, "ANNA", 1, 200, " 10"));
    // Only a deal sets a task done. A task chosen in practice keeps its flag, so SOLO1.DAT comes
    // back unchanged while SOLO.DAT gains the task number.
    EXPECT_EQ(t.dir.read("SOLO1.DAT"), tasks_dat({200}, {}));
}

TEST(PracticeMenu, HandOverWritesOddTaskRecordsBackAsTheNumbersTheyCountedAs) {
    // Task 2 held done flag 7 (not done), task 3 points no number can be
    // read from, task 4 the digit without its sign place: kwelmo5 gets
    // plain number text and 1 or 0 only.
    Solo t;
    std::string odd = tasks_dat({}, {});
    // Offsets 7, 14 and 21 are the records of tasks 2, 3 and 4.
    odd.replace(7, 7, "  300 7");
    odd.replace(14, 7, "ABCDE 1");
    odd.replace(21, 7, "5    1 ");
    t.files(solo_dat(kU, "ANNA", 1, 0), odd);
    EXPECT_FALSE(t.s.done(2));
    std::vector<KeyValue> keys(9, down());  // item 10, Labyrinth
    keys.push_back(enter());
    t.h.keys(keys);
    EXPECT_EQ(t.run().program, "KWELMO5.QBC");
    const std::string sent = t.dir.read("SOLO1.DAT");
    EXPECT_EQ(sent.substr(7, 7), " 300  0");
    // Unreadable points count as 0, but the flag beside them is read on its own and stays 1.
    EXPECT_EQ(sent.substr(14, 7), " 0    1");
    EXPECT_EQ(sent.substr(21, 7), " 5    1");
    EXPECT_EQ(sent.substr(28), tasks_dat({}, {}).substr(28));
}

TEST(PracticeMenu, NumbersTooLongForTheirFieldAreHeldToWhatItCanHold) {
    // Six digits in the total's field of six, five in the points' field of
    // five leave no sign place: written back as plain number text they
    // would be cut to their first digits. They are held to the nearest
    // number the field holds; one digit fewer is kept as it is.
    struct Case { const char* total; const char* points; const char* sent_total; const char* sent_points; };
    // A field of six holds up to 99999 and one of five up to 9999, with a sign place in front. So
    // 123456 becomes 99999 and not 12345, and -99999 fits as it is.
    const std::vector<Case> cases = {
        {"999999", "12000", " 99999", " 9999"},
        {"-99999", "-9999", "-99999", "-9999"},
        {"99999", "9999", " 99999", " 9999"},
        {"123456", "99999", " 99999", " 9999"},
    };
    for (const auto& k : cases) {
        Solo t;
        std::string tasks = tasks_dat({}, {});
        tasks.replace(7, 5, fit(k.points, 5));
        // Put together by hand because solo_dat would add a sign place, and six digits would then
        // no longer fit the field.
        t.files(fit(kU, 2) + fit("ANNA", 7) + fit(" 1", 3) + fit(k.total, 6) + "   ", tasks);
        std::vector<KeyValue> keys(9, down());  // item 10, Labyrinth
        keys.push_back(enter());
        t.h.keys(keys);
        EXPECT_EQ(t.run().program, "KWELMO5.QBC") << k.total;
        // The total follows mode, name and difficulty: 2 + 7 + 3 = 12.
        EXPECT_EQ(t.dir.read("SOLO.DAT").substr(12, 6), k.sent_total) << k.total;
        EXPECT_EQ(t.dir.read("SOLO1.DAT").substr(7, 5), fit(k.sent_points, 5)) << k.points;
    }
}

TEST(PracticeMenu, ASecondQuizStartsAtNoPointsAndOnlyItsPointsStandAtTheTask) {
    Solo t;
    QuizRecord q;
    q.mark = "N";
    q.answer = "A";
    q.lines[0] = "FRAGE";
    t.dir.write("QUIZ.DAT", encode(q));
    t.files(solo_dat(kU, "ANNA", 2, 100), tasks_dat({}, {}));
    // Set after files(), since loading reads the counts anew and would overwrite it.
    t.s.counts.question_count = 1;
    t.h.random.push(std::vector<double>(20, 0.0));  // record 1 every time
    std::vector<KeyValue> keys = {enter()};         // the quiz
    for (int i = 0; i < 10; ++i) keys.insert(keys.end(), {KeyValue("A"), enter()});
    keys.insert(keys.end(), {enter(), enter()});    // result line, the quiz again
    // Three right answers at 200 points make 600 for the second quiz.
    for (int i = 0; i < 10; ++i) keys.insert(keys.end(), {KeyValue(i < 3 ? "A" : "B"), enter()});
    keys.insert(keys.end(), {enter(), up(), enter()});
    t.h.keys(keys);
    EXPECT_EQ(t.run().program, "KWELMO1.EXE");
    EXPECT_EQ(t.h.random.left(), 0u);
    // Key 0 opens the quiz, 1 to 20 answer it, 21 closes the result and 22 chooses it again, so
    // key 23 meets the first question of the second quiz.
    EXPECT_EQ(screen_utf8(t.h.terminal.screen_at_key(23), 4, 55, 12), "PUNKTE     0");
    const Screen& menu = t.h.terminal.screen_at_key(44);
    EXPECT_EQ(screen_utf8(menu, 7, 15, 24), "   QUIZFRAGEN        600");
    // The total keeps both quizzes, 100 + 2000 + 600 = 2700, while the task shows just the last
    // result.
    EXPECT_EQ(screen_utf8(menu, 9, 56, 5), " 2700");
}

TEST(SoloMenu, FailedHandOverSaysWhichFileAndKeepsTheTaskToBeDealtAgain) {
    Solo t;
    const std::string solo = solo_dat("S", "ANNA", 2, 0);
    const std::string tasks = tasks_dat({}, {});
    t.files(solo, tasks);
    FailingWrites full_disk;
    // Has to come after files(), because loading replaces the state's directory and with it `ops`.
    t.s.dir.ops = &full_disk;
    // If task 10 had stayed done after the failed write, the second 0.6 would be passed over and
    // another number drawn.
    t.h.random.push({0.6, 0.6});  // task 10 twice: the failed one is open again
    // The keys answer the first deal, the failure notice and the second deal, so the screen at key
    // 1 is the notice.
    t.h.keys({enter(), enter(), KeyValue("x")});
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.kind, ProgramExit::kEnd);
    EXPECT_EQ(t.h.random.left(), 0u);
    EXPECT_EQ(t.h.utf8(16, 49, 16), " LABYRINTH      ");
    const std::string line = screen_utf8(t.h.terminal.screen_at_key(1), 11, 22, 27);
    EXPECT_EQ(line.substr(0, 10), "DIE DATEI ");
    EXPECT_NE(line.find(".DAT"), std::string::npos) << line;
    EXPECT_EQ(t.dir.read("SOLO.DAT"), solo);
    EXPECT_EQ(t.dir.read("SOLO1.DAT"), tasks);
}

}  // namespace
}  // namespace zb
