// KWELMO3: one group-B test for the rally player whose turn it is.
#include "tests_b/group_b_program.h"
#include "toolkit/program.h"

int main() {
    zb::run_program([](zb::Console& c) {
        zb::program_start(c);
        zb::run_group_b(c, zb::GroupBMode::kRally, zb::DataDir{});
    });
}
