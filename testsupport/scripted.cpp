/*
 * Feeds game code from queued keys and random values and turns the way it ends into a ProgramExit
 * a test can inspect. Each key handed out is stored with the screen shown at that moment, so a
 * test can check earlier screens too. A queue that runs dry records a test failure and throws,
 * which unwinds the game to run().
 */
#include "testsupport/scripted.h"

#include <gtest/gtest.h>

namespace zb::test {

KeyValue enter() { return KeyValue(1, '\r'); }
// Extended keys are two characters, a zero and then a code, so a check for size() == 1 tells them
// from typed characters.
KeyValue up() { return KeyValue{'\0', 72}; }
KeyValue down() { return KeyValue{'\0', 80}; }
KeyValue left() { return KeyValue{'\0', 75}; }
KeyValue right() { return KeyValue{'\0', 77}; }
KeyValue home() { return KeyValue{'\0', 71}; }
KeyValue end_key() { return KeyValue{'\0', 79}; }
KeyValue insert_key() { return KeyValue{'\0', 82}; }
KeyValue del() { return KeyValue{'\0', 83}; }
KeyValue backspace() { return KeyValue(1, '\b'); }

std::vector<KeyValue> typed(std::string_view text) {
    std::vector<KeyValue> out;
    for (char c : text) out.push_back(KeyValue(1, c));
    return out;
}

std::string dump_screen(const Screen& s) {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        std::string line;
        for (int c = 1; c <= kCols; ++c) line += static_cast<char>(s.at(r, c).ch);
        out += cp437_to_utf8(line) + "\n";
    }
    return out;
}

KeyValue ScriptedTerminal::poll_key() {
    if (!script_.empty()) {
        idle_polls_ = 0;
        // Pushed keys A and B take four polls: empty, A, empty, B. A waiting key skips its empty
        // poll.
        if (script_.front().waiting || polled_empty_) {
            polled_empty_ = false;
            KeyValue k = script_.front().key;
            script_.pop_front();
            at_key_.push_back(shown_);
            return k;
        }
        polled_empty_ = true;
        return {};
    }
    // With patience 1000, a thousand empty polls pass and the next one fails.
    if (++idle_polls_ > patience) {
        ADD_FAILURE() << "the key script ran out; screen:\n" << dump_screen(shown_);
        throw ProgramExit{ProgramExit::kScriptExhausted, {}, 0};
    }
    return {};
}

double ScriptedRandom::unit() {
    if (values_.empty()) {
        ADD_FAILURE() << "random_unit called with no scripted value left";
        throw ProgramExit{ProgramExit::kScriptExhausted, {}, 0};
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
}

void RecordingStarter::start(const std::string& file_name, Backend&) {
    throw ProgramExit{ProgramExit::kStart, file_name, 0};
}

void RecordingStarter::end(int status, Backend&) { throw ProgramExit{ProgramExit::kEnd, {}, status}; }

ProgramExit GameHarness::run(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramExit& e) {
        // Only ProgramExit is caught; any other exception reaches the test.
        return e;
    }
    return ProgramExit{};
}

std::string GameHarness::text(int row, int col, int len) const {
    std::string out;
    // Columns past kCols are cut off, so the result can be shorter than len.
    for (int c = col; c < col + len && c <= kCols; ++c) out += static_cast<char>(console.screen().at(row, c).ch);
    return out;
}

std::string GameHarness::utf8(int row, int col, int len) const { return screen_utf8(console.screen(), row, col, len); }

std::string screen_utf8(const Screen& s, int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len && c <= kCols; ++c) out += static_cast<char>(s.at(row, c).ch);
    return cp437_to_utf8(out);
}

std::string GameHarness::dump() const { return dump_screen(console.screen()); }

}  // namespace zb::test
