// Turns the bytes a terminal sends into the game's key values.
//
// Cursor keys, Home, End, Insert and Delete in their CSI and SS3 forms (and
// the Home/End variants of the common terminals) become 0 + scan code;
// CR and LF become Enter (13); DEL and BS become Backspace (8); typed UTF-8
// characters that code page 437 has become their byte. A sequence may arrive
// split over several reads. A lone Escape becomes the key 27 only after
// `escape_timeout_ms` without a further byte; unknown sequences are dropped
// whole.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "toolkit/platform.h"

namespace zb {

class KeyDecoder {
public:
    static constexpr int escape_timeout_ms = 30;

    // Adds bytes read from the terminal.
    void feed(std::string_view bytes);
    // Called when no byte arrived for escape_timeout_ms: settles an
    // unfinished sequence (a lone Escape becomes key 27, anything else is
    // dropped).
    void timeout();
    // True while an unfinished sequence waits for more bytes.
    bool incomplete() const { return !pending_.empty(); }

    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded key, or an empty value.
    KeyValue pop();

private:
    void parse();
    // Tries to decode one key at the start of pending_; returns the number
    // of bytes consumed (0 = need more bytes).
    std::size_t decode_one();

    std::string pending_;
    std::deque<KeyValue> keys_;
};

}  // namespace zb
