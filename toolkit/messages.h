// Messages every program of the game can show.
#pragma once

#include <string>

#include "toolkit/console.h"

namespace zb {

// The red message box that a file of the game could not be written
// ("DIE DATEI SPIELER.DAT KANN NICHT GESCHRIEBEN WERDEN."), then a key.
void show_write_failure(Console& c, const std::string& file_name);

}  // namespace zb
