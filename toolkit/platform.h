// The seams between the game and the machine: terminal, randomness, date and
// the start of another program. Production code uses the real ones
// (terminal.h, platform.cpp); tests put scripted ones in their place.
#pragma once

#include <string>

#include "toolkit/screen.h"

namespace zb {

// A key value as the game knows it: empty (no key waiting), one byte (an
// ordinary key, Enter = 13, Backspace = 8) or the byte 0 followed by a scan
// code (72 up, 80 down, 75 left, 77 right, 71 Home, 79 End, 82 Insert,
// 83 Delete).
using KeyValue = std::string;

// Where the screen is shown and keys come from.
class Backend {
public:
    virtual ~Backend() = default;
    // Makes the terminal show `screen`. Called whenever the game reads a key,
    // waits or ends; must be cheap when nothing changed.
    virtual void present(const Screen& screen) = 0;
    // The next waiting key, or an empty value. May block for a few
    // milliseconds when nothing is waiting, but returns as soon as a key
    // arrives.
    virtual KeyValue poll_key() = 0;
    // The next key already waiting, or an empty value at once; never blocks.
    virtual KeyValue poll_waiting_key() { return poll_key(); }
    // Sleeps without a time-out until a key arrives or something else wakes
    // the program (a signal that asks it to end, a resize, a continue after
    // a stop), then returns the key or an empty value; callers that want a
    // key loop. Only a lone Escape, which needs a short wait to tell it from
    // the start of a key sequence, makes it wake by the clock. The default
    // is one poll_key, for backends that cannot sleep.
    virtual KeyValue wait_for_key() { return poll_key(); }
    virtual void beep() = 0;
    // True once an interrupt or termination signal asks the program to end.
    virtual bool quit_requested() { return false; }
    // Gives the terminal back before another program of the game starts:
    // the player's own mode and a visible cursor, but still on the game's
    // screen so the shell never flashes in between. The signals the
    // terminal answers stay held from here (through the exec) until the next
    // program takes them, or until shutdown() after a start that failed.
    virtual void release_for_handover() {}
    // Gives the terminal back for good: mode, cursor, colours, main screen.
    virtual void shutdown() {}
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double unit() = 0;  // in [0, 1)
    virtual void seed_from_clock() = 0;
};

class DateSource {
public:
    virtual ~DateSource() = default;
    virtual std::string today() = 0;  // "MM-DD-YYYY"
};

// Ends the program or starts another program of the game in its place.
// The real one never returns; the test one records the call and unwinds.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // `file_name` is one of "KWELMO1.EXE", "KWELMO2.QBC" ... "KWELMO5.QBC".
    [[noreturn]] virtual void start(const std::string& file_name, Backend& backend) = 0;
    [[noreturn]] virtual void end(int status, Backend& backend) = 0;
};

// The executable that stands for a program file name of the game
// ("KWELMO2.QBC" -> "kwelmo2"), or empty for any other name.
std::string program_for_file_name(const std::string& file_name);

}  // namespace zb
