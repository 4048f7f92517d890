#include "toolkit/key_decoder.h"

#include "toolkit/cp437.h"

namespace zb {

namespace {

KeyValue extended(char code) { return KeyValue{'\0', code}; }

// Final byte of a CSI or SS3 sequence without parameters that names a key.
KeyValue key_for_final(char final) {
    switch (final) {
        case 'A': return extended(72);
        case 'B': return extended(80);
        case 'C': return extended(77);
        case 'D': return extended(75);
        case 'H': return extended(71);
        case 'F': return extended(79);
        default: return {};
    }
}

// "CSI n ~" keys: 1 and 7 Home (VT and rxvt), 4 and 8 End, 2 Insert, 3 Delete.
KeyValue key_for_tilde(int n) {
    switch (n) {
        case 1: case 7: return extended(71);
        case 4: case 8: return extended(79);
        case 2: return extended(82);
        case 3: return extended(83);
        default: return {};
    }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    parse();
}

void KeyDecoder::timeout() {
    if (pending_.empty()) return;
    if (pending_[0] == '\x1b' && pending_.size() == 1) keys_.push_back(KeyValue(1, '\x1b'));
    pending_.clear();
}

KeyValue KeyDecoder::pop() {
    if (keys_.empty()) return {};
    KeyValue k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

void KeyDecoder::parse() {
    while (!pending_.empty()) {
        const std::size_t used = decode_one();
        if (used == 0) return;
        pending_.erase(0, used);
    }
}

std::size_t KeyDecoder::decode_one() {
    const std::string& p = pending_;
    const auto b = static_cast<unsigned char>(p[0]);
    if (b == 0x1b) {
        if (p.size() < 2) return 0;
        if (p[1] == '[') {
            // Linux console function keys: ESC [ [ A .. E.
            if (p.size() >= 3 && p[2] == '[') return p.size() >= 4 ? 4 : 0;
            std::size_t i = 2;
            while (i < p.size() && p[i] != '$' && static_cast<unsigned char>(p[i]) >= 0x20 &&
                   static_cast<unsigned char>(p[i]) <= 0x3F)
                ++i;
            if (i >= p.size()) return 0;
            if (p[i] == '$') return i + 1;  // rxvt's shifted keys end in '$': none of ours
            const auto final = static_cast<unsigned char>(p[i]);
            if (final < 0x40 || final > 0x7E) return i;  // broken: drop what we saw
            const std::string params = p.substr(2, i - 2);
            KeyValue k;
            if (final == '~') {
                // The first parameter names the key; modifiers after ';' are ignored.
                int n = 0;
                bool digits = false;
                for (char c : params) {
                    if (c == ';') break;
                    if (c < '0' || c > '9') { digits = false; n = -1; break; }
                    n = n * 10 + (c - '0');
                    digits = true;
                }
                if (digits) k = key_for_tilde(n);
            } else if (params.empty() || params.rfind("1;", 0) == 0) {
                k = key_for_final(static_cast<char>(final));  // plain or with a modifier
            }
            if (!k.empty()) keys_.push_back(k);
            return i + 1;
        }
        if (p[1] == 'O') {
            // Older xterm puts a modifier between: ESC O 5 A; it is ignored.
            std::size_t i = 2;
            while (i < p.size() && p[i] >= '0' && p[i] <= ';') ++i;
            if (i >= p.size()) return 0;
            const auto final = static_cast<unsigned char>(p[i]);
            if (final < 0x40 || final > 0x7E) return i;  // broken: keep the byte that cut it off
            KeyValue k = key_for_final(p[i]);
            if (!k.empty()) keys_.push_back(k);
            return i + 1;
        }
        if (p[1] == '\x1b') {  // Escape pressed twice: the first one stands alone
            keys_.push_back(KeyValue(1, '\x1b'));
            return 1;
        }
        return 2;  // Alt + key: not a key of the game
    }
    if (b == '\r' || b == '\n') {
        keys_.push_back(KeyValue(1, '\r'));
        return 1;
    }
    if (b == 127 || b == 8) {
        keys_.push_back(KeyValue(1, '\b'));
        return 1;
    }
    if (b == 0) return 1;  // a bare 0 would read as the start of an extended key
    if (b < 0x80) {
        keys_.push_back(KeyValue(1, static_cast<char>(b)));
        return 1;
    }
    // UTF-8
    const int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 1;
    if (p.size() < static_cast<std::size_t>(extra) + 1) {
        for (std::size_t k = 1; k < p.size(); ++k)
            if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return k;
        return 0;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cb = static_cast<unsigned char>(p[k]);
        if ((cb & 0xC0) != 0x80) return static_cast<std::size_t>(k);
        c = (c << 6) | (cb & 0x3F);
    }
    if (auto byte = unicode_to_cp437(c, false)) keys_.push_back(KeyValue(1, static_cast<char>(*byte)));
    return static_cast<std::size_t>(extra) + 1;
}

}  // namespace zb
