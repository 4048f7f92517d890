// Buchstabenfix: a hidden word (a person, a term with its subject, or a
// word of a topic list) guessed letter by letter; every letter not in it
// costs points from 2000.
//
// Whatever the files hold, a game ends: the slots run only over characters
// the field really holds, and a slot whose character is not one of the 29
// guessable letters (a blank past a short word, a digit, an apostrophe, a
// sharp s) shows that character from the start and counts as found. Trying
// all 29 letters therefore always finds every slot. Lower-case letters in
// a file count as their capitals.
//
// A puzzle with nothing to guess (a missing or short file, a term count of
// 0, a record of blanks or signs only) cannot be played, so it earns
// nothing: the result line follows at once with 0.
// A free 2000 for a broken file would hand one player of a rally the best
// score of the test; 0 leaves the standings as they were.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "records/draws.h"
#include "records/questions.h"
#include "tests_a/a1_common.h"
#include "tests_a/frame.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kLetterCount = 29;
constexpr int kStartScore = 2000;
constexpr int kVowelSurcharge = 100;
constexpr int kMinTopicWord = 7;
constexpr int kPersonWidth = 14;  // letters of a name count up to here
constexpr int kTermWidth = 20;
constexpr int kTopicWordWidth = 14;

// The topic lists that solo play leaves out.
const std::vector<int>& solo_excluded_topics() {
    static const std::vector<int> lists = {7, 9, 10, 12, 13, 33, 35, 36, 40, 41};
    return lists;
}

const char* subject_name(int n) {
    static const char* const names[] = {"KUNST/MUSIK", "SPORT",    "MEDIZIN",  "NATUR",      "TECHNIK",
                                        "POLITIK",     "WELTRAUM", "RELIGION", "WIRTSCHAFT", "ALLGEMEIN"};
    // A subject number outside 0..9 shows no subject name.
    return n >= 0 && n <= 9 ? names[n] : "";
}

// Position 1..29 of a letter in the alphabet line, 0 for any other byte.
int letter_index(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return b - 'A' + 1;
    if (b == 142) return 27;  // Ä
    if (b == 153) return 28;  // Ö
    if (b == 154) return 29;  // Ü
    return 0;
}

bool is_vowel(unsigned char b) { return b == 'A' || b == 'E' || b == 'I' || b == 'O' || b == 'U'; }

struct Slot {
    char ch = ' ';
    bool blank_gap = false;  // the gap between the two names of a person
    bool found = false;
};

struct Puzzle {
    int kind = 2;
    std::string hint;
    std::vector<Slot> slots;
};

// The slots of one field: from its first character to its last letter
// within `width` (for well-formed data exactly its letters).
void add_word(std::vector<Slot>& slots, const std::string& field, int width) {
    const std::string text = upper_case(field.substr(0, static_cast<std::size_t>(width)));
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (letter_index(static_cast<unsigned char>(text[i])) != 0) end = i + 1;
    for (std::size_t i = 0; i < end; ++i) slots.push_back({text[i], false, false});
}

// A topic word: as many slots as its stored length says (0..14), however
// many letters the field holds.
void add_counted_word(std::vector<Slot>& slots, const std::string& field, int length) {
    const int n = std::clamp(length, 0, kTopicWordWidth);
    std::string text = upper_case(field);
    text.resize(static_cast<std::size_t>(n), ' ');
    for (char ch : text) slots.push_back({ch, false, false});
}

Puzzle person_puzzle(Console& c, const PlayContext& ctx) {
    Puzzle p;
    p.kind = 1;
    const auto r = draw_record<Bfix2Record>(c, ctx.dir, kBfix2Count);
    const Bfix2Record rec = r ? r->record : Bfix2Record{};
    p.hint = cp("PROFESSION:  ") + rec.profession;
    add_word(p.slots, rec.first_name, kPersonWidth);
    p.slots.push_back({' ', true, true});
    p.slots.push_back({' ', true, true});
    add_word(p.slots, rec.surname, kPersonWidth);
    return p;
}

Puzzle term_puzzle(Console& c, const PlayContext& ctx) {
    Puzzle p;
    p.kind = 2;
    // A term count below 1 draws nothing and leaves a blank term.
    const auto r = draw_record<FixRecord>(c, ctx.dir, ctx.counts.term_count);
    const FixRecord rec = r ? r->record : FixRecord{};
    p.hint = std::string("BEREICH:  ") + subject_name(rec.category);
    add_word(p.slots, rec.term, kTermWidth);
    return p;
}

Puzzle topic_puzzle(Console& c, const PlayContext& ctx) {
    Puzzle p;
    p.kind = 3;
    const auto topic = draw_topic(c, ctx.mode == PlayMode::kSolo ? solo_excluded_topics() : std::vector<int>{});
    const int list = topic.value_or(1);
    p.hint = std::string("BEREICH:  ") + read_record<TrixRecord>(ctx.dir, list).topic;
    auto word = draw_long_topic_word(c, ctx.dir, list, kMinTopicWord);
    if (!word) {
        // No word of the list is long enough (or the list is blank): one
        // draw within the list is taken as it is.
        const int k = draw_number(c, kBlockWords).value_or(1);
        word = Drawn<Bfix3Record>{topic_record(list, k), read_record<Bfix3Record>(ctx.dir, topic_record(list, k))};
    }
    add_counted_word(p.slots, word->record.word, word->record.length);
    return p;
}

Puzzle choose_puzzle(Console& c, const PlayContext& ctx) {
    switch (draw_number(c, 3).value_or(1)) {
        case 1: return person_puzzle(c, ctx);
        case 2: return term_puzzle(c, ctx);
        default: return topic_puzzle(c, ctx);
    }
}

void mark_non_letters_found(Puzzle& p) {
    for (auto& s : p.slots)
        if (!s.blank_gap && letter_index(static_cast<unsigned char>(s.ch)) == 0) s.found = true;
}

int slot_col(int first, std::size_t i) { return first + 2 * (static_cast<int>(i) + 1); }

void draw_screen(Console& c, const Puzzle& p, int& first_col) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 1, 22, 33, 1);
    c.print_at(2, 25, cp("SONDERPRÜFUNG  BUCHSTABENFIX"));
    draw_box(c, 5, 23, p.kind == 3 ? 35 : 31, 1);
    c.print_at(6, 25, p.hint);
    const int n = static_cast<int>(p.slots.size());
    first_col = (77 - 2 * n) / 2;
    draw_box(c, 9, first_col, 2 * n + 1, 1);
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
        const Slot& s = p.slots[i];
        if (s.blank_gap) continue;
        c.print_at(10, slot_col(first_col, i), s.found ? std::string(1, s.ch) : std::string("-"));
    }
    draw_box(c, 19, 8, 59, 1);
    c.print_at(20, 9, cp(" A B C D E F G H I J K L M N O P Q R S T U V W X Y Z Ä Ö Ü"));
    draw_box(c, 13, 22, 33, 3);
    c.print_at(16, 24, "PUNKTE: 2000");
}

bool all_found(const Puzzle& p) {
    for (const auto& s : p.slots)
        if (!s.found) return false;
    return true;
}

}  // namespace

int play_buchstabenfix(Console& c, const PlayContext& ctx) {
    Puzzle p = choose_puzzle(c, ctx);
    mark_non_letters_found(p);
    int first_col = 0;
    draw_screen(c, p, first_col);

    const int penalty = wrong_guess_penalty(ctx.difficulty);
    std::array<bool, kLetterCount + 1> guessed{};  // this game only
    int score = kStartScore;
    int misses = 0;
    if (all_found(p)) score = 0;  // nothing to guess earns nothing
    // At most 29 guesses are charged or matched; every one marks a letter.
    while (!all_found(p)) {
        c.print_at(14, 24, cp("BITTE BUCHSTABEN WÄHLEN!"));
        const KeyValue k = wait_key(c);
        const unsigned char b =
            k.size() == 1 ? static_cast<unsigned char>(upper_case(std::string(1, k[0]))[0]) : 0;
        const int index = letter_index(b);
        if (index == 0 || guessed[static_cast<std::size_t>(index)]) {
            c.beep();
            continue;
        }
        guessed[static_cast<std::size_t>(index)] = true;
        bool hit = false;
        for (std::size_t i = 0; i < p.slots.size(); ++i) {
            Slot& s = p.slots[i];
            if (s.blank_gap || static_cast<unsigned char>(s.ch) != b) continue;
            s.found = true;
            hit = true;
            c.print_at(10, slot_col(first_col, i), std::string(1, s.ch));
        }
        c.print_at(15, 24, hit ? "DER BUCHSTABE IST RICHTIG." : "LEIDER FALSCH GERATEN.    ");
        c.print_at(20, 8 + 2 * index, " ");
        if (!hit) {
            if (p.kind == 1) {
                ++misses;
                score = kStartScore - misses * penalty;
            } else {
                score -= penalty + (is_vowel(b) ? kVowelSurcharge : 0);
            }
        }
        c.print_at(16, 32, pattern_text("####", {score}));
    }

    if (score < 0) score = 0;
    return finish_with_result(c, 13, 3, 15, score);
}

}  // namespace zb
