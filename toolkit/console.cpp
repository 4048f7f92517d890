/*
 * Turns print calls into coloured cells of an in-memory screen and hands that screen to the
 * backend only when it has to be shown. Writing cells or moving the cursor sets dirty_ and
 * present() clears it, so a read with no change since the last one sends no frame. The key reads
 * present first, then check for a requested end, then ask the backend. The numeric prints build on
 * the stateless text helpers plain_number and pattern_text.
 */
#include "toolkit/console.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace zb {

std::string plain_number(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

int read_number_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Once past INT_MAX the value is pinned at 2147483648, so v * 10 stays far inside long
        // long however many digits follow. That pinned value is also just large enough for
        // -2147483648 to come out exact after the sign is applied.
        if (v > INT_MAX) v = static_cast<long long>(INT_MAX) + 1;  // keep clamping cheap
        ++i;
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

namespace {

std::string with_separators(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: 1234567 has n = 7,
        // so before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace

std::string pattern_text(std::string_view pattern, std::initializer_list<long long> numbers) {
    std::string out;
    auto next = numbers.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '#') {
            out += pattern[i++];
            continue;
        }
        // A run is '#' characters with ',' allowed between them.
        std::size_t j = i;
        bool commas = false;
        // A comma belongs to the run only when a '#' follows it, so "#,###," takes five columns
        // and leaves its last comma as text.
        while (j < pattern.size() &&
               (pattern[j] == '#' || (pattern[j] == ',' && j + 1 < pattern.size() && pattern[j + 1] == '#'))) {
            commas |= pattern[j] == ',';
            ++j;
        }
        const long long v = next != numbers.end() ? *next++ : 0;
        std::string digits = commas ? with_separators(v) : std::to_string(v);
        const std::size_t width = j - i;
        // Padding only adds: -5 in "####" becomes "  -5", while text wider than the run stays
        // whole.
        if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
        out += digits;
        i = j;
    }
    return out;
}

Console::Console(Backend& backend, RandomSource& random, DateSource& date, ProgramStarter& starter)
    : backend_(backend), random_(random), date_(date), starter_(starter) {}

void Console::set_color(int fg, int bg) {
    // The clamp also keeps the pair in the range that the uint8_t casts in print and clear_screen
    // can hold.
    fg_ = std::clamp(fg, 0, 31);
    bg_ = std::clamp(bg, 0, 7);
}

void Console::clear_screen() {
    const Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    screen_.cells.fill(blank);
    screen_.cursor_row = 1;
    screen_.cursor_col = 1;
    dirty_ = true;
}

void Console::move_cursor(int row, int col) {
    screen_.cursor_row = std::clamp(row, 1, kRows);
    // Column 81 is allowed as the place after a full line; a print starting there writes no cell.
    screen_.cursor_col = std::clamp(col, 1, kCols + 1);
    dirty_ = true;
}

void Console::show_cursor(bool on) {
    screen_.cursor_visible = on;
    dirty_ = true;
}

void Console::print(std::string_view text, bool ends_line) {
    int col = screen_.cursor_col;
    const int row = screen_.cursor_row;
    for (char c : text) {
        if (col > kCols) break;  // no wrap: the rest of a too-long line is cut
        screen_.at(row, col) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg_),
                                    static_cast<std::uint8_t>(bg_)};
        ++col;
    }
    if (ends_line) {
        screen_.cursor_row = std::min(row + 1, kRows);
        screen_.cursor_col = 1;
    } else {
        screen_.cursor_col = std::min(col, kCols + 1);
    }
    dirty_ = true;
}

void Console::print_at(int row, int col, std::string_view text) {
    move_cursor(row, col);
    print(text);
}

void Console::print_number(long long value, bool ends_line) {
    print(plain_number(value) + " ", ends_line);
}

void Console::print_pattern(std::string_view pattern, std::initializer_list<long long> numbers,
                            bool ends_line) {
    print(pattern_text(pattern, numbers), ends_line);
}

void Console::present() {
    if (!dirty_) return;
    backend_.present(screen_);
    dirty_ = false;
}

KeyValue Console::read_key() {
    present();
    if (backend_.quit_requested()) end_program();
    KeyValue k = backend_.poll_key();
    // A resize or a return from the background may need the frame again;
    // the backend redraws that itself from its own copy.
    return k;
}

KeyValue Console::wait_for_key() {
    present();
    if (backend_.quit_requested()) end_program();
    KeyValue k = backend_.wait_for_key();
    // An empty value also comes from a plain wake, so the request is checked again before
    // returning. A key that did arrive is returned first, and the request is then met at the next
    // read.
    if (k.empty() && backend_.quit_requested()) end_program();
    return k;
}

KeyValue Console::read_waiting_key() {
    present();
    if (backend_.quit_requested()) end_program();
    return backend_.poll_waiting_key();
}

void Console::beep() { backend_.beep(); }

double Console::random_unit() { return random_.unit(); }
void Console::seed_random_from_clock() { random_.seed_from_clock(); }
std::string Console::today() { return date_.today(); }

void Console::end_program() {
    present();
    starter_.end(0, backend_);
    std::abort();  // a starter never comes back
}

void Console::start_program(const std::string& file_name) {
    present();
    starter_.start(file_name, backend_);
    std::abort();
}

}  // namespace zb
