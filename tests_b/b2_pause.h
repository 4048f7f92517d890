// The one timed moment of the group-B tests: the flash of a word in Flash.
// The Console has no clock, so the pause lives here, behind a seam that
// tests replace (they must never really sleep).
#pragma once

#include <chrono>

#include "toolkit/console.h"

namespace zb {

// How long a flashed word stays lit: 1.5 seconds, long enough to read a
// word of fourteen letters, short enough that the thirty flashes at
// difficulty 1 take 45 seconds.
inline constexpr std::chrono::milliseconds kFlashPause{1500};

class Pause {
public:
    virtual ~Pause() = default;
    // Shows the screen as it stands and lets `length` pass. Keys typed
    // meanwhile stay waiting.
    virtual void pause(Console& c, std::chrono::milliseconds length) = 0;
};

// The real pause: c.refresh(), then sleeps in short slices; a request to
// end the program ends it at the next slice.
class SleepingPause final : public Pause {
public:
    void pause(Console& c, std::chrono::milliseconds length) override;
};

// The pause the tests use: the sleeping one unless a ScopedPause is alive.
Pause& current_pause();

// Puts `p` in place of the current pause for its own lifetime.
class ScopedPause {
public:
    explicit ScopedPause(Pause& p);
    ~ScopedPause();
    ScopedPause(const ScopedPause&) = delete;
    ScopedPause& operator=(const ScopedPause&) = delete;

private:
    Pause* previous_;
};

}  // namespace zb
