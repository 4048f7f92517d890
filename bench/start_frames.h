// The frames the real start program presents for a script of keys, on a
// terminal that hands out the keys and keeps every frame: for measuring and
// replaying what the renderer makes of real screens.
#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace zb::bench {

struct StartFrames {
    std::vector<Screen> frames;             // every frame presented, in order
    std::vector<std::size_t> frame_at_key;  // the frame on the screen when key i was handed out
};

// Title -> main menu, Down, NEUES SPIEL, the rally's first question answered
// with Right and Enter, a letter into the first name, Enter: the screens of
// the updates that are measured. The program runs in a fresh directory
// until the keys run out.
StartFrames start_program_frames();

}  // namespace zb::bench
