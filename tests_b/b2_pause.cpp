/*
 * Waits in slices of at most kSlice, reached through one shared pointer that ScopedPause swaps and
 * restores. Nested scopes must therefore end in reverse order.
 */
#include "tests_b/b2_pause.h"

#include <algorithm>
#include <thread>

namespace zb {

namespace {

constexpr std::chrono::milliseconds kSlice{50};

Pause*& installed() {
    static SleepingPause sleeping;
    static Pause* p = &sleeping;
    return p;
}

}  // namespace

void SleepingPause::pause(Console& c, std::chrono::milliseconds length) {
    c.refresh();
    while (length.count() > 0) {
        // Asked before each slice: 120 ms is slept as 50, 50 and 20.
        if (c.backend().quit_requested()) c.end_program();
        const auto step = std::min(length, kSlice);
        std::this_thread::sleep_for(step);
        length -= step;
    }
}

Pause& current_pause() { return *installed(); }

ScopedPause::ScopedPause(Pause& p) : previous_(installed()) { installed() = &p; }

ScopedPause::~ScopedPause() { installed() = previous_; }

}  // namespace zb
