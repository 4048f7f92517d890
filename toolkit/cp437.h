// Code page 437 <-> Unicode at the edges of the game.
//
// Inside the game every text is a string of code page 437 bytes, exactly as
// in the data files. These routines convert only where text leaves or enters
// that world: source literals, the terminal and the data compiler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb {

// The Unicode code point shown for a byte. Bytes 1 to 31 and 127 give their
// code page 437 pictures (smileys, arrows ...); byte 0 gives a space.
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte for a code point, or nullopt when code page 437 lacks it.
// With `pictures` the control-range pictures map back to bytes 1..31 and 127;
// without, only the printable bytes 32..126 and 128..255 are found (typed keys).
std::optional<std::uint8_t> unicode_to_cp437(char32_t cp, bool pictures = true);

// UTF-8 text to code page 437 bytes. A character code page 437 lacks, or
// broken UTF-8, becomes '?'; `ok` (when given) is cleared in that case.
std::string utf8_to_cp437(std::string_view utf8, bool* ok = nullptr);

// Code page 437 bytes to UTF-8 (pictures for the control range).
std::string cp437_to_utf8(std::string_view bytes);

// Appends the UTF-8 form of one code point.
void append_utf8(std::string& out, char32_t cp);

// Shorthand for game texts written in the source as UTF-8 literals.
inline std::string cp(std::string_view utf8) { return utf8_to_cp437(utf8); }

}  // namespace zb
