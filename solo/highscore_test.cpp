/*
 * Drives the end-of-solo highscore screen against a temporary game directory and compares the
 * bytes it leaves behind, and in some tests the screen, with expected ones. A test builds a
 * finished solo game, may put an old list in the directory, runs the screen to its program change
 * and then reads the files back. List records are 25 bytes without separators, so place i starts
 * at byte (i - 1) * 25 and a full list has 250. The difficulty picks the list file: 1 is
 * HIGHSCH.DAT, 2 HIGHMIT.DAT, 3 HIGHLEI.DAT.
 */
#include "records/highscores.h"

#include <gtest/gtest.h>

#include "records/fields.h"
#include "solo/solo.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "solo/test_support.h"

namespace zb {
namespace {

using namespace zb::test;

// A stored place: name and one space, points, date and one space.
std::string place(const std::string& name, int points, const std::string& date) {
    // The widths 8 + 6 + 11 make one 25-byte record. Callers may pad the name to 7 themselves or
    // leave it short: "P1" and "ANNA   " both end up as 8 bytes.
    return fit(name + " ", 8) + fit(plain_number(points), 6) + fit(date + " ", 11);
}

// A solo game with all tasks done, set up both in memory and on disk. The screen takes name, total
// and difficulty from `s`; the solo files are there so that a test can see whether they were
// blanked.
struct GameOver {
    TempDir dir;
    GameHarness h;
    SoloState s;
    GameOver(const std::string& name, int difficulty, int total) {
        s.dir = dir.data();
        s.solo.solo_mode = "S";
        s.solo.name = name;
        s.solo.difficulty = difficulty;
        s.solo.solo_total = total;
        for (int k = 1; k <= kTaskCount; ++k) {
            s.tasks[static_cast<std::size_t>(k - 1)].task_done = 1;
            // A different value for each task (100 to 1500) lets a mixed-up row show in the
            // summary.
            s.tasks[static_cast<std::size_t>(k - 1)].task_points = 100 * k;
        }
        h.date.date = "12-24-2026";
        // 21 bytes, the length the blanked record is compared with; SOLO1.DAT gets 15 records of 7
        // bytes in the same way.
        dir.write("SOLO.DAT", "S ANNA    3  8400  9 ");
        dir.write("SOLO1.DAT", std::string(15 * 7, '1'));
    }
    // Supplies the one key the list waits for. A test whose run waits a second time, as after a
    // failed store, must queue that extra key itself.
    ProgramExit run() {
        h.keys({enter()});
        return h.run([&] { highscore_list(h.console, s); });
    }
};

TEST(HighscoreList, FirstGameAtLeichtCreatesTheListAndBlanksTheSoloFiles) {
    GameOver t("ANNA", 3, 8400);
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.program, "KWELMO1.EXE");
    std::string expected = place("ANNA   ", 8400, "12-24-2026");
    // The missing list counts as ten blank entries. ANNA joins as the eleventh, climbs to the top,
    // and the last blank drops off. Blank entries are written with " 0" as points, not with an
    // empty field.
    for (int i = 2; i <= 10; ++i) expected += fit("", 8) + fit(" 0", 6) + fit("", 11);
    EXPECT_EQ(t.dir.read("HIGHLEI.DAT"), expected);
    EXPECT_FALSE(t.dir.exists("HIGHSCH.DAT"));
    EXPECT_FALSE(t.dir.exists("HIGHMIT.DAT"));
    EXPECT_EQ(t.dir.read("SOLO.DAT"), std::string(21, ' '));
    EXPECT_EQ(t.dir.read("SOLO1.DAT"), std::string(15 * 7, ' '));
    // The list on screen, as it stood at the key.
    const Screen& s = t.h.terminal.screen_at_key(0);
    auto text = [&](int row, int col, int len) { return screen_utf8(s, row, col, len); };
    EXPECT_EQ(text(3, 11, 29), " H I G H S C O R E L I S T E ");
    EXPECT_EQ(text(5, 5, 42), " PLATZ  NAME       PUNKTZAHL   DATUM      ");
    // Place i stands in row i + 6. The points pattern reaches two columns into the date's place,
    // and the date printed after it covers them.
    EXPECT_EQ(text(7, 6, 40), "  1   ANNA           8400    12-24-2026 ");
    EXPECT_EQ(text(8, 6, 40), "  2                     0               ");
    EXPECT_EQ(text(16, 6, 4), " 10 ");
    EXPECT_EQ(text(18, 13, 25), "   BITTE TASTE DRÜCKEN   ");
    EXPECT_EQ(s.at(7, 6).fg, 7);
    EXPECT_EQ(s.at(7, 6).bg, 0);
    // The summary of the fifteen tasks.
    EXPECT_EQ(text(3, 53, 24), " QUIZFRAGEN          100");
    // Task 15 is in row 2 + 15 and has 100 * 15 points.
    EXPECT_EQ(text(17, 53, 24), " FLASH              1500");
    EXPECT_EQ(text(18, 54, 23), "GESAMTPUNKTZAHL    8400");
    EXPECT_EQ(s.at(3, 53).fg, 7);
    EXPECT_EQ(s.at(3, 53).bg, 5);
}

// Blank entries hold 0 points and the sort moves an entry up only when it has strictly more. A
// total of 0 therefore stays eleventh behind ten blanks, while 1 passes them all to the first
// place. The solo files are blanked in both cases.
TEST(HighscoreList, NoPointsIntoAListOfBlanksComesEleventhAndIsDropped) {
    struct Case { const char* what; int total; bool enters; };
    const std::vector<Case> cases = {{"0 points", 0, false}, {"1 point", 1, true}};
    for (const auto& k : cases) {
        GameOver t("ANNA", 3, k.total);
        EXPECT_EQ(t.run().program, "KWELMO1.EXE") << k.what;
        const std::string blank = fit("", 8) + fit(" 0", 6) + fit("", 11);
        std::string expected = k.enters ? place("ANNA   ", k.total, "12-24-2026") : blank;
        for (int i = 2; i <= 10; ++i) expected += blank;
        EXPECT_EQ(t.dir.read("HIGHLEI.DAT"), expected) << k.what;
        EXPECT_EQ(t.dir.read("SOLO.DAT"), std::string(21, ' ')) << k.what;
    }
}

TEST(HighscoreList, TheSummaryLooksTheSameWhateverColourTheLastTaskLeft) {
    // Würfelpoker ends in (7, 1), the quiz in (7, 0), a start from kwelmo5
    // in (0, 7): the rows below the frame are cleared alike after each.
    struct Case { const char* what; int fg; int bg; };
    const std::vector<Case> cases = {{"Würfelpoker", 7, 1}, {"quiz", 7, 0}, {"program start", 0, 7}};
    for (const auto& k : cases) {
        GameOver t("ANNA", 3, 8400);
        // Stands for the colour left by whatever ran before; it must be set before the run.
        t.h.console.set_color(k.fg, k.bg);
        t.run();
        const Screen& s = t.h.terminal.screen_at_key(0);
        // Rows 24 and 25 lie below the frame, and (23, 80) is the frame's own lower right corner.
        for (const auto& [row, col] : {std::pair{24, 1}, std::pair{25, 80}, std::pair{23, 80}}) {
            EXPECT_EQ(s.at(row, col).bg, 7) << k.what << " at " << row << "," << col;
            EXPECT_EQ(s.at(row, col).fg, 0) << k.what << " at " << row << "," << col;
        }
    }
}

// In each case `place` is where BERND must end up, with 0 for not in the list. A total of 4500 has
// 9000 down to 5000 above it, five entries, and so comes sixth.
TEST(HighscoreList, SortsInBelowEqualTotalsAndDropsTheEleventh) {
    struct Case { const char* what; int difficulty; int total; int place; };
    // Stored: 9000, 8000, ..., 1000, 500 at "SCHWER".
    const std::vector<Case> cases = {
        {"best of all", 1, 9500, 1},
        {"equal to the first goes below it", 1, 9000, 2},
        {"between", 1, 4500, 6},
        {"equal to the tenth does not enter", 1, 500, 0},
        {"just above the tenth enters tenth", 1, 501, 10},
        {"below everything", 1, 0, 0},
    };
    for (const auto& k : cases) {
        GameOver t("BERND", k.difficulty, k.total);
        std::string stored;
        for (int i = 1; i <= 9; ++i) stored += place("P" + std::to_string(i), 10000 - 1000 * i, "01-0" + std::to_string(i) + "-2026");
        stored += place("P10", 500, "02-01-2026");
        t.dir.write("HIGHSCH.DAT", stored);
        t.run();
        const std::string list = t.dir.read("HIGHSCH.DAT");
        ASSERT_EQ(list.size(), 250u) << k.what;
        int found = 0;
        for (int i = 1; i <= 10; ++i)
            if (list.substr(static_cast<std::size_t>((i - 1) * 25), 8) == "BERND   ") found = i;
        EXPECT_EQ(found, k.place) << k.what;
        // Everyone else keeps his order.
        std::string others;
        for (int i = 0; i < 10; ++i) {
            const std::string name = list.substr(static_cast<std::size_t>(i * 25), 8);
            if (name != "BERND   ") others += name.substr(0, name.find(' ')) + ",";
        }
        EXPECT_EQ(others.substr(0, 3), "P1,") << k.what;
        if (k.place == 0) {
            // The list is written again even when the new total drops out, so this also checks
            // that stored records pass through decoding and encoding unchanged.
            EXPECT_EQ(list, stored) << k.what;
        }
    }
}

// ANNA's 300 goes in at place 2 and pushes the old second record to bytes 50 to 74, where
// `third_after` is expected. Unreadable points blank the whole entry, name and date included, but
// an empty points field keeps them and counts as 0. Points of 100 without the leading blank are
// stored again with it.
TEST(HighscoreList, ShortOrNonsenseRecordsReadAsBlankEntries) {
    const std::string blank = fit("", 8) + fit(" 0", 6) + fit("", 11);
    struct Case { const char* what; std::string second; std::string third_after; };
    // Stored: OTTO 700 and a second record; ANNA enters with 300 between.
    const std::vector<Case> cases = {
        {"short nonsense", "XXXXXXXX?????", blank},
        {"cut inside its points", "EVA      84", blank},
        {"points that are no number", fit("EVA ", 8) + fit("84X", 6) + fit("01-01-2025 ", 11), blank},
        {"a sign alone", fit("EVA ", 8) + fit(" -", 6) + fit("01-01-2025 ", 11), blank},
        {"digits without their sign place", fit("EVA ", 8) + fit("100", 6) + fit("01-01-2025 ", 11),
         place("EVA    ", 100, "01-01-2025")},
        {"blank points read as 0", fit("EVA ", 8) + fit("", 6) + fit("01-01-2025 ", 11),
         fit("EVA ", 8) + fit(" 0", 6) + fit("01-01-2025 ", 11)},
    };
    for (const auto& k : cases) {
        GameOver t("ANNA", 2, 300);
        t.dir.write("HIGHMIT.DAT", place("OTTO   ", 700, "03-03-2025") + k.second);
        t.run();
        const std::string list = t.dir.read("HIGHMIT.DAT");
        ASSERT_EQ(list.size(), 250u) << k.what;
        EXPECT_EQ(list.substr(0, 25), place("OTTO   ", 700, "03-03-2025")) << k.what;
        EXPECT_EQ(list.substr(25, 25), place("ANNA   ", 300, "12-24-2026")) << k.what;
        EXPECT_EQ(list.substr(50, 25), k.third_after) << k.what;
        EXPECT_EQ(list.substr(75, 25), blank) << k.what;
    }
}

// The points field has six bytes and a stored number needs the first for its sign, so 99999 is the
// largest that fits. Six digits read from the file are held at that limit; cutting 123456 to the
// field would have left a wrong, smaller number.
TEST(HighscoreList, PointsWithoutTheirSignPlaceAreHeldNotCutWhenStoredAgain) {
    struct Case { const char* points; std::string first; };
    const std::vector<Case> cases = {
        {"123456", place("EVA    ", 99999, "01-01-2025")},
        {"99999", place("EVA    ", 99999, "01-01-2025")},
        {"-99999", place("ANNA   ", 300, "12-24-2026")},
    };
    for (const auto& k : cases) {
        GameOver t("ANNA", 2, 300);
        t.dir.write("HIGHMIT.DAT", fit("EVA ", 8) + fit(k.points, 6) + fit("01-01-2025 ", 11));
        t.run();
        EXPECT_EQ(t.dir.read("HIGHMIT.DAT").substr(0, 25), k.first) << k.points;
    }
}

TEST(HighscoreList, AFailedStoreSaysSoAndLeavesTheSoloFilesAsTheyWere) {
    GameOver t("ANNA", 3, 8400);
    FailingWrites full_disk;
    // Goes into the state's own directory entry, so the commit made by the screen runs into the
    // failure.
    t.s.dir.ops = &full_disk;
    t.h.keys({enter()});  // the message
    const ProgramExit exit = t.run();
    EXPECT_EQ(exit.program, "KWELMO1.EXE");
    // List and solo files share one commit, so its failure must leave no new list and no blanked
    // solo file.
    EXPECT_FALSE(t.dir.exists("HIGHLEI.DAT"));
    EXPECT_EQ(t.dir.read("SOLO.DAT"), "S ANNA    3  8400  9 ");
    EXPECT_EQ(t.dir.read("SOLO1.DAT"), std::string(15 * 7, '1'));
    EXPECT_EQ(t.h.utf8(11, 22, 10), "DIE DATEI ");
}

}  // namespace
}  // namespace zb
