// Placeholder until the test is built: a notice and no score.
#include "tests_a/frame.h"

namespace zb {

int play_step_by_step(Console& c, const PlayContext&) { return test_not_available(c, 5); }

}  // namespace zb
