#include "tests_b/b2_field.h"

#include <gtest/gtest.h>

#include "records/draws.h"
#include "tests_b/b2_testing.h"

namespace zb {
namespace {

// A source that keeps giving the place to avoid is given up on after
// kMaxTries draws with the place beside it; one other draw ends at once.
TEST(FieldPosition, DrawApartIsBounded) {
    struct Case { FieldPos avoid; int equal_draws; FieldPos result; };
    const std::vector<Case> cases = {
        {{10, 40}, 3, {12, 5}},
        {{10, 40}, kMaxTries - 1, {12, 5}},
        {{10, 40}, kMaxTries, {10, 41}},
        {{10, 78}, kMaxTries, {10, 77}},
    };
    for (const Case& k : cases) {
        test::GameHarness h;
        for (int i = 0; i < k.equal_draws; ++i) h.random.push(test::position_draws(k.avoid));
        if (k.equal_draws < kMaxTries) h.random.push(test::position_draws({12, 5}));
        EXPECT_EQ(draw_field_position_apart(h.console, k.avoid), k.result) << k.equal_draws;
        EXPECT_EQ(h.random.left(), 0u) << k.equal_draws;
    }
}

}  // namespace
}  // namespace zb
