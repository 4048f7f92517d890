/*
 * Requires both standard input and output to be terminals, then runs the body on a stack-built
 * Console.
 */
#include "toolkit/program.h"

#include <unistd.h>

#include <cstdio>

#include "toolkit/real_platform.h"
#include "toolkit/terminal.h"

namespace zb {

void program_start(Console& c) {
    c.seed_random_from_clock();
    c.set_color(0, 7);
    c.clear_screen();
}

void run_program(const std::function<void(Console&)>& body) {
    if (!isatty(0) || !isatty(1)) {
        std::fprintf(stderr, "ZORBENTA braucht ein Terminal (80 x 25 Zeichen).\n");
        std::_Exit(1);
    }
    Terminal terminal;
    ClockRandom random;
    SystemDate date;
    ExecStarter starter;
    Console console(terminal, random, date, starter);
    body(console);
    // This call must not return: flowing off the end of a [[noreturn]] function is undefined
    // behaviour.
    console.end_program();
}

}  // namespace zb
