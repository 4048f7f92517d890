#include <gtest/gtest.h>

#include "tests_a/a2_common.h"
#include "tests_a/a2_testing.h"

namespace zb {
namespace {

using test::unit_for;

struct FreeCase {
    const char* name;
    int count;
    std::vector<int> taken;
    std::vector<double> draws;  // all of them are used
    int expected;
};

// A free number is drawn again while taken; a source that keeps hitting
// taken numbers gives up after kMaxTries and takes the lowest free one, so
// a deal always completes; with nothing free there is no draw at all.
TEST(DrawFree, DrawsAgainWhileTakenAndAlwaysEnds) {
    const std::vector<FreeCase> cases = {
        {"free at once", 3, {}, {unit_for(2, 3)}, 2},
        {"taken, then free", 3, {2, 3}, {unit_for(2, 3), unit_for(3, 3), unit_for(1, 3)}, 1},
        {"a source stuck on a taken number", 3, {1, 2},
         std::vector<double>(static_cast<std::size_t>(kMaxTries), unit_for(1, 3)), 3},
        {"nothing free", 2, {1, 2}, {}, 0},
    };
    for (const auto& k : cases) {
        test::GameHarness h;
        h.random.push(k.draws);
        TakenSet taken;
        for (int n : k.taken) taken.insert(n);
        EXPECT_EQ(draw_free(h.console, k.count, taken), k.expected) << k.name;
        EXPECT_EQ(h.random.left(), 0u) << k.name;
        if (k.expected > 0) {
            EXPECT_TRUE(taken.contains(k.expected)) << k.name;
        }
        EXPECT_EQ(taken.size(), std::min(k.count, static_cast<int>(k.taken.size()) + 1)) << k.name;
    }
}

}  // namespace
}  // namespace zb
