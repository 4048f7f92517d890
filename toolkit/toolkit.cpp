/*
 * Draws frames and runs the keyboard prompts on the Console the caller passes in. Both choice bars
 * and the input field take their keys through next_key, which swallows empty wake-ups, so they can
 * index a key's first byte unchecked. The two bars share one loop, run_bar, and differ only in
 * arrow scan codes, item positions and an optional hook. The input field edits a blank-padded
 * buffer of fixed width, where one byte is one screen cell.
 */
#include "toolkit/toolkit.h"

#include <algorithm>

#include "toolkit/keys.h"

namespace zb {

namespace {

// Code page 437 bytes above 127, hence negative wherever char is signed.
constexpr char kAe = static_cast<char>(132), kOe = static_cast<char>(148), kUe = static_cast<char>(129);
constexpr char kAeCap = static_cast<char>(142), kOeCap = static_cast<char>(153), kUeCap = static_cast<char>(154);
constexpr char kSz = static_cast<char>(225);

// text_set and letters_set copy this and kUmlauts on their first call, so that call must come
// after this file's globals are initialised.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kUmlauts = {kAe, kOe, kUe, kAeCap, kOeCap, kUeCap, kSz};


// Needs n of at least 1, as std::clamp requires; a start outside 1..n is pulled to the nearer end.
// On return the choice is still highlighted.
int run_bar(Console& c, int start, int n, const std::vector<std::string>& items, char prev, char next,
            const std::function<void(int)>& move_to, const HighlightHook& hook) {
    int sel = std::clamp(start, 1, n);
    auto print_item = [&](int i, int fg, int bg) {
        c.set_color(fg, bg);
        move_to(i);
        c.print(i - 1 < static_cast<int>(items.size()) ? items[i - 1] : std::string());
    };
    for (int i = sel; i <= n; ++i) print_item(i, 7, 0);
    for (;;) {
        print_item(sel, 0, 7);
        c.set_color(7, 0);
        if (hook) {
            hook(sel);
            c.set_color(7, 0);
        }
        // Ignored keys stay in this inner loop, so the highlight and the hook run once per move
        // and not once per key.
        for (;;) {
            const KeyValue k = next_key(c);
            if (k.size() == 1 && k[0] == kEnterKey) return sel;
            if (is_extended_key(k, prev) || is_extended_key(k, next)) {
                print_item(sel, 7, 0);
                // With n = 6, prev on 1 gives 6 and next on 6 gives 1.
                sel = is_extended_key(k, prev) ? (sel == 1 ? n : sel - 1) : (sel == n ? 1 : sel + 1);
                break;
            }
        }
    }
}

}  // namespace

const std::string& digits_set() {
    static const std::string s = "1234567890.";
    return s;
}
const std::string& text_set() {
    static const std::string s = ":!$%&/=?'+*#;.><()- " + kLetters + kUmlauts;
    return s;
}
const std::string& answer_set() {
    static const std::string s = "ABCD";
    return s;
}
const std::string& letters_set() {
    static const std::string s = " ," + kLetters + kUmlauts;
    return s;
}
// The apostrophe stands at index 10 and again at 17, so the 30 bytes hold 29 different characters.
const std::string& signs_set() {
    static const std::string s = {' ', '!', '$', '%', '&', '/', '(', ')', '=', '?', '\'', '`', '[', ']', '*',
                                  '+', '#', '\'', '\\', '^', static_cast<char>(248), '-', '_', '.', ':',
                                  ',', ';', '<', '>', '|'};
    return s;
}

// The frame adds a cell on each side: top 5, left 20, width 40, height 14 ends at row 20, column
// 61. A negative width counts as 0.
void draw_box(Console& c, int top, int left, int width, int height) {
    const std::string line(static_cast<std::size_t>(std::max(width, 0)), static_cast<char>(196));
    c.print_at(top, left, std::string(1, static_cast<char>(218)) + line + static_cast<char>(191));
    const std::string inner = std::string(1, static_cast<char>(179)) +
                              std::string(static_cast<std::size_t>(std::max(width, 0)), ' ') +
                              static_cast<char>(179);
    for (int r = top + 1; r <= top + height; ++r) c.print_at(r, left, inner);
    c.print_at(top + height + 1, left, std::string(1, static_cast<char>(192)) + line + static_cast<char>(217));
}

KeyValue next_key(Console& c) {
    for (;;) {
        KeyValue k = c.wait_for_key();
        if (!k.empty()) return k;
    }
}

KeyValue wait_key(Console& c) {
    while (!c.read_waiting_key().empty()) {
    }
    return next_key(c);
}

void new_screen(Console& c, int fg, int bg, int draw_fg, int draw_bg) {
    c.set_color(fg, bg);
    c.clear_screen();
    c.set_color(draw_fg, draw_bg);
}

int vertical_bar(Console& c, int start, int n, int base_row, int col, const std::vector<std::string>& items) {
    return run_bar(c, start, n, items, kUpScan, kDownScan, [&](int i) { c.move_cursor(base_row + i, col); }, {});
}

int horizontal_bar(Console& c, int start, int n, int row, int step, int first_col,
                   const std::vector<std::string>& items, const HighlightHook& hook) {
    return run_bar(c, start, n, items, kLeftScan, kRightScan,
                   [&](int i) { c.move_cursor(row, (i - 1) * step + first_col); }, hook);
}

std::string input_field(Console& c, int row, int col, int length, std::string_view allowed,
                        std::string_view preset) {
    // From here on buf keeps exactly `length` bytes, at least one, so buf.back() and index pos - 1
    // stay valid for pos in 1..length.
    length = std::max(length, 1);
    std::string buf(preset.substr(0, static_cast<std::size_t>(length)));
    buf.resize(static_cast<std::size_t>(length), ' ');
    int pos = 1;
    bool insert = false;
    c.print_at(row, col, buf);
    for (;;) {
        c.move_cursor(row, col + pos - 1);
        c.show_cursor(true);
        const KeyValue k = next_key(c);
        c.show_cursor(false);
        // Extended keys start with a zero byte and so count as control, with the scan code last:
        // {0, 77} is cursor right, while a typed M, also 77, is text. The unsigned cast keeps
        // umlauts from comparing as negative and so below 32.
        const bool control = static_cast<unsigned char>(k[0]) < 32;
        const char code = k.back();
        if (control && code == kEnterKey) break;
        if (!control) {
            if (allowed.find(code) == std::string_view::npos) continue;
            if (!insert) {
                buf[pos - 1] = code;
                c.print_at(row, col + pos - 1, std::string(1, code));
            } else {
                if (buf.back() != ' ') continue;  // a full field takes nothing more
                buf.insert(buf.begin() + (pos - 1), code);
                buf.pop_back();
                c.print_at(row, col, buf);
            }
            if (pos < length) ++pos;
            continue;
        }
        switch (code) {
            case kRightScan: if (pos < length) ++pos; break;
            case kLeftScan: if (pos > 1) --pos; break;
            case kHomeScan: pos = 1; break;
            case kEndScan: pos = length; break;
            case kDeleteScan:
                buf.erase(buf.begin() + (pos - 1));
                buf.push_back(' ');
                c.print_at(row, col, buf);
                break;
            case kBackspaceKey:
                if (pos > 1) {
                    // Field "abcd" with pos 3: index 1 goes, leaving "acd " and pos 2.
                    buf.erase(buf.begin() + (pos - 2));
                    buf.push_back(' ');
                    c.print_at(row, col, buf);
                    --pos;
                }
                break;
            case kInsertScan: insert = !insert; break;
            default: break;
        }
    }
    while (!buf.empty() && buf.back() == ' ') buf.pop_back();
    c.show_cursor(false);
    return buf;
}

int read_number(Console& c, int row, int col, int length) {
    return read_number_text(input_field(c, row, col, length, digits_set()));
}

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        else if (ch == kAe) ch = kAeCap;
        else if (ch == kOe) ch = kOeCap;
        else if (ch == kUe) ch = kUeCap;
    }
    return out;
}

}  // namespace zb
