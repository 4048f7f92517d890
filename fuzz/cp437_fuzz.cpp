// Text at the code page edge. Any byte string survives the way out to UTF-8
// and back (byte 0 shows as a space and so comes back as one); any input
// bytes taken as UTF-8 give code page text whose UTF-8 form is valid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/cp437.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = zb::cp437_to_utf8(bytes);
    if (!valid_utf8(utf8)) std::abort();
    bool ok = true;
    const std::string back = zb::utf8_to_cp437(utf8, &ok);
    std::string expected(bytes);
    for (char& c : expected)
        if (c == '\0') c = ' ';
    if (!ok || back != expected) std::abort();

    bool input_ok = true;
    const std::string cp = zb::utf8_to_cp437(bytes, &input_ok);
    if (!valid_utf8(zb::cp437_to_utf8(cp))) std::abort();
    if (!input_ok && cp.find('?') == std::string::npos) std::abort();

    if (size >= 4) {
        const char32_t code = static_cast<char32_t>(data[0] | data[1] << 8 | data[2] << 16 | (data[3] & 0x1F) << 24);
        for (bool pictures : {false, true})
            if (auto b = zb::unicode_to_cp437(code, pictures); b && zb::cp437_to_unicode(*b) != code) std::abort();
    }
    return 0;
}
