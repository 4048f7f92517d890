#include "start/setup.h"

namespace zb {
void file_management(Console&, StartState&) {}
}  // namespace zb
