// Placeholder until the test is built: a notice and no score.
#include "tests_a/frame.h"

namespace zb {

int play_wuerfelpoker(Console& c, const PlayContext&) { return test_not_available(c, 7); }

}  // namespace zb
