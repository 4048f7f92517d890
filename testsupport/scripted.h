// Test doubles for the machine: a scripted terminal, scripted random draws,
// a fixed date and a program starter that records the call and unwinds.
//
//   GameHarness h;                 // console on scripted parts
//   h.keys({enter(), "a"});        // keys the "player" types
//   auto exit = h.run([&] { main_menu(h.console); });
//   EXPECT_EQ(exit.program, "KWELMO2.QBC");
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/console.h"

namespace zb::test {

// How a run of game code ended. The only exception type of the game: it is
// thrown by the test starter (and by a scripted terminal that ran dry) to
// unwind to the test.
struct ProgramExit {
    enum Kind { kNone, kEnd, kStart, kScriptExhausted } kind = kNone;
    std::string program;  // for kStart: the file name given
    int status = 0;       // for kEnd
};

// Key values.
KeyValue enter();
KeyValue up();
KeyValue down();
KeyValue left();
KeyValue right();
KeyValue home();
KeyValue end_key();
KeyValue insert_key();
KeyValue del();
KeyValue backspace();
// Each byte of a code page 437 text as one key.
std::vector<KeyValue> typed(std::string_view cp437_text);

class ScriptedTerminal final : public zb::Backend {
public:
    // Keys arrive one at a time, each only after a poll found nothing, so
    // wait_key's discard never swallows them.
    void push(const KeyValue& k) { script_.push_back({k, false}); }
    void push(const std::vector<KeyValue>& ks) { for (const auto& k : ks) push(k); }
    // A key that is already waiting when the next poll comes.
    void push_waiting(const KeyValue& k) { script_.push_back({k, true}); }
    std::size_t keys_left() const { return script_.size(); }

    void present(const Screen& screen) override { shown_ = screen; ++frames_; }
    KeyValue poll_key() override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }
    // Keys handed out so far, and the screen as it was shown when key i
    // (from 0) was handed out.
    int keys_given() const { return static_cast<int>(at_key_.size()); }
    const Screen& screen_at_key(int i) const { return at_key_.at(static_cast<std::size_t>(i)); }
    int frames() const { return frames_; }
    const Screen& shown() const { return shown_; }
    // Empty polls after the script ran out before the run fails.
    int patience = 1000;

private:
    struct Scripted { KeyValue key; bool waiting; };
    std::deque<Scripted> script_;
    bool polled_empty_ = false;
    int idle_polls_ = 0;
    int beeps_ = 0;
    int frames_ = 0;
    Screen shown_{};
    std::vector<Screen> at_key_;
};

class ScriptedRandom final : public zb::RandomSource {
public:
    void push(double v) { values_.push_back(v); }
    void push(const std::vector<double>& vs) { for (double v : vs) push(v); }
    double unit() override;  // fails the test when the script is used up
    void seed_from_clock() override { ++seeds; }
    std::size_t left() const { return values_.size(); }
    int seeds = 0;

private:
    std::deque<double> values_;
};

class FixedDate final : public zb::DateSource {
public:
    std::string date = "12-22-2026";
    std::string today() override { return date; }
};

class RecordingStarter final : public zb::ProgramStarter {
public:
    [[noreturn]] void start(const std::string& file_name, Backend&) override;
    [[noreturn]] void end(int status, Backend&) override;
};

// Everything a game routine needs, on scripted parts.
struct GameHarness {
    ScriptedTerminal terminal;
    ScriptedRandom random;
    FixedDate date;
    RecordingStarter starter;
    Console console{terminal, random, date, starter};

    void keys(const std::vector<KeyValue>& ks) { terminal.push(ks); }
    // Runs `body` until it returns or ends/starts a program.
    ProgramExit run(const std::function<void()>& body);
    // Text of `len` cells at (row, col) as code page 437 bytes.
    std::string text(int row, int col, int len) const;
    // Same, converted to UTF-8 (for readable expectations).
    std::string utf8(int row, int col, int len) const;
    const Cell& cell(int row, int col) const { return console.screen().at(row, col); }
    std::string dump() const;
};

// The whole screen as 25 lines of UTF-8 text.
std::string dump_screen(const Screen& s);

// `len` cells of `row` from `col` of a screen (one shown earlier, say) as
// UTF-8 text.
std::string screen_utf8(const Screen& s, int row, int col, int len);

}  // namespace zb::test
