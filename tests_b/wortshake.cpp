// Wortshake: words of one topic shown with their letters shaken, some of
// them masked at the harder settings. The player buys single letters or
// types the word; words follow each other until their full values add up
// to 2000.
//
// Two ends that the draws alone would not reach are settled here:
// - A topic has thirty words. When all of them have been drawn (only very
//   short words can use them up) the test ends with the points so far.
// - A word with fewer letters than positions to hide shows all its letters
//   as "?": each position is hidden once, and once all are hidden no
//   further position is drawn.
// A word whose length field is not positive cannot be shaken or typed, and
// one with a control byte in its letters cannot be typed either (no letter
// key gives it): such a word is passed over (drawn, so never again) and
// costs nothing from the budget. Typed lower case counts as capitals, so
// the answer is held against the word in capitals: a word stored in lower
// case can still be solved. Without these a word nobody can type would
// keep the player in it for ever.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "records/draws.h"
#include "tests_b/b2_words.h"
#include "tests_b/group_b.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kGoal = 2000;
constexpr int kLetterValue = 50;

int letter_col(int i) { return 2 * i + 12; }

void print_points(Console& c, int points) {
    c.set_color(0, 3);
    c.move_cursor(15, 53);
    c.print_pattern("  PUNKTE   #### ", {points});
}

// A word as shown, its letters, and the answer that solves it.
struct ShakeWord {
    std::string text;  // the 14-character field
    int letters = 0;
    std::string solution;
};

bool typable(const std::string& letters) {
    return std::none_of(letters.begin(), letters.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b < 32 || b == 127;
    });
}

// The next word of the topic that can be played; none once the topic is
// used up.
std::optional<ShakeWord> next_word(Console& c, const DataDir& dir, int topic, TakenSet& drawn) {
    for (;;) {  // ends: every pass takes one of the topic's thirty words
        const auto w = draw_topic_word(c, dir, topic, drawn);
        if (!w) return std::nullopt;
        ShakeWord word{word_field(w->record), word_letters(w->record), {}};
        word.solution = upper_case(word.text.substr(0, static_cast<std::size_t>(word.letters)));
        if (word.letters > 0 && typable(word.solution)) return word;
    }
}

// Row 7 shows the letters in a drawn order with the hidden positions
// masked, row 11 one "?" per letter.
void shake(Console& c, const std::string& word, int letters, int hidden_count) {
    TakenSet hidden;
    for (int n = 0; n < hidden_count; ++n) draw_distinct(c, letters, hidden);
    TakenSet taken;
    c.set_color(0, 3);
    for (int i = 1; i <= letters; ++i) {
        c.print_at(11, 2 * i + 11, " ? ");
        const int j = draw_distinct(c, letters, taken).value_or(i);  // i <= letters: one is always free
        const std::string shown = hidden.contains(i) ? "?" : word.substr(static_cast<std::size_t>(j - 1), 1);
        c.print_at(7, letter_col(i), shown);
    }
}

// One key per letter; lower-case letters and umlauts count as capitals,
// extended keys stay as they are and make the answer wrong. Keys typed
// before the first letter's prompt are thrown away; after that every key
// counts, so a quick typist loses no letter of his word.
std::string read_answer(Console& c, int letters) {
    std::string answer;
    for (int i = 1; i <= letters; ++i) {
        c.set_color(0, 3);
        c.print_at(15, letter_col(i), "_");
        KeyValue k = i == 1 ? wait_key(c) : next_key(c);
        if (k.size() == 1) k = upper_case(k);
        answer += k;
        c.print_at(15, letter_col(i), k);
    }
    return answer;
}

// Help and input until the word is solved; returns its remaining value.
int solve(Console& c, const ShakeWord& shaken) {
    const std::string& word = shaken.text;
    const int letters = shaken.letters;
    int word_points = kLetterValue * letters;
    TakenSet revealed;
    for (;;) {
        c.set_color(7, 0);
        c.move_cursor(11, 53);
        c.print_pattern(" WORTPUNKTE  ### ", {word_points});
        const int choice = vertical_bar(c, 1, 2, 6, 54, {" H I L F E     ", " E I N G A B E "});
        if (choice == 1) {
            if (word_points == 0) continue;
            // A letter is bought only while the word still has value, and
            // each one bought lowers it, so an unrevealed one is left.
            const auto j = draw_distinct(c, letters, revealed);
            if (!j) continue;
            word_points -= kLetterValue;
            c.set_color(0, 3);
            c.print_at(11, letter_col(*j), word.substr(static_cast<std::size_t>(*j - 1), 1));
            continue;
        }
        const std::string answer = read_answer(c, letters);
        revealed.clear();  // after every input: a later help may show a letter again
        if (answer == shaken.solution) return word_points;
        c.set_color(0, 3);
        c.print_at(15, 14, std::string(28, ' '));
    }
}

}  // namespace

int play_wortshake(Console& c, const GroupBContext& ctx) {
    const int hidden_count = 3 - std::clamp(ctx.difficulty, 1, 3);
    int points = 0;
    int budget = kGoal;

    new_screen(c, 0, 7, 0, 3);
    draw_box(c, 2, 2, 34, 1);
    c.print_at(3, 4, cp("SONDERPRÜFUNG  W O R T S H A K E"));
    draw_box(c, 2, 40, 38, 1);
    draw_box(c, 6, 52, 17, 5);
    draw_box(c, 14, 52, 17, 1);
    print_points(c, points);
    draw_box(c, 18, 12, 30, 1);

    const NamedTopic topic = draw_named_topic(c, ctx.dir);
    c.print_at(3, 41, "  BEGRIFF:    " + topic.name);

    TakenSet drawn;
    while (budget > 0) {
        c.set_color(0, 3);
        draw_box(c, 6, 12, 30, 1);
        draw_box(c, 10, 12, 30, 1);
        draw_box(c, 14, 12, 30, 1);
        const auto word = next_word(c, ctx.dir, topic.number, drawn);
        if (!word) break;
        shake(c, word->text, word->letters, hidden_count);
        budget -= kLetterValue * word->letters;

        points = std::min(points + solve(c, *word), kGoal);
        print_points(c, points);
        c.print_at(19, 13, cp("BITTE TASTE DRÜCKEN ..."));
        wait_key(c);
        c.print_at(19, 13, std::string(23, ' '));
    }

    c.set_color(0, 3);
    show_word_result(c, 18, points);
    return points;
}

}  // namespace zb
