/*
 * Both scans take short text as it comes, stopping at its end.
 */
#include "records/questions.h"

namespace zb {

int options_line(const QuizRecord& q) {
    // The first match wins; a line shorter than two characters simply compares unequal, so blank
    // lines need no check.
    for (int i = 0; i < 10; ++i)
        if (q.lines[i].compare(0, 2, "(A") == 0) return i;
    return -1;
}

bool is_hidden_letter(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || byte == 142 || byte == 153 || byte == 154;
}

int hidden_letter_count(std::string_view field, int width) {
    int n = 0;
    for (std::size_t i = 0; i < field.size() && static_cast<int>(i) < width; ++i)
        if (is_hidden_letter(static_cast<unsigned char>(field[i]))) ++n;
    return n;
}

}  // namespace zb
