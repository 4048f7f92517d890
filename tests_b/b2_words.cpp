/*
 * Reads a random topic's name, brings word records to the bounds of their field and prints the
 * closing score.
 */
#include "tests_b/b2_words.h"

#include <algorithm>

#include "records/draws.h"
#include "records/fields.h"
#include "toolkit/toolkit.h"

namespace zb {

NamedTopic draw_named_topic(Console& c, const DataDir& dir) {
    NamedTopic t;
    t.number = draw_topic(c).value_or(1);  // nothing is excluded, so a topic always comes
    t.name = fit(read_record<TrixRecord>(dir, t.number).topic, 20);
    return t;
}

std::string word_field(const Bfix3Record& w) { return fit(w.word, 14); }

// A stored length of 20 counts as 14, and -3 counts as 0.
int word_letters(const Bfix3Record& w) { return std::clamp(w.length.value(), 0, 14); }

void show_word_result(Console& c, int box_top, int points) {
    draw_box(c, box_top, 2, 68, 1);
    c.print_at(box_top + 1, 13, "GRATULIERE, SIE HABEN ");
    // Continues at the cursor, right behind the text just printed.
    c.print_number(points);
    c.print(" PUNKTE ERZIELT.");
    wait_key(c);
}

}  // namespace zb
