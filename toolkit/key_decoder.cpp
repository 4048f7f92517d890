#include "toolkit/key_decoder.h"

#include <algorithm>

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

// Larger than the number of any key: a number that grows past it is held
// here, so that no length of digits can come back round to a key.
constexpr int kNumberCap = 10000;

bool is_param_byte(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool is_final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!take(b)) {
            state_ = State::kGround;
            take(b);  // from the ground state every byte is taken
        }
    }
}

void KeyDecoder::timeout() {
    if (state_ == State::kEsc) push(KeyValue(1, '\x1b'));
    state_ = State::kGround;
}

KeyValue KeyDecoder::pop() {
    if (keys_.empty()) return {};
    KeyValue k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

void KeyDecoder::ground(unsigned char b) {
    if (b == 0x1b) {
        state_ = State::kEsc;
        length_ = 1;
    } else if (b == '\r' || b == '\n') {
        push(KeyValue(1, '\r'));
    } else if (b == 127 || b == 8) {
        push(KeyValue(1, '\b'));
    } else if (b == 0) {
        // a bare 0 would read as the start of an extended key
    } else if (b < 0x80) {
        push(KeyValue(1, static_cast<char>(b)));
    } else {
        const int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) return;  // a stray continuation or an impossible lead byte
        code_ = b & (0x3F >> extra);
        utf8_left_ = extra;
        state_ = State::kUtf8;
    }
}

bool KeyDecoder::take(unsigned char b) {
    switch (state_) {
        case State::kGround:
            ground(b);
            return true;
        case State::kEsc:
            ++length_;
            if (b == '[') {
                state_ = State::kCsi;
                number_ = 0;
                number_digits_ = number_bad_ = number_done_ = false;
                params_ = 0;
            } else if (b == 'O') {
                state_ = State::kSs3;
            } else if (b == 0x1b) {
                // Escape pressed twice: the first one stands alone.
                push(KeyValue(1, '\x1b'));
                length_ = 1;
            } else if (b < 0x20 || b == 0x7f) {
                // No sequence goes on with a control byte: the Escape stood
                // alone and the byte (Enter, Backspace ...) is a key too.
                push(KeyValue(1, '\x1b'));
                return false;
            } else {
                state_ = State::kGround;  // Alt + key: not a key of the game
            }
            return true;
        case State::kCsi:
            ++length_;
            if (b == '[' && length_ == 3) {  // Linux console function keys: ESC [ [ A .. E
                state_ = State::kCsiBracket;
                return true;
            }
            if (b == '$') {  // rxvt's shifted keys end in '$': none of ours
                state_ = State::kGround;
                return true;
            }
            if (is_param_byte(b)) {
                if (length_ >= max_sequence_bytes) {
                    state_ = State::kSkip;
                    return true;
                }
                if (params_ < 2) first_params_[params_] = static_cast<char>(b);
                ++params_;
                if (!number_done_) {
                    if (b == ';') {
                        number_done_ = true;
                    } else if (b >= '0' && b <= '9') {
                        number_digits_ = true;
                        number_ = number_ >= kNumberCap ? kNumberCap
                                                        : std::min(kNumberCap, number_ * 10 + (b - '0'));
                    } else {
                        number_bad_ = true;
                    }
                }
                return true;
            }
            if (!is_final_byte(b)) return false;  // broken: drop what we saw, keep this byte
            finish_csi(b);
            state_ = State::kGround;
            return true;
        case State::kCsiBracket:
            // The fourth byte ends it; a control byte or Escape there cut it
            // off and is taken again.
            if (b < 0x20 || b == 0x7f) return false;
            state_ = State::kGround;
            return true;
        case State::kSs3:
            // Older xterm puts a modifier between: ESC O 5 A; it is ignored.
            ++length_;
            if (b >= '0' && b <= ';') {
                if (length_ >= max_sequence_bytes) state_ = State::kSkip;
                return true;
            }
            if (!is_final_byte(b)) return false;  // broken: keep the byte that cut it off
            if (KeyValue k = key_for_final(static_cast<char>(b)); !k.empty()) push(k);
            state_ = State::kGround;
            return true;
        case State::kSkip:
            // An overlong sequence: everything up to its final byte goes.
            if (is_param_byte(b) && b != '$') return true;
            if (is_final_byte(b) || b == '$') {
                state_ = State::kGround;
                return true;
            }
            return false;
        case State::kUtf8:
            if ((b & 0xC0) != 0x80) return false;  // broken: the lead goes, this byte is new
            code_ = (code_ << 6) | (b & 0x3F);
            if (--utf8_left_ == 0) {
                state_ = State::kGround;
                if (auto byte = unicode_to_cp437(code_, false)) push(KeyValue(1, static_cast<char>(*byte)));
            }
            return true;
    }
    return true;
}

void KeyDecoder::finish_csi(unsigned char final) {
    KeyValue k;
    if (final == '~') {
        // The first parameter names the key; modifiers after ';' are ignored.
        if (number_digits_ && !number_bad_) k = key_for_tilde(number_);
    } else if (params_ == 0 || (params_ >= 2 && first_params_[0] == '1' && first_params_[1] == ';')) {
        k = key_for_final(static_cast<char>(final));  // plain or with a modifier
    }
    if (!k.empty()) push(k);
}

}  // namespace zb
