// Turns the bytes a terminal sends into the game's key values.
//
// Cursor keys, Home, End, Insert and Delete in their CSI and SS3 forms (and
// the Home/End variants of the common terminals) become 0 + scan code;
// CR and LF become Enter (13); DEL and BS become Backspace (8); typed UTF-8
// characters that code page 437 has become their byte. A sequence may arrive
// split over several reads. A lone Escape becomes the key 27 after
// `escape_timeout_ms` without a further byte, or at once when a control byte
// (Enter, Backspace, Escape ...) follows it, which is then a key of its own;
// Escape with a printable byte (Alt + key) and unknown sequences are dropped
// whole.
//
// Bytes are taken one at a time by a small state machine, so the work is
// linear in what was typed or pasted, however it is split. A sequence
// longer than `max_sequence_bytes` is no key of any terminal: the rest of it
// is skipped up to its final byte, so none of it turns into typed keys. A
// number in a sequence that grows past any key's number stays too large
// (it cannot wrap round into a key).
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "toolkit/platform.h"

namespace zb {

class KeyDecoder {
public:
    static constexpr int escape_timeout_ms = 30;
    // The longest escape sequence looked at, Escape and final byte included.
    static constexpr int max_sequence_bytes = 32;

    // Adds bytes read from the terminal.
    void feed(std::string_view bytes);
    // Called when no byte arrived for escape_timeout_ms: settles an
    // unfinished sequence (a lone Escape becomes key 27, anything else is
    // dropped).
    void timeout();
    // True while an unfinished sequence waits for more bytes.
    bool incomplete() const { return state_ != State::kGround; }

    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded key, or an empty value.
    KeyValue pop();

private:
    enum class State { kGround, kEsc, kCsi, kCsiBracket, kSs3, kUtf8, kSkip };
    // Takes one byte; returns false when the byte ended a broken sequence
    // without being part of it and must be taken again from the ground state.
    bool take(unsigned char b);
    void ground(unsigned char b);
    void finish_csi(unsigned char final);
    void push(KeyValue k) { keys_.push_back(std::move(k)); }

    State state_ = State::kGround;
    int length_ = 0;         // bytes of the escape sequence so far
    // The CSI parameters as far as a key needs them: the first number
    // (saturated), whether it was all digits, and how the parameters begin.
    int number_ = 0;
    bool number_digits_ = false;
    bool number_bad_ = false;
    bool number_done_ = false;
    int params_ = 0;          // parameter bytes seen
    char first_params_[2] = {};
    // UTF-8 in progress.
    char32_t code_ = 0;
    int utf8_left_ = 0;
    std::deque<KeyValue> keys_;
};

}  // namespace zb
