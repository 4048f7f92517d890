#include <string>
#include <vector>

#include "records/layouts.h"
#include "records/questions.h"
#include "start/setup.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr char kRecordPrompt[] = " BITTE SATZNUMMER EINGEBEN:  ->    <- ";

// The record prompt of every editor at (7, col); the number goes between the
// arrows. A number below 1 (0 or an empty entry) means leave. The prompt
// shows in the colour last set, as every print does: light grey on red
// after a fresh screen, but grey on black where an editor has set (7, 0)
// before it (the person editor, the word-block editor's later passes).
int ask_record(Console& c, int col) {
    c.print_at(7, col, kRecordPrompt);
    c.set_color(7, 0);
    return read_number(c, 7, col + 31, 4);
}

// Stores a record; a failed write is told to the player and nothing else
// happens (the editor goes on).
template <class R>
void store(Console& c, const DataDir& dir, int n, const R& record) {
    if (!write_record(dir, n, record)) report_write_failure(c, R::kFile);
}

void quiz_editor(Console& c, const DataDir& dir) {
    for (;;) {
        new_screen(c, 0, 7, 7, 4);
        draw_box(c, 2, 20, 28, 1);
        c.print_at(3, 21, "DATEIVERWALTUNG  QUIZFRAGEN");
        draw_box(c, 6, 15, 40, 1);
        draw_box(c, 9, 28, 14, 1);
        draw_box(c, 12, 15, 40, 10);
        c.print_at(10, 29, " ANWORT: > <");
        const int n = ask_record(c, 17);
        if (n < 1) return;
        // A record past the end of the file shows blank.
        QuizNeuRecord q = read_record<QuizNeuRecord>(dir, n);
        c.set_color(7, 0);
        for (int i = 0; i < 10; ++i) c.print_at(13 + i, 16, fit(q.lines[i], 40));
        c.print_at(10, 39, fit(q.answer, 1));
        const std::string answer = input_field(c, 10, 39, 1, answer_set());
        if (answer.empty()) continue;  // no answer letter: the record is dropped
        QuizNeuRecord edited;
        edited.mark.assign(1, 'N');  // every stored question may be drawn
        edited.answer = answer;
        for (int i = 0; i < 10; ++i) edited.lines[i] = input_field(c, 13 + i, 16, 40, text_set() + digits_set());
        store(c, dir, n, edited);
    }
}

void fix_editor(Console& c, const DataDir& dir) {
    static const std::vector<std::string> categories = {
        " KUNST/MUSIK ", " SPORT       ", " MEDIZIN     ", " NATUR       ", " TECHNIK     ",
        " POLITIK     ", " WELTRAUM    ", " RELIGION    ", " WIRTSCHAFT  ", " ALLGEMEIN   "};
    for (;;) {
        new_screen(c, 0, 7, 7, 4);
        draw_box(c, 2, 24, 30, 1);
        c.print_at(3, 25, "DATEIVERWALTUNG  BUCHSTABENFIX");
        draw_box(c, 6, 19, 40, 1);
        draw_box(c, 9, 14, 51, 1);
        draw_box(c, 12, 33, 16, 10);
        const int n = ask_record(c, 21);
        if (n < 1) return;
        c.set_color(7, 4);
        c.print_at(10, 15, " BITTE BEGRIFF EINGEBEN:  ->                    <- ");
        c.set_color(7, 0);
        std::string term = input_field(c, 10, 43, 20, text_set());
        if (term.empty()) continue;
        term = upper_case(term);
        c.print_at(10, 43, term);
        const int item = vertical_bar(c, 1, 10, 12, 35, categories);
        FixNeuRecord r;
        r.term = term;
        // The editor's own numbering: items 1..9 are 1..9, ALLGEMEIN is 0.
        r.category = item == 10 ? 0 : item;
        store(c, dir, n, r);
    }
}

// Where word k (1..30) of a block stands on the editor's screen.
void word_place(int k, int& row, int& col) {
    if (k % 10 == 0) {
        row = 20;
        col = 20 * (k / 10) - 5;
    } else {
        row = 10 + k % 10;
        col = 20 * (k / 10) + 15;
    }
}

void block_editor(Console& c, const DataDir& dir) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 24, 30, 1);
    c.print_at(3, 25, "DATEIVERWALTUNG  L E T T R I X");
    draw_box(c, 6, 19, 40, 1);
    draw_box(c, 10, 11, 17, 10);
    draw_box(c, 10, 31, 17, 10);
    draw_box(c, 10, 51, 17, 10);
    for (;;) {
        const int b = ask_record(c, 21);
        if (b < 1) return;
        const int first = (b - 1) * kBlockWords + 1;
        const std::vector<LettNeuRecord> words = read_records<LettNeuRecord>(dir, first, kBlockWords);
        c.set_color(7, 0);
        for (int col = 1; col <= 3; ++col) {
            for (int row = 1; row <= 10; ++row) {
                const int k = (col - 1) * 10 + row;
                c.move_cursor(10 + row, 20 * col - 8);
                c.print_pattern("##", {k});
                c.print_at(10 + row, 20 * col - 5, fit(words[k - 1].word, 14));
            }
        }
        for (;;) {
            // In the colour the words were shown in, (7, 0).
            c.print_at(7, 21, "     BITTE NUMMER EINGEBEN:   ->  <- ");
            c.set_color(7, 0);
            const int k = read_number(c, 7, 53, 2);
            if (k == 0) break;
            if (k < 1 || k > kBlockWords) continue;
            int row = 0, col = 0;
            word_place(k, row, col);
            std::string word = input_field(c, row, col, 14, text_set());
            if (word.empty()) {
                c.print_at(row, col, fit(words[k - 1].word, 14));  // the word stays as it was
                continue;
            }
            word = upper_case(word);
            c.print_at(row, col, word);
            LettNeuRecord r;
            r.word = word;
            r.length = Num::literal("");
            store(c, dir, first + k - 1, r);
        }
    }
}

void person_editor(Console& c, const DataDir& dir) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 2, 25, 28, 1);
    c.print_at(3, 27, "DATEIVERWALTUNG  WHO'S WHO");
    draw_box(c, 6, 19, 40, 1);
    draw_box(c, 10, 23, 15, 5);
    draw_box(c, 10, 40, 15, 5);
    c.set_color(7, 0);
    const WhosWhoRecord headings = read_record<WhosWhoRecord>(dir, 1);
    c.print_at(11, 24, fit(headings.name_heading, 15));
    for (int i = 0; i < 3; ++i) c.print_at(12 + i, 24, fit(headings.attribute_headings[i], 15));
    c.print_at(15, 24, fit(headings.attribute_headings[3], 10) + "     ");
    for (;;) {
        for (int r = 11; r <= 15; ++r) c.print_at(r, 41, std::string(15, ' '));
        const int n = ask_record(c, 21);
        if (n < 1) return;
        const WhoNeuRecord shown = read_record<WhoNeuRecord>(dir, n);
        c.set_color(7, 0);
        c.print_at(11, 41, shown.name);
        for (int i = 0; i < 4; ++i) c.print_at(12 + i, 41, shown.attributes[i]);
        WhoNeuRecord r;
        std::string entries[5];
        for (int i = 0; i < 5; ++i) {
            // Record 1 stands for the headings, whose fifth is 15 wide on screen.
            const int len = i < 4 ? 15 : (n == 1 ? 15 : 5);
            entries[i] = upper_case(input_field(c, 11 + i, 41, len, text_set() + digits_set()));
            c.print_at(11 + i, 41, entries[i]);
        }
        // Record 1 is stored like any other, into WHONEU.DAT: the game's own
        // headings in WHOSWHO.DAT stay as delivered (no game reads the
        // companion files), and the fifth entry keeps the 5 characters its
        // field holds.
        r.name = entries[0];
        for (int i = 0; i < 4; ++i) r.attributes[i] = entries[i + 1];
        store(c, dir, n, r);
    }
}

void data_screen(Console& c, const DataDir& dir) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 6, 29, 19, 1);
    c.print_at(7, 32, "D A T E N S A T Z");
    // The record as read: a count the player does not type again keeps its
    // bytes exactly (a five-digit "12345" stays, where plain number text
    // could not hold it in its five bytes).
    CountsRecord counts = read_record<CountsRecord>(dir, 1);
    draw_box(c, 10, 24, 33, 5);
    static const std::vector<std::string> items = {" QUIZFRAGEN          ", " BUCHSTABENFIX       ",
                                                   " LETTRIX/SHAKE/FLASH ", " WHO' S WHO          ",
                                                   cp(" ZURÜCK              ")};
    Num* fields[4] = {&counts.question_count, &counts.term_count, &counts.block_count, &counts.person_count};
    for (;;) {
        c.set_color(7, 0);
        for (int j = 0; j < 4; ++j) {
            c.move_cursor(10 + j + 1, 52);
            c.print_pattern("####", {fields[j]->value()});
        }
        const int item = vertical_bar(c, 1, 5, 10, 26, items);
        if (item == 5) break;
        const std::string typed = input_field(c, 10 + item, 52, 4, digits_set());
        if (const auto n = typed_count(typed)) {
            *fields[item - 1] = *n;
        } else {
            // Refused: the count stays as it was; the message stands until
            // the next key and then goes in the screen's own colour. (The
            // field takes four digits, which always fit: the rule guards
            // the file should the field ever be wider.)
            c.beep();
            c.set_color(7, 4);
            c.print_at(17, 24, cp(" DIESE ZAHL PASST NICHT IN DAS FELD. "));
            wait_key(c);
            c.set_color(0, 7);
            c.print_at(17, 24, std::string(37, ' '));
        }
    }
    if (!write_record(dir, 1, counts)) report_write_failure(c, CountsRecord::kFile);
}

}  // namespace

std::optional<Num> typed_count(std::string_view typed) {
    // Stored as plain number text, which needs a place for the sign: the
    // five bytes of a count field hold at most 9999.
    const Num n = read_number_text(typed);
    if (n.text().size() > 5) return std::nullopt;
    return n;
}

void file_management(Console& c, StartState& state) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 6, 29, 19, 1);
    c.print_at(7, 32, "DATEIVERWALTUNG");
    draw_box(c, 10, 24, 29, 6);
    static const std::vector<std::string> items = {" QUIZFRAGEN          ", " BUCHSTABENFIX       ",
                                                   " LETTRIX/SHAKE/FLASH ", " WHO' S WHO          ",
                                                   " DATENSATZ           ", cp(" ZURÜCK              ")};
    switch (vertical_bar(c, 1, 6, 10, 29, items)) {
        case 1: quiz_editor(c, state.dir); break;
        case 2: fix_editor(c, state.dir); break;
        case 3: block_editor(c, state.dir); break;
        case 4: person_editor(c, state.dir); break;
        case 5: data_screen(c, state.dir); break;
        default: break;
    }
}

}  // namespace zb
