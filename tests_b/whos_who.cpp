// Placeholder until the test is built: a notice and no score.
#include "tests_b/group_b.h"

namespace zb {

int play_whos_who(Console& c, const GroupBContext&) { return group_b_not_available(c, "WHO' S WHO"); }

}  // namespace zb
