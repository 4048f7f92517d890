/*
 * Translates between code page 437 bytes and Unicode through one 256-entry table, indexed by byte
 * in one direction and searched through a hash map, built from it on first use, in the other. The
 * string converters walk their input one character at a time. Broken UTF-8 leaves decode_one as
 * U+FFFD, which utf8_to_cp437 writes as '?' while clearing the caller's flag.
 */
#include "toolkit/cp437.h"

#include <array>
#include <unordered_map>

namespace zb {
namespace {

constexpr std::array<char32_t, 256> kTable = {
#include "toolkit/cp437_table.inc"
};

const std::unordered_map<char32_t, std::uint8_t>& reverse_table() {
    static const auto* map = [] {
        auto* m = new std::unordered_map<char32_t, std::uint8_t>();
        // Starts at 1 because byte 0 shares the space with byte 32; emplace keeps the first entry
        // for a key, so a space would otherwise map back to 0.
        for (int b = 1; b < 256; ++b) m->emplace(kTable[b], static_cast<std::uint8_t>(b));
        return m;
    }();
    return *map;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point or U+FFFD and
// advances i past what was consumed.
char32_t decode_one(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0) { ++i; return 0xFFFD; }
    // The mask keeps the payload bits of the lead byte: for 0xE2, extra is 2, the mask 0x0F and
    // the starting value 2.
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    if (extra > 0 && i + extra >= s.size()) {  // cut short at the end
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Stops at the offending byte without consuming it, so 0xC3 followed by z gives one U+FFFD
        // and the z is then read as itself.
        if ((b & 0xC0) != 0x80) { i += k; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return kTable[byte]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t c, bool pictures) {
    if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
    const auto& map = reverse_table();
    auto it = map.find(c);
    if (it == map.end()) return std::nullopt;
    if (!pictures && (it->second < 32 || it->second == 127)) return std::nullopt;
    return it->second;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8_to_cp437(std::string_view utf8, bool* ok) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {  // plain ASCII, control bytes included, passes as it is
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const char32_t c = decode_one(utf8, i);
        auto byte = c == 0xFFFD ? std::nullopt : unicode_to_cp437(c);
        if (!byte) {
            if (ok) *ok = false;
            out += '?';
        } else {
            out += static_cast<char>(*byte);
        }
    }
    return out;
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    // Only a starting size: box drawing characters take three UTF-8 bytes each, and the string
    // grows when they need more.
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) append_utf8(out, kTable[b]);
    return out;
}

}  // namespace zb
