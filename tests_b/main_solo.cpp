// KWELMO5: one group-B test for the solo player's task.
#include "tests_b/group_b_program.h"
#include "toolkit/program.h"

int main() {
    zb::run_program([](zb::Console& c) {
        zb::program_start(c);
        zb::run_group_b(c, zb::GroupBMode::kSolo, zb::DataDir{});
    });
}
