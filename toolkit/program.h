// The frame of every program's main(): the real terminal, randomness, date
// and program starter around a Console, and the program start that all five
// programs share (seed the generator, colour (0, 7), clear the screen).
#pragma once

#include <functional>

#include "toolkit/console.h"

namespace zb {

// Seeds the random generator, sets colour (0, 7) and clears the screen.
void program_start(Console& c);

// Runs `body` on a Console over the real terminal; ends the program when
// `body` returns. Never returns.
[[noreturn]] void run_program(const std::function<void(Console&)>& body);

}  // namespace zb
