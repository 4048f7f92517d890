/*
 * Checks the computer's random result, the table of tests and the rally screens against fixed
 * expectations. Cases that touch the console build their own harness, queue random draws and keys
 * in it first, then call the code and compare the result, the screen cells and how much of the
 * queue was used. The table cases need no harness, because they only look up a number.
 */
#include "tests_a/frame.h"

#include <gtest/gtest.h>

#include "testsupport/scripted.h"

namespace zb {
namespace {

struct ComputerCase {
    int difficulty;
    // Holds exactly as many draws as the difficulty uses up: 6 / difficulty + 1, so 3, 4 and 7
    // draws for 3, 2 and 1.
    std::vector<double> draws;
    int result;
};

TEST(ComputerResult, LargestOfSixOverDifficultyPlusOneDraws) {
    const std::vector<ComputerCase> cases = {
        {3, {0.15, 0.80, 0.40}, 1700},                        // 4, 17, 9
        {2, {0.0, 0.0, 0.0, 0.99}, 2000},                     // four draws, the last counts
        {1, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5}, 1100},       // seven draws
        {9, {0.0, 0.05, 0.0}, 200},                           // clamped to LEICHT
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        h.random.push(k.draws);
        // A draw u counts as the whole part of 20u + 1, and the largest one times 100 is the
        // result: 0.80 gives 17, hence 1700.
        EXPECT_EQ(computer_test_result(h.console, k.difficulty), k.result) << k.difficulty;
        // An empty queue proves that no draw was skipped; the result alone would not show it.
        EXPECT_EQ(h.random.left(), 0u) << k.difficulty;
    }
}

TEST(TestTable, NumbersNamesAndGroups) {
    EXPECT_EQ(test_info(0), nullptr);
    EXPECT_EQ(test_info(15), nullptr);
    ASSERT_NE(test_info(7), nullptr);
    EXPECT_TRUE(test_info(7)->group_a);
    EXPECT_EQ(std::string(test_info(7)->menu_name), cp(" WÜRFELPOKER    "));
    ASSERT_NE(test_info(8), nullptr);
    EXPECT_FALSE(test_info(8)->group_a);
    EXPECT_EQ(std::string(test_info(10)->menu_name), " WHO' S WHO     ");
    // The size is in bytes, so the Ü has to be a single byte after cp for the name to fill 16.
    for (int n = 1; n <= kTestCount; ++n) EXPECT_EQ(std::string(test_info(n)->menu_name).size(), 16u) << n;
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST(TestTable, EveryNumberWithItsNameAndGroup) {
    const std::vector<std::string> names = {
        " DOMINO         ", " BUCHSTABENFIX  ", " MEMORY         ", " ZAHLENPOKER    ", " STEP BY STEP   ",
        " PUNKTESAMMELN  ", " WÜRFELPOKER    ", " LETTRIX        ", " LABYRINTH      ", " WHO' S WHO     ",
        " MOSQUITO       ", " GRAB IT        ", " WORTSHAKE      ", " FLASH          "};
    for (int n = 1; n <= kTestCount; ++n) {
        const TestInfo* t = test_info(n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->number, n);
        EXPECT_EQ(std::string(t->menu_name), cp(names[static_cast<std::size_t>(n - 1)])) << n;
        EXPECT_EQ(t->group_a, n <= 7) << n;
        // Numbers 8 to 14 have an entry but no play function; test_info alone does not mean a test
        // can be started.
        EXPECT_EQ(t->play != nullptr, n <= 7) << n;
    }
}

TEST(TestTable, NumbersOutsideTheTableArePlayedAsDomino) {
    struct Case {
        int n, played;
        bool elsewhere;
    };
    // Both edges of each range are covered: 8 and 14 are played elsewhere, while 0, 15 and
    // negative numbers fall back to 1.
    for (const Case k : std::vector<Case>{{0, 1, false}, {1, 1, false}, {7, 7, false}, {8, 8, true},
                                          {14, 14, true}, {15, 1, false}, {77, 1, false}, {-3, 1, false}}) {
        EXPECT_EQ(test_to_play(k.n), k.played) << k.n;
        EXPECT_EQ(played_elsewhere(k.n), k.elsewhere) << k.n;
    }
}

TEST(RallyIntroduction, HeadingNameAndTheComputersResult) {
    test::GameHarness h;
    h.random.push({0.15, 0.80, 0.40});
    h.keys({test::enter()});
    int result = 0;
    h.run([&] {
        show_rally_introduction(h.console, "ANNA");
        result = show_computer_result(h.console, 3);
    });
    EXPECT_EQ(result, 1700);
    EXPECT_EQ(h.utf8(12, 45, 27), " S O N D E R P R Ü F U N G ");
    EXPECT_EQ(h.utf8(14, 45, 12), " FÜR ANNA   ");
    EXPECT_EQ(h.text(16, 45, 25), " ERREICHTE PUNKTE:   1700");
    EXPECT_EQ(h.utf8(22, 45, 23), "BITTE TASTE DRÜCKEN ...");
    EXPECT_EQ(h.cell(16, 45).fg, 0);
    EXPECT_EQ(h.cell(16, 45).bg, 7);
    // The introduction and the result together take one key, so a second wait in either would fail
    // here.
    EXPECT_EQ(h.terminal.keys_given(), 1);
}

TEST(RallyIntroduction, APersonSeesTheTestNameAndPressesAKey) {
    test::GameHarness h;
    h.keys({test::enter()});
    h.run([&] {
        show_rally_introduction(h.console, "BERND");
        show_rally_test_name(h.console, " LETTRIX");
    });
    EXPECT_EQ(h.text(16, 45, 16), " LETTRIX        ");
    EXPECT_EQ(h.terminal.keys_given(), 1);
    EXPECT_EQ(h.random.left(), 0u);
}

}  // namespace
}  // namespace zb
