#include "tests_a/frame.h"

#include <gtest/gtest.h>

#include "testsupport/scripted.h"

namespace zb {
namespace {

struct ComputerCase {
    int difficulty;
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
        EXPECT_EQ(computer_test_result(h.console, k.difficulty), k.result) << k.difficulty;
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
    for (int n = 1; n <= kTestCount; ++n) EXPECT_EQ(std::string(test_info(n)->menu_name).size(), 16u) << n;
}

}  // namespace
}  // namespace zb
