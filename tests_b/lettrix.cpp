// Placeholder until the test is built: a notice and no score.
#include "tests_b/group_b.h"

namespace zb {

int play_lettrix(Console& c, const GroupBContext&) { return group_b_not_available(c, "LETTRIX"); }

}  // namespace zb
